#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Widgets.h"
#include "grid/GridModule.h"
#include "shell/ShellSetup.h"
#include "ui/UIManager.h"
#include "support/TestContext.h"

namespace tf::test {

// The real layouts and text table, the shell and the square-grid game installed, and the
// main scene running (the mode list open).
class MainSceneTest : public ContextTest {
protected:
    void SetUp() override {
        UseGameData();
        RegisterShell(*ctx);
        ctx->Get<GameModules>().Add(std::make_unique<GridModule>()).Register(*ctx);
        ASSERT_TRUE(ctx->scenes.Load("MainScene"));
        Frames(1);
        ui = UIManager::Find();
        ASSERT_NE(ui, nullptr);
    }

    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    UIScreens Current() const {
        BaseUI* c = ui->CurrentScreen();
        return c ? c->ID : UIScreens::NONEUI;
    }
    void Press(UIScreens id, const std::string& path) {
        BaseUI* screen = ui->Get(id);
        Node* n = screen ? screen->node().Find(path) : nullptr;
        auto* button = n ? n->GetComponent<Button>() : nullptr;
        ASSERT_NE(button, nullptr) << ScreenName(id) << "/" << path;
        button->SimulateClick();
    }

    UIManager* ui = nullptr;
};

}  // namespace tf::test
