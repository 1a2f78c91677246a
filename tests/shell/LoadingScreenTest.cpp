/*
 * Follows the loading scene from its first frame to the main scene, then checks the bar's easing
 * on its own and the tip per channel. The screen holds back scene activation while its label
 * climbs, so the main test steps single frames and reads the label and the load side by side.
 */
#include "engine/scene/Text.h"
#include "shell/LoadingScreen.h"
#include "shell/ShellTestSupport.h"

namespace tf {
namespace {

class LoadingScreenTest : public test::ShellTest {
  protected:
    // Hides the ShellTest lookup by screen id, since the loading screen is found as a node of the
    // active scene. Gives null when the node or its component is absent.
    LoadingScreen* Screen() {
        Node* n = ctx->scenes.Active()->Find("Loading");
        return n ? n->GetComponent<LoadingScreen>() : nullptr;
    }
};

TEST_F(LoadingScreenTest, HeldLoadStillDrivesTheLabelToAHundredThenActivates) {
    ASSERT_TRUE(ctx->scenes.Load("Loading"));
    Frames(1);
    LoadingScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Load(), nullptr);
    std::shared_ptr<SceneLoad> load = screen->Load();
    int last = -1;
    bool sawHeld = false;
    for (int frame = 0; frame < 60 * 20 && ctx->scenes.ActiveName() == "Loading"; ++frame) {
        // Read again in each pass, after the loop has confirmed that the loading scene, to which
        // the screen belongs, is still active.
        const std::string& label = screen->loadingText->text;
        ASSERT_EQ(label.back(), '%');
        // stoi stops at the percent sign, so "37%" reads as 37.
        int percent = std::stoi(label);
        EXPECT_GE(percent, last) << "the bar never goes back";
        last = percent;
        if (percent < 100) {
            EXPECT_FALSE(load->allowSceneActivation);
            if (load->Progress() == 0.9f) sawHeld = true;
        }
        Frames(1);
    }
    EXPECT_TRUE(sawHeld) << "the load waited at 0.9 while the label climbed";
    EXPECT_EQ(last, 100);
    EXPECT_EQ(ctx->scenes.ActiveName(), "MainScene");
    Frames(1);
    ASSERT_NE(UIManager::Find(), nullptr);
    ASSERT_NE(UIManager::Find()->CurrentScreen(), nullptr);
    EXPECT_EQ(UIManager::Find()->CurrentScreen()->ID, UIScreens::MainScreenUI);
}

TEST_F(LoadingScreenTest, BarEasesTowardsTheTargetAndSnapsWhenClose) {
    EXPECT_FLOAT_EQ(LoadingScreen::StepValue(0, 1, 0.1f, 1), 0.1f);
    // The expected value is the start plus the remaining distance times the last two arguments:
    // 0.5 + 0.5 * 0.1 * 2 = 0.6.
    EXPECT_FLOAT_EQ(LoadingScreen::StepValue(0.5f, 1, 0.1f, 2), 0.6f);
    EXPECT_FLOAT_EQ(LoadingScreen::StepValue(0.985f, 1, 0.5f, 1), 1.0f);  // 0.9925 is within 0.01
    EXPECT_FLOAT_EQ(LoadingScreen::StepValue(0.3f, 0.3f, 0.1f, 1), 0.3f);
}

struct ChannelCase {
    const char* config;
    bool tipShown;
};

class LoadingTip : public LoadingScreenTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(LoadingTip, NoticeShowsOnlyForTheChineseChannel) {
    // Set before the load, because the tip is already checked after the first frame.
    config = GetParam().config;
    ASSERT_TRUE(ctx->scenes.Load("Loading"));
    Frames(1);
    ASSERT_NE(Screen(), nullptr);
    ASSERT_NE(Screen()->tipText, nullptr);
    EXPECT_EQ(Screen()->tipText->ActiveSelf(), GetParam().tipShown);
}

INSTANTIATE_TEST_SUITE_P(Channels, LoadingTip,
                         ::testing::Values(ChannelCase{R"({"channel":"CN"})", true},
                                           ChannelCase{R"({"channel":"GOOGLE"})", false},
                                           ChannelCase{"", false}));

}  // namespace
}  // namespace tf
