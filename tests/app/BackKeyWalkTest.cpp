// The back key from every screen and popup the installed game can make: after each press the window
// shows a screen the player can go on from, and the key never stops answering.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/Context.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"

namespace tf {
namespace {

class BackKeyWalk : public ::testing::Test {
  protected:
    void SetUp() override {
        ctx = std::make_unique<Context>();
        ctx->resources.SetRoots(Resources::DefaultRoots("/proc/self/exe"));
        Options options;
        options.lang = "en";
        InstallGame(*ctx, options);
        ASSERT_TRUE(ctx->scenes.Load("MainScene"));
        Frames(2);
        ui = UIManager::Find();
        ASSERT_NE(ui, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ctx->Tick(1.0 / 60);
    }
    void Back() {
        ctx->input.QueueKey(Key::Back, true);
        Frames(1);
        ctx->input.QueueKey(Key::Back, false);
        // Past the controller's half-second gate and every close animation.
        Frames(40);
    }
    // The front-most open screen that is shown, or "" when the window shows nothing.
    std::string Visible() const {
        for (const NodeHandle& h : ui->OpenedUIs())
            if (Node* n = h.Get())
                if (auto* s = n->GetComponent<BaseUI>(); s && s->isShow && n->ActiveInHierarchy())
                    return ScreenName(s->ID);
        return "";
    }
    std::string Current() const {
        BaseUI* c = ui->CurrentScreen();
        return c ? ScreenName(c->ID) : "";
    }
    std::unique_ptr<Context> ctx;
    UIManager* ui = nullptr;
};

TEST_F(BackKeyWalk, EveryScreenAndPopupLeadsBackToAScreen) {
    int walked = 0;
    for (int i = 1; i < kUIScreensCount; ++i) {
        const auto id = static_cast<UIScreens>(i);
        if (!ui->Get(id)) continue;  // not made by the installed games (yet)
        ui->PushScreen(UIScreens::MainScreenUI);
        Frames(20);
        if (IsPopupId(id))
            ui->PushPopup(id);
        else
            ui->PushScreen(id);
        Frames(30);
        ++walked;
        const std::string start = ScreenName(id);
        for (int press = 1; press <= 4; ++press) {
            Back();
            EXPECT_NE(Visible(), "") << "back " << press << " from " << start << " left an empty window";
            EXPECT_EQ(Current(), Visible())
                << "back " << press << " from " << start << ": the current screen is not the one shown";
        }
        // The key still answers: on the mode list it asks before quitting.
        ui->PushScreen(UIScreens::MainScreenUI);
        Frames(20);
        Back();
        EXPECT_EQ(Current(), "QuitConfirmGamePopup") << "after the walk from " << start;
    }
    EXPECT_GT(walked, 10);
    std::cout << "walked back from " << walked << " screens and popups\n";
}

}  // namespace
}  // namespace tf
