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
#include "support/TestContext.h"

namespace tf::test {

using Cell = std::pair<int, int>;

// A popup of a later issue: opening it is all it does.
struct StubPopup : BaseUI {
    int opens = 0;
    void UpdateUI() override { ++opens; }
};

// The game's data and layouts with the shell and the grid registered, a screen stack in the scene,
// and stand-ins for the popups the square grid opens that later issues build.
class GridScreenTest : public ContextTest {
  protected:
    void SetUp() override {
        stubs_ = std::filesystem::temp_directory_path() /
                 ("tenfold-grid-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(stubs_ / "UI/Popups");
        auto roots = Resources::DefaultRoots("/proc/self/exe");
        roots.insert(roots.begin(), stubs_.string());
        ctx->resources.SetRoots(roots);
        ctx->layouts.Register("StubPopup",
                              [](Node& n, const nlohmann::json&) { n.AddComponent<StubPopup>(); });
        for (UIScreens id :
             {UIScreens::ReviveNewPopup, UIScreens::ClassicHelpIntroPopup, UIScreens::timerModeIntroPopup,
              UIScreens::PlusModeIntroScreen, UIScreens::BombModeIntroPopup, UIScreens::ColorModeIntroPopup,
              UIScreens::ItemPopup})
            std::ofstream(stubs_ / (ScreenPath(id) + ".json"))
                << R"({"name":"stub","components":[{"type":"StubPopup"}],"children":[{"name":"Panel"}]})";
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
    void TearDown() override { std::filesystem::remove_all(stubs_); }

    // Opens the game screen in `mode` on the current document and lets the tray fill (0.5 s).
    void Open(GameMode mode) {
        GameState::Get().gamePlayMode = mode;
        ui->PushScreen(UIScreens::GamePlayUI);
        game = ui->Get<GamePlay>(UIScreens::GamePlayUI);
        ASSERT_NE(game, nullptr);
        Seconds(1.2);
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }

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
        Vec2 start = from->CanvasRect().Center();
        ctx->input.QueuePointer(InputSystem::PointerAction::Down, start);
        Frames(1);
        Node* probe = Probe(slot);
        ASSERT_NE(probe, nullptr);
        Vec2 offset = probe->CanvasPosition() - start;
        Vec2 end = CellNode(row, column)->CanvasPosition() - offset;
        for (int i = 1; i <= 4; ++i) {
            ctx->input.QueuePointer(InputSystem::PointerAction::Move, Lerp(start, end, i / 4.0f));
            Frames(1);
        }
        if (release) Release(end);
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
        auto* stub = ui->Get<StubPopup>(id);
        return stub ? stub->opens : -1;
    }
    std::string Pref(const std::string& key) { return ctx->prefs().GetString(key, ""); }

    UIManager* ui = nullptr;
    GamePlay* game = nullptr;

  private:
    std::filesystem::path stubs_;
    static inline int counter_ = 0;
};

}  // namespace tf::test
