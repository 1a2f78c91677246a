#pragma once
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/Context.h"
#include "support/TestContext.h"
#include "ui/UIManager.h"

namespace tf::test {

// The whole game installed as main() does (headless, English), with the main scene loaded.
class InstalledGameTest : public ContextTest {
  protected:
    void InstallAndLoad(int frames = 1) {
        UseGameData();
        Options options;
        options.headless = true;
        options.lang = "en";
        InstallGame(*ctx, options);
        ASSERT_TRUE(ctx->scenes.Load("MainScene"));
        Frames(frames);
        ui = UIManager::Find();
        ASSERT_NE(ui, nullptr);
    }
    // A fresh start over the stored preferences, as after quitting the game.
    void Restart() {
        ctx.reset();
        ctx = std::make_unique<Context>();
    }
    // A key pressed for one frame and released.
    void Key(tf::Key k) {
        ctx->input.QueueKey(k, true);
        Frames(1);
        ctx->input.QueueKey(k, false);
        Frames(1);
    }

    UIManager* ui = nullptr;
};

}  // namespace tf::test
