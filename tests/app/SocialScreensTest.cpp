// The social screens in the installed game: the review prompt (a window of the game controller) and
// the settings' achievements row, which on this platform opens our own list.
#include <gtest/gtest.h>

#include <string>

#include "core/GameController.h"
#include "engine/Context.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "present/AudioManager.h"
#include "profile/DataConfigManager.h"
#include "shell/ReviewDailogue.h"
#include "support/InstalledGame.h"
#include "support/LogCapture.h"

namespace tf {
namespace {

// The tests open the prompt, press a button or key and then ask Review for null, which stands for
// closed. Reviewed and the platform's list of opened addresses show what the answer did.
class SocialScreens : public test::InstalledGameTest {
  protected:
    void SetUp() override {
        InstallAndLoad(120);
        ASSERT_NE(GameController::Find(), nullptr);
    }
    Node* OpenReview() {
        Node* window = GameController::Find()->SpawnUIScreen(ReviewDailogue::kName, true);
        Frames(1);
        return window;
    }
    Node* Review() {
        Node* canvas = GameController::Find()->UICanvas;
        Node* n = canvas ? canvas->Find(ReviewDailogue::kName) : nullptr;
        // A closed window may still hang in the tree while marked destroyed, so that counts as
        // gone too.
        return n && !n->IsDestroyed() ? n : nullptr;
    }
    // The prompt must be open. The frame after the click lets the window close before the caller
    // looks.
    void Press(const char* path) {
        Node* review = Review();
        ASSERT_NE(review, nullptr);
        review->Find(path)->GetComponent<Button>()->SimulateClick();
        Frames(1);
    }
    // Taking the plays also empties the record, so a call counts the clicks since the one before.
    int Clicks() {
        const std::string click = AudioManager::Instance().GetAudioClip(AudioType::ButtonClick3);
        int n = 0;
        for (auto& p : ctx->audio().TakePlays()) n += p.path == click ? 1 : 0;
        return n;
    }
    int Reviewed() { return ctx->prefs().GetInt(ReviewDailogue::kReviewedKey, 0); }
};

TEST_F(SocialScreens, ReviewPromptAnswersYesOnceAndNextTimeJustCloses) {
    ASSERT_NE(OpenReview(), nullptr);
    EXPECT_EQ(Review()->Find("Panel/Title")->GetComponent<Text>()->text, "Love the Game?");
    // Called for its side effect: sounds played so far are dropped, and the next count belongs to
    // NextTime alone.
    Clicks();
    Press("Panel/NextTime");
    EXPECT_EQ(Review(), nullptr);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Reviewed(), 0);
    EXPECT_TRUE(ctx->platform.openedUrls.empty());

    Frames(40);
    OpenReview();
    Press("Panel/Yes");
    EXPECT_EQ(Review(), nullptr);
    EXPECT_EQ(Reviewed(), 1);
    ASSERT_EQ(ctx->platform.openedUrls.size(), 1u);
    EXPECT_EQ(ctx->platform.openedUrls[0], DataConfigManager::Instance().RatGames());
    // The closed prompt must also leave the controller's stack, not just the screen.
    EXPECT_TRUE(GameController::Find()->WindowStack().empty());
}

TEST_F(SocialScreens, ReviewPromptIgnoresPressesInsideTheInputGuard) {
    OpenReview();
    // Puts the guard up for half a second; the 40 frames further down outlast it, being about 0.67
    // s at 60 a second.
    ctx->input.AcceptGate(0.5);
    Press("Panel/Yes");
    EXPECT_NE(Review(), nullptr) << "a press while the guard is up does nothing";
    EXPECT_EQ(Reviewed(), 0);
    Frames(40);
    Press("Panel/Yes");
    EXPECT_EQ(Review(), nullptr);
    EXPECT_EQ(Reviewed(), 1);
}

// The back key closes the prompt and nothing under it; Enter answers yes.
TEST_F(SocialScreens, ReviewPromptTakesTheKeys) {
    OpenReview();
    Key(Key::Back);
    EXPECT_EQ(Review(), nullptr);
    // Gives a quit question time to appear, in case the same key press had also reached the main
    // screen.
    Frames(40);
    EXPECT_EQ(ui->CurrentScreen()->ID, UIScreens::MainScreenUI);
    // The popup may not have been created at all, so null is tested before isShow.
    EXPECT_FALSE(ui->Get(UIScreens::QuitConfirmGamePopup) &&
                 ui->Get(UIScreens::QuitConfirmGamePopup)->isShow);
    EXPECT_EQ(Reviewed(), 0);
    OpenReview();
    Key(Key::Enter);
    EXPECT_EQ(Review(), nullptr);
    EXPECT_EQ(Reviewed(), 1);
}

TEST_F(SocialScreens, SettingsAchievementsAsksThePlatformThenOpensOurList) {
    // Capturing starts before the click, because the log is where the request to the platform can
    // be seen.
    test::CapturedLog log;
    ui->PushPopup(UIScreens::SettingsPopup);
    Frames(20);
    ui->Get(UIScreens::SettingsPopup)
        ->node()
        .Find("Panel/MainPanel/Achievements")
        ->GetComponent<Button>()
        ->SimulateClick();
    Frames(20);
    EXPECT_TRUE(log.Contains("ShowAchievementsUI")) << log.Text();
    BaseUI* list = ui->Get(UIScreens::AchievementsPopup);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isShow);
}

}  // namespace
}  // namespace tf
