#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/util/Random.h"
#include "falling/UIGameTetris.h"
#include "support/TestContext.h"

namespace tf::test {

// A model with no screen in a fresh Context, the mode set to tetris and the game restarted.
class FallingModelTest : public ContextTest {
  protected:
    void SetUp() override {
        UseGameData();
        GameController::GamePlayMode(GameMode::tetris);
        model = std::make_unique<UIGameTetris>(random);
        model->Restart();
    }

    int& Field(int x, int y) { return model->arrGameField[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
    int Block(int x, int y) { return model->arrBlock[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
    // Replaces the falling piece by piece `id` at pivot (px, py).
    void Put(int id, int px, int py) {
        for (auto& column : model->arrBlock) column.fill(0);
        model->posTileActiveXY = {px, py};
        const Tile& t = model->myTile[static_cast<size_t>(id)];
        for (int tx = 0; tx < 3; ++tx)
            for (int ty = 0; ty < 4; ++ty)
                if (t.arrTile[tx][ty]) {
                    auto [x, y] = UIGameTetris::CellOf(px, py, tx, ty);
                    model->arrBlock[static_cast<size_t>(x)][static_cast<size_t>(y)] = id;
                }
    }
    // The falling piece's cells as "x,y" texts in scan order (row by row upward).
    std::string Cells() {
        std::string out;
        for (int y = 0; y < UIGameTetris::kHeight; ++y)
            for (int x = 0; x < UIGameTetris::kWidth; ++x)
                if (Block(x, y))
                    out += (out.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(y);
        return out;
    }
    // Fills row y of the well except the listed columns.
    void FillRow(int y, std::initializer_list<int> gaps = {}, int id = 1) {
        for (int x = 1; x <= 9; ++x) {
            bool gap = false;
            for (int g : gaps) gap |= g == x;
            Field(x, y) = gap ? 0 : id;
        }
    }
    int CountPlayed(const std::string& path) {
        int n = 0;
        for (auto& p : ctx->audio().TakePlays()) n += p.path == path ? 1 : 0;
        return n;
    }
    std::string Stored() {
        return ctx->prefs().GetString(GameDataManager::GameDataKey(GameMode::tetris), "");
    }

    Random random{7};
    std::unique_ptr<UIGameTetris> model;
};

}  // namespace tf::test

#include <memory>

#include "core/GameModule.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "falling/FallingModule.h"
#include "falling/InGameUI.h"
#include "progress/ProgressSetup.h"
#include "shell/ShellSetup.h"
#include "ui/UIManager.h"

namespace tf::test {

// The real layouts, the shell, the economy popups and the falling-block game installed, the main
// scene running and the falling-block screen open.
class FallingScreenTest : public ContextTest {
  protected:
    void SetUp() override {
        UseGameData();
        RegisterShell(*ctx);
        RegisterProgress(*ctx);
        ctx->Get<GameModules>().Add(std::make_unique<FallingModule>()).Register(*ctx);
        ASSERT_TRUE(ctx->scenes.Load("MainScene"));
        Frames(1);
        ui = UIManager::Find();
        ASSERT_NE(ui, nullptr);
        GameController::GamePlayMode(GameMode::tetris);
    }
    void OpenGame() {
        Modules().For(GameMode::tetris)->Open(GameMode::tetris);
        Frames(1);
        game = ui->Get<InGameUI>(UIScreens::InGameUI);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(Current(), UIScreens::InGameUI);
    }
    UIGameTetris& Model() { return game->Model(); }
    UIScreens Current() const {
        BaseUI* c = ui->CurrentScreen();
        return c ? c->ID : UIScreens::NONEUI;
    }
    bool IsOpen(UIScreens id) {
        BaseUI* s = ui->Get(id);
        return s && s->isShow;
    }
    Node* At(UIScreens id, const std::string& path) {
        BaseUI* s = ui->Get(id);
        return s ? s->node().Find(path) : nullptr;
    }
    Button* ButtonAt(UIScreens id, const std::string& path) {
        Node* n = At(id, path);
        return n ? n->GetComponent<Button>() : nullptr;
    }
    // Press and release as the pointer delivers them to a held control.
    void Down(const std::string& path) {
        Button* b = ButtonAt(UIScreens::InGameUI, path);
        ASSERT_NE(b, nullptr) << path;
        b->PointerDown({});
    }
    void Up(const std::string& path) {
        Button* b = ButtonAt(UIScreens::InGameUI, path);
        ASSERT_NE(b, nullptr) << path;
        b->PointerUp({});
    }
    void Click(UIScreens id, const std::string& path) {
        Button* b = ButtonAt(id, path);
        ASSERT_NE(b, nullptr) << path;
        b->SimulateClick();
    }
    void Key(tf::Key k, bool down) {
        ctx->input.QueueKey(k, down);
        Frames(1);
    }
    std::string TextAt(UIScreens id, const std::string& path) {
        Node* n = At(id, path);
        auto* t = n ? n->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none at " + path + ">";
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Puts piece `id` at pivot (px, py) as the falling piece, nothing settled, gravity far off.
    void Put(int id, int px, int py) {
        auto& m = Model();
        for (auto& column : m.arrBlock) column.fill(0);
        m.posTileActiveXY = {px, py};
        const Tile& t = m.myTile[static_cast<size_t>(id)];
        for (int tx = 0; tx < 3; ++tx)
            for (int ty = 0; ty < 4; ++ty)
                if (t.arrTile[tx][ty]) {
                    auto [x, y] = UIGameTetris::CellOf(px, py, tx, ty);
                    m.arrBlock[static_cast<size_t>(x)][static_cast<size_t>(y)] = id;
                }
        m.dowmTime = -1000;
    }

    UIManager* ui = nullptr;
    InGameUI* game = nullptr;
};

}  // namespace tf::test
