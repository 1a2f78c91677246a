#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "core/GameState.h"
#include "engine/scene/Image.h"
#include "engine/scene/Particles.h"
#include "engine/scene/Text.h"
#include "grid/GamePlay.h"
#include "grid/GridHooks.h"
#include "grid/GridModule.h"
#include "grid/GridSetup.h"
#include "present/AudioManager.h"
#include "profile/DataLock.h"
#include "shell/ShellSetup.h"
#include "ui/UIManager.h"
#include "support/PointerDrag.h"
#include "support/ScreenTest.h"
#include "support/TestContext.h"

namespace tf::test {

using Cell = std::pair<int, int>;

// The game's data and layouts with the shell and the grid registered, a screen stack in the scene,
// and stand-ins for the popups the square grid opens that later issues build.
class GridScreenTest : public ScreenTest {
  protected:
    void SetUp() override {
        Stub({UIScreens::ReviveNewPopup, UIScreens::ClassicHelpIntroPopup, UIScreens::timerModeIntroPopup,
              UIScreens::PlusModeIntroScreen, UIScreens::BombModeIntroPopup, UIScreens::ColorModeIntroPopup,
              UIScreens::ItemPopup});
        RegisterShell(*ctx);
        RegisterGrid(*ctx);
        // The game's module without the introductions and results: their screens are stubs here.
        ctx->Get<GameModules>().Add(std::make_unique<GridModule>());
        EnsureLocalization(*ctx);
        Node* canvas = Root()->CreateChild("UICanvas");
        canvas->StretchToParent();
        ui = canvas->AddComponent<UIManager>();
        AudioManager::Instance();
    }

    // Opens the game screen in `mode` on the current document and lets the tray fill (0.5 s).
    void Open(GameMode mode) {
        GameState::Get().gamePlayMode = mode;
        ui->PushScreen(UIScreens::GamePlayUI);
        game = ui->Get<GamePlay>(UIScreens::GamePlayUI);
        ASSERT_NE(game, nullptr);
        Seconds(1.2);
    }

    BlockManager& Board() { return game->Board(); }
    BlockTrayManager& Tray() { return game->Tray(); }
    BlockData& At(int row, int column) {
        BlockData* cell = Board().GetBlockData(row, column);
        EXPECT_NE(cell, nullptr) << row << "," << column;
        return *cell;
    }
    Node* CellNode(int row, int column) {
        return game->node().Find(std::string(GamePlay::kBoard) + "/" + BlockManager::CellName(row, column));
    }
    std::string Sprite(int row, int column) { return At(row, column).block->SpriteName(); }
    void Fill(std::initializer_list<Cell> cells, BlockColorName color = BlockColorName::RED) {
        for (auto [r, c] : cells) Board().FillCell(At(r, c), color);
    }
    void FillRow(int row, std::set<int> skipColumns = {}, BlockColorName color = BlockColorName::RED) {
        for (int c = 0; c < 10; ++c)
            if (!skipColumns.count(c)) Board().FillCell(At(row, c), color);
    }
    void FillColumn(int column, std::set<int> skipRows = {}, BlockColorName color = BlockColorName::RED) {
        for (int r = 0; r < 10; ++r)
            if (!skipRows.count(r)) Board().FillCell(At(r, column), color);
    }
    int FilledCount() {
        int n = 0;
        for (const BlockData& cell : Board().BlockList) n += cell.isFilled ? 1 : 0;
        return n;
    }
    // Puts the named template of the active list into a slot (the others keep theirs).
    void SetSlot(int slot, const std::string& name) {
        int t = Tray().FindTemplate(name);
        ASSERT_GE(t, 0) << name;
        Tray().PlaceTemplate(slot, t);
    }
    void SetOnlySlot(int slot, const std::string& name) {
        for (int i = 0; i < 3; ++i) Tray().RemoveSlotShape(i);
        SetSlot(slot, name);
    }
    Node* SlotNode(int slot) { return game->TrayView()->SlotNode(slot); }
    Node* Probe(int slot) {
        Node* shape = game->TrayView()->ShapeIn(slot);
        return shape ? shape->Find("blocksContainer/ColliderObject") : nullptr;
    }

    // A press on the slot, a drag that carries the shape's probe over the cell (row, column), and,
    // unless `release` is false, the release there. Each pointer event is one frame.
    void Drag(int slot, int row, int column, bool release = true) {
        Node* from = SlotNode(slot);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(CellNode(row, column), nullptr);
        DragProbeTo(
            *ctx, from->CanvasRect().Center(), [this, slot] { return Probe(slot); },
            CellNode(row, column)->CanvasPosition(), [this] { Frames(1); }, 4, release);
    }
    void Release(Vec2 at) {
        ctx->input.QueuePointer(InputSystem::PointerAction::Up, at);
        Frames(1);
    }

    std::string ScoreText() { return TextOf(GamePlay::kScoreText); }
    std::string TextOf(const char* path) {
        Node* n = game->node().Find(path);
        return n && n->GetComponent<Text>() ? n->GetComponent<Text>()->text : "<none>";
    }
    // The sounds started since the last call, by resource path, with their volumes.
    std::vector<std::pair<std::string, float>> Sounds() {
        std::vector<std::pair<std::string, float>> out;
        for (auto& p : ctx->audio().TakePlays())
            if (!p.music) out.push_back({p.path, p.volume});
        return out;
    }
    static std::string Clip(AudioType type) { return AudioManager::Instance().GetAudioClip(type); }
    bool Played(const std::vector<std::pair<std::string, float>>& sounds, AudioType type, float volume = 1) {
        for (auto& [path, v] : sounds)
            if (path == Clip(type) && std::fabs(v - volume) < 1e-4) return true;
        return false;
    }
    // A stand-in popup was opened (the revive offer, an introduction).
    int Opens(UIScreens id) {
        auto* stub = ui->Get<StubScreen>(id);
        return stub ? stub->opens : -1;
    }
    std::string Pref(const std::string& key) { return ctx->prefs().GetString(key, ""); }

    GamePlay* game = nullptr;
};

}  // namespace tf::test
