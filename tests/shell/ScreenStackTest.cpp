/*
 * Drives UIManager through pushes and closes and compares three things it keeps: the opened
 * screens, the pre-window stack and the current screen. The screens come from small JSON layouts
 * that the fixture writes to a temporary folder, where each names one of the test components
 * registered on the context. The helpers turn the manager's handles into screen ids, so a whole
 * stack is compared in one line. Closing popups are animated, so a test has to run frames before
 * it looks at whether their nodes are hidden.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ui/UIManager.h"
#include "support/TestContext.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// Counts UpdateUI calls, which shows how often a screen was refreshed by being opened.
struct PlainScreen : BaseUI {
    int updates = 0;
    void UpdateUI() override { ++updates; }
};

// Like the rate popup: closing never changes the current screen.
struct KeepCurrentPopup : PlainScreen {
    // The caller's argument is dropped on purpose: even a close with true reaches the base as
    // false, so the manager's current screen stays on this popup.
    void CloseAndNoOpenPreWind(bool) override { BaseUI::CloseAndNoOpenPreWind(false); }
};

struct ThrowingScreen : PlainScreen {
    void UpdateUI() override { throw std::runtime_error("boom"); }
};

class ScreenStack : public test::ContextTest {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("tenfold-screens-" + std::to_string(::getpid()));
        // An ofstream does not create missing folders, so both must exist before the first Layout
        // call.
        fs::create_directories(dir / "UI/Screens");
        fs::create_directories(dir / "UI/Popups");
        ctx->resources.SetRoots({dir.string()});
        // The registered name is what the "type" of a layout's component refers to.
        ctx->layouts.Register("Plain", [](Node& n, const nlohmann::json&) { n.AddComponent<PlainScreen>(); });
        ctx->layouts.Register("Keep", [](Node& n, const nlohmann::json&) { n.AddComponent<KeepCurrentPopup>(); });
        ctx->layouts.Register("Throw", [](Node& n, const nlohmann::json&) { n.AddComponent<ThrowingScreen>(); });
        Layout(UIScreens::HomeUI, "Plain");
        Layout(UIScreens::MainScreenUI, "Plain");
        Layout(UIScreens::SettingsPopup, "Plain");
        Layout(UIScreens::PauseNewPopup, "Plain");
        Layout(UIScreens::RatePopup, "Keep");
        Layout(UIScreens::InGameUI, "Throw");
        std::ofstream(dir / "UI/Screens/GamePlayUI.json") << R"({"name":"x","components":[]})";  // no BaseUI
        Node* canvas = Root()->CreateChild("UICanvas");
        canvas->StretchToParent();
        manager = canvas->AddComponent<UIManager>();
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes a one-component layout with a child called Panel. The temporary stream closes at the
    // end of the statement, so the file is complete before the manager can load it.
    void Layout(UIScreens id, const char* type) {
        std::ofstream(dir / (ScreenPath(id) + ".json"))
            << R"({"name":"s","components":[{"type":")" << type << R"("}],"children":[{"name":"Panel","size":[400,400]}]})";
    }
    // Ids in the manager's own order, newest first; handles whose node is gone are skipped.
    std::vector<UIScreens> Opened() {
        std::vector<UIScreens> out;
        for (auto& h : manager->OpenedUIs())
            if (h.Alive()) out.push_back(h->GetComponent<BaseUI>()->ID);
        return out;
    }
    // Runs the other way round from Opened: the oldest window comes first and the most recent one
    // last.
    std::vector<UIScreens> PreStack() {
        std::vector<UIScreens> out;
        for (auto& h : manager->PreWindowStack())
            if (h.Alive()) out.push_back(h->GetComponent<BaseUI>()->ID);
        return out;
    }
    // NONEUI stands for having no current screen.
    UIScreens Current() { return manager->CurrentScreen() ? manager->CurrentScreen()->ID : UIScreens::NONEUI; }
    fs::path dir;
    UIManager* manager;
};

using S = UIScreens;

TEST_F(ScreenStack, PushScreenCascadeLeavesOneOpenScreen) {
    manager->PushPopup(S::MainScreenUI);  // A
    manager->PushPopup(S::SettingsPopup);  // B
    manager->PushPopup(S::PauseNewPopup);  // C
    EXPECT_EQ(Opened(), (std::vector<S>{S::PauseNewPopup, S::SettingsPopup, S::MainScreenUI}));
    // Opening a popup stacks the window that was current before it: A when B opens, B when C
    // opens. C itself is current and so not on the stack.
    EXPECT_EQ(PreStack(), (std::vector<S>{S::MainScreenUI, S::SettingsPopup}));
    manager->PushScreen(S::HomeUI);  // D
    EXPECT_EQ(Opened(), (std::vector<S>{S::HomeUI}));
    EXPECT_EQ(Current(), S::HomeUI);
    // The cascade takes B off but leaves A, so the stack can still name a screen that is already
    // closed.
    EXPECT_EQ(PreStack(), (std::vector<S>{S::MainScreenUI}));
    for (S id : {S::MainScreenUI, S::SettingsPopup, S::PauseNewPopup}) {
        BaseUI* ui = manager->Get(id);
        EXPECT_FALSE(ui->isShow);
        // isShow drops at once, while the node stays active until the animation is over.
        Frames(15);  // popups hide once their close animation ends
        EXPECT_FALSE(ui->node().ActiveSelf()) << ScreenName(id);
    }
}

TEST_F(ScreenStack, ClosingAPopupRestoresOrKeepsTheCurrentScreen) {
    manager->PushScreen(S::MainScreenUI);
    manager->PushPopup(S::SettingsPopup);
    EXPECT_EQ(Current(), S::SettingsPopup);
    // With true, the close hands the current screen back to the window below.
    manager->Get(S::SettingsPopup)->CloseAndNoOpenPreWind(true);
    EXPECT_EQ(Current(), S::MainScreenUI);
    manager->PushPopup(S::RatePopup);
    manager->Get(S::RatePopup)->CloseAndNoOpenPreWind(true);  // its override passes false
    EXPECT_EQ(Current(), S::RatePopup);
    // The current screen and the opened list can disagree: the popup is closed here and still
    // current.
    EXPECT_EQ(Opened(), (std::vector<S>{S::MainScreenUI}));
}

// A popup that keeps a stale current (the rate popup) must not hand the current screen to a closed
// window when the next popup closes: the screen on show takes over, and the next screen replaces it.
TEST_F(ScreenStack, AStaleCurrentNeverLeavesTheShownScreenOpenUnderTheNext) {
    manager->PushScreen(S::HomeUI);
    manager->PushPopup(S::RatePopup);
    manager->Get(S::RatePopup)->CloseAndNoOpenPreWind(true);  // current stays on the closed popup
    manager->PushPopup(S::SettingsPopup);
    manager->Get(S::SettingsPopup)->CloseAndNoOpenPreWind(true);
    // Settings was opened while the closed rate popup was current, so simply going back to the
    // previous window would land on that popup.
    EXPECT_EQ(Current(), S::HomeUI);
    manager->PushScreen(S::MainScreenUI);
    EXPECT_EQ(Opened(), (std::vector<S>{S::MainScreenUI}));
    EXPECT_FALSE(manager->Get(S::HomeUI)->isShow);
}

TEST_F(ScreenStack, OpeningTheCurrentScreenAgainThenCloseClosesItOnce) {
    manager->PushScreen(S::MainScreenUI);
    auto* main = manager->Get<PlainScreen>(S::MainScreenUI);
    main->Open();
    // Opening the current screen again stacks it as its own predecessor, so Close must not bring
    // it back.
    EXPECT_EQ(PreStack(), (std::vector<S>{S::MainScreenUI}));
    EXPECT_EQ(main->updates, 2);
    main->Close();
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(PreStack().empty());
    // No frames run before this check: this screen hides immediately, unlike the animated popups.
    EXPECT_FALSE(main->node().ActiveSelf());
}

TEST_F(ScreenStack, OneInstancePerIdAndFailuresLeaveTheStackAlone) {
    EXPECT_EQ(manager->Get(S::HomeUI), manager->Get(S::HomeUI));
    manager->PushScreen(S::MainScreenUI);
    manager->PushScreen(S::ThemeUI);     // no layout: logged, nothing closes
    manager->PushScreen(S::GamePlayUI);  // layout without a screen component
    EXPECT_EQ(Current(), S::MainScreenUI);
    // A failed push has to be noticed before the current screen is closed, or the player would be
    // left with nothing on show.
    EXPECT_TRUE(manager->Get(S::MainScreenUI)->isShow);
    EXPECT_EQ(manager->Get(S::ThemeUI), nullptr);
    manager->PushScreen(S::InGameUI);  // its UpdateUI throws: opening goes on
    EXPECT_EQ(Current(), S::InGameUI);
    EXPECT_EQ(Opened(), (std::vector<S>{S::InGameUI}));
}

TEST_F(ScreenStack, ReopeningDuringTheCloseAnimationCancelsTheHide) {
    manager->PushScreen(S::MainScreenUI);
    manager->PushPopup(S::SettingsPopup);
    BaseUI* popup = manager->Get(S::SettingsPopup);
    Frames(15);
    popup->CloseAndNoOpenPreWind(true);
    // Three frames are too few for the animation to end, so the hide is still pending when the
    // popup is opened again.
    Frames(3);
    EXPECT_TRUE(popup->node().ActiveSelf());  // still animating out
    manager->PushPopup(S::SettingsPopup);
    // Long enough for the old hide to have fired if the reopening had not cancelled it.
    Frames(30);
    EXPECT_TRUE(popup->node().ActiveSelf());
    // The interrupted animation must not leave the panel at a partial scale.
    EXPECT_EQ(popup->node().Find("Panel")->localScale.x, 1.0f);
    EXPECT_TRUE(popup->node().Find("Backdrop"));
}

TEST(ScreenIds, PathsFollowTheFolderRule) {
    EXPECT_EQ(ScreenPath(UIScreens::NONEUI), "NONE");
    EXPECT_EQ(ScreenPath(UIScreens::HomeUI), "UI/Screens/HomeUI");
    EXPECT_EQ(ScreenPath(UIScreens::SelectBrixelModelPopup), "UI/Popups/SelectBrixelModelPopup");
    EXPECT_EQ(ScreenPath(UIScreens::GamePlaySlideUI), "UI/Screens/GamePlaySlideUI");
    // The name does not settle the folder: this id ends in Screen but lives under Popups.
    EXPECT_EQ(ScreenPath(UIScreens::PlusModeIntroScreen), "UI/Popups/PlusModeIntroScreen");
    // The round trip relies on ids running from 0 without gaps and on every name being unique.
    for (int i = 0; i < kUIScreensCount; ++i) {
        auto id = static_cast<UIScreens>(i);
        EXPECT_EQ(ScreenFromName(ScreenName(id)), id);
    }
}

}  // namespace
}  // namespace tf
