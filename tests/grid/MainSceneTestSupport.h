#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Widgets.h"
#include "grid/GridModule.h"
#include "shell/ShellSetup.h"
#include "ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/TestContext.h"

namespace tf::test {

// The real layouts and text table, the shell and the square-grid game installed, and the
// main scene running (the mode list open).
class MainSceneTest : public ScreenTest {
protected:
    void SetUp() override {
        RegisterShell(*ctx);
        ctx->Get<GameModules>().Add(std::make_unique<GridModule>()).Register(*ctx);
        ASSERT_TRUE(ctx->scenes.Load("MainScene"));
        Frames(1);
        ui = UIManager::Find();
        ASSERT_NE(ui, nullptr);
    }
};

}  // namespace tf::test
