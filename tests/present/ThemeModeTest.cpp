/*
 * Checks how the light or dark mode is stored, announced and applied to an image, a text and the
 * canvas background. The fixture gives each of the three a handler with the same colour list, and
 * tests change the mode through the manager or the stored preference, then read the colours back.
 * The preference holds 0 for dark and 1 for light, the reverse of the isDarkTheme flag, and colour
 * lists put dark first.
 */
#include <gtest/gtest.h>

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "present/ThemeCameraHandler.h"
#include "present/ThemeManager.h"
#include "present/ThemeSpriteHandler.h"
#include "present/ThemeTextHandler.h"
#include "support/LogCapture.h"
#include "support/TestContext.h"

namespace tf {
namespace {

const Color kDark = Color::Hex("#161A23");
const Color kLight = Color::Hex("#EEF1F6");
// Differs from both theme colours, so a target that no handler has touched can be recognized.
const Color kStart = Color::Hex("#123456");

class ThemeMode : public test::ContextTest {
  protected:
    ThemeManager& Mode() { return ThemeManager::Instance(); }
    // An image, a text and the camera, each with a handler holding `colours`.
    void BuildHandlers(std::vector<Color> colours) {
        // Each handler gets its colours only after AddComponent has returned, so a frame is run at
        // the end before anything is checked.
        imageNode = Root()->CreateChild("Image");
        image = imageNode->AddComponent<Image>("white", kStart);
        imageNode->AddComponent<ThemeSpriteHandler>()->ThemeColors = colours;
        textNode = Root()->CreateChild("Text");
        text = textNode->AddComponent<Text>("x");
        text->color = kStart;
        textNode->AddComponent<ThemeTextHandler>()->ThemeColors = colours;
        cameraNode = Root()->CreateChild("Camera");
        cameraNode->AddComponent<ThemeCameraHandler>()->ThemeColors = colours;
        ctx->canvas.background = kStart;
        Frames(1);
    }
    void ExpectAll(Color c) {
        EXPECT_EQ(image->color, c);
        EXPECT_EQ(text->color, c);
        EXPECT_EQ(ctx->canvas.background, c);
    }
    Node *imageNode = nullptr, *textNode = nullptr, *cameraNode = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
};

TEST_F(ThemeMode, StoredModeIsReadAtEnableAndOnlyALightStartIsAnnounced) {
    struct Case {
        int stored;  // -1: nothing stored
        bool dark;
        int events;
    };
    for (Case c : {Case{0, true, 0}, Case{1, false, 1}, Case{-1, false, 1}}) {
        // The old context is destroyed before the new one is built; assigning alone would have
        // both alive for a moment.
        ctx.reset();
        ctx = std::make_unique<Context>();
        if (c.stored >= 0) ctx->prefs().SetInt("isDarkTheme", c.stored);
        int events = 0;
        // Subscribed before Enable, since the announcement being counted comes from that call.
        Mode().OnThemeChangedEvent.Subscribe([&](bool isDark) {
            ++events;
            EXPECT_FALSE(isDark);
        });
        Mode().Enable();
        EXPECT_EQ(Mode().isDarkTheme, c.dark) << "stored " << c.stored;
        EXPECT_EQ(events, c.events) << "stored " << c.stored;
    }
}

TEST_F(ThemeMode, ToggleStoresZeroForDarkAndHandlersFollow) {
    BuildHandlers({kDark, kLight});
    ExpectAll(kLight);
    Mode().ToggleThemeStatus(true);
    EXPECT_EQ(ctx->prefs().GetInt("isDarkTheme", -1), 0);
    ExpectAll(kDark);
    Mode().ToggleThemeStatus(false);
    EXPECT_EQ(ctx->prefs().GetInt("isDarkTheme", -1), 1);
    ExpectAll(kLight);
}

// The manager's flag still says light before it is enabled: handlers take the stored value.
TEST_F(ThemeMode, StoredDarkBeforeTheManagerIsEnabledMakesEveryHandlerDark) {
    ctx->prefs().SetInt("isDarkTheme", 0);
    BuildHandlers({kDark, kLight});
    EXPECT_FALSE(Mode().IsEnabled());
    ExpectAll(kDark);
    Mode().Enable();
    ExpectAll(kDark);
}

TEST_F(ThemeMode, ShortColourListsChangeNothingAndAreReportedOnce) {
    for (std::vector<Color> colours : {std::vector<Color>{kDark}, std::vector<Color>{}}) {
        ctx.reset();
        ctx = std::make_unique<Context>();
        // Capturing starts before the handlers exist, so complaints from their first attempt are
        // counted too.
        test::CapturedLog log;
        BuildHandlers(colours);
        Mode().ToggleThemeStatus(true);
        Mode().ToggleThemeStatus(false);
        ExpectAll(kStart);
        int reports = 0;
        for (const auto& line : log.Lines())
            if (line.find("needs 2") != std::string::npos) ++reports;
        // Three handlers give three lines, although each has had the initial frame and two toggles
        // in which to complain.
        EXPECT_EQ(reports, 3) << colours.size() << " colour(s): one line per handler";
    }
}

TEST_F(ThemeMode, DestroyedOrHiddenHandlersLeaveTheEvent) {
    BuildHandlers({kDark, kLight});
    EXPECT_EQ(Mode().OnThemeChangedEvent.Count(), 3u);
    textNode->SetActive(false);
    EXPECT_EQ(Mode().OnThemeChangedEvent.Count(), 2u);
    imageNode->Destroy();
    cameraNode->Destroy();
    // Carries out the pending destructions now, so the count below no longer includes those
    // handlers.
    Node::FlushDestroyed();
    EXPECT_EQ(Mode().OnThemeChangedEvent.Count(), 0u);
    Mode().ToggleThemeStatus(true);  // would touch freed handlers if they had stayed
    // The text was hidden during the toggle and still has the light colour; becoming active again
    // must make it catch up.
    textNode->SetActive(true);
    EXPECT_EQ(text->color, kDark);
}

}  // namespace
}  // namespace tf
