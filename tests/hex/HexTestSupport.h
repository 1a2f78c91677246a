/*
 * Gives hex screen tests a running game that they steer through real pointer and key input. SetUp
 * writes stub popup layouts to a temporary directory, puts it before the game's own resource
 * roots, registers the shell and hex module and builds a UIManager. A test then calls Open, which
 * fills `game`; the board, tray, drag and text helpers go through that pointer and need it set.
 * Input helpers queue an event and run a frame, so its effects can be checked as soon as they
 * return.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/GameDataManager.h"
#include "core/GameState.h"
#include "engine/scene/Text.h"
#include "grid/CellView.h"
#include "hex/GameHexPlay.h"
#include "hex/HexModule.h"
#include "present/AudioManager.h"
#include "profile/DataLock.h"
#include "shell/ShellSetup.h"
#include "support/TestContext.h"
#include "ui/UIManager.h"

namespace tf::test {

// Replaces a real popup and counts its UpdateUI calls, which Opens reads back.
struct HexStubPopup : BaseUI {
    int opens = 0;
    void UpdateUI() override { ++opens; }
};

// The game's data and layouts with the shell and the hex game registered, a screen stack in the
// scene, and stand-ins for the revive offer and the item popup.
class HexScreenTest : public ContextTest {
  protected:
    using Cell = std::pair<int, int>;

    void SetUp() override {
        // The process id keeps parallel test processes apart, and the counter keeps apart the
        // tests within one process.
        stubs_ = std::filesystem::temp_directory_path() /
                 ("tenfold-hex-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(stubs_ / "UI/Popups");
        auto roots = Resources::DefaultRoots("/proc/self/exe");
        // The stub directory goes first so that its popup layouts are found before the game's
        // files of the same name.
        roots.insert(roots.begin(), stubs_.string());
        ctx->resources.SetRoots(roots);
        ctx->layouts.Register("HexStubPopup",
                              [](Node& n, const nlohmann::json&) { n.AddComponent<HexStubPopup>(); });
        // Each file is named after its screen path, so pushing the real screen id builds the stub.
        // The pause popup is replaced as well.
        for (UIScreens id : {UIScreens::ReviveNewPopup, UIScreens::ItemPopup, UIScreens::PauseNewPopup})
            std::ofstream(stubs_ / (ScreenPath(id) + ".json"))
                << R"({"name":"stub","components":[{"type":"HexStubPopup"}],"children":[{"name":"Panel"}]})";
        RegisterShell(*ctx);
        ctx->Get<GameModules>().Add(std::make_unique<HexModule>()).Register(*ctx);
        EnsureLocalization(*ctx);
        Node* canvas = Root()->CreateChild("UICanvas");
        canvas->StretchToParent();
        ui = canvas->AddComponent<UIManager>();
        AudioManager::Instance();
    }
    void TearDown() override { std::filesystem::remove_all(stubs_); }

    // The mode is set before the push so that the screen comes up in hex mode. The 0.6 seconds, 36
    // frames, let the opening run before a test acts.
    void Open() {
        GameState::Get().gamePlayMode = GameMode::hexa;
        ui->PushScreen(UIScreens::GamePlayHexUI);
        game = ui->Get<GameHexPlay>(UIScreens::GamePlayHexUI);
        ASSERT_NE(game, nullptr);
        Seconds(0.6);
    }
    // Rounds rather than truncates, so a product a hair under a whole number does not lose a
    // frame.
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }

    BlockManager& Board() { return game->Board(); }
    BlockHexTrayManager& Tray() { return game->Tray(); }
    // The cell must exist, because the result is a reference.
    BlockData& At(int row, int column) {
        BlockData* cell = Board().GetBlockData(row, column);
        EXPECT_NE(cell, nullptr) << row << "," << column;
        return *cell;
    }
    Node* CellNode(int row, int column) {
        return game->node().Find(std::string(GameHexPlay::kBoard) + "/" +
                                 BlockManager::CellName(row, column));
    }
    void Fill(const std::vector<Cell>& cells, BlockColorName color = BlockColorName::RED) {
        for (auto [r, c] : cells) Board().FillCell(At(r, c), color);
    }
    // Every existing cell of row `row`, except those in `skip`.
    std::vector<Cell> Row(int row, std::vector<int> skip = {}) {
        // Tries columns 0 to 8 and leaves out those for which the board has no cell, so shorter
        // rows give shorter lists.
        std::vector<Cell> out;
        for (int c = 0; c < 9; ++c)
            if (Board().GetBlockData(row, c) && std::find(skip.begin(), skip.end(), c) == skip.end())
                out.push_back({row, c});
        return out;
    }
    int FilledCount() {
        int n = 0;
        for (const BlockData& cell : Board().BlockList) n += cell.isFilled ? 1 : 0;
        return n;
    }
    // Empties all three slots first, so the named template is the only shape left in the tray.
    void SetOnlySlot(int slot, const std::string& name) {
        for (int i = 0; i < 3; ++i) Tray().RemoveSlotShape(i);
        SetSlot(slot, name);
    }
    void SetSlot(int slot, const std::string& name) {
        int t = Tray().FindTemplate(name);
        ASSERT_GE(t, 0) << name;
        Tray().PlaceTemplate(slot, t);
    }
    Node* SlotNode(int slot) { return game->TrayView()->SlotNode(slot); }
    // A real drag: press on the slot, four moves carrying the probe over (row, column), release.
    void Drag(int slot, int row, int column, bool release = true) {
        Node* from = SlotNode(slot);
        ASSERT_NE(from, nullptr);
        Vec2 start = from->CanvasRect().Center();
        ctx->input.QueuePointer(InputSystem::PointerAction::Down, start);
        // The press needs a frame of its own before the shape is looked up and measured, as
        // picking it up can change where its probe lies.
        Frames(1);
        Node* shape = game->TrayView()->ShapeIn(slot);
        ASSERT_NE(shape, nullptr);
        Node* probe = shape->Find("blocksContainer/ColliderObject");
        Vec2 offset = probe->CanvasPosition() - start;
        // The pointer stops where the probe, not the pointer, is over the cell. With the press at
        // (100,100) and the probe at (100,140) the offset is (0,40), so a cell at (300,500) gives
        // an end of (300,460).
        end_ = CellNode(row, column)->CanvasPosition() - offset;
        for (int i = 1; i <= 4; ++i) {
            ctx->input.QueuePointer(InputSystem::PointerAction::Move, Lerp(start, end_, i / 4.0f));
            Frames(1);
        }
        // With `release` false the shape stays held at end_, so a test can look at the hover state
        // and call Release later.
        if (release) Release();
    }
    void Release() {
        ctx->input.QueuePointer(InputSystem::PointerAction::Up, end_);
        Frames(1);
    }
    // Press and release get separate frames, so the game sees both edges.
    void Key(tf::Key k) {
        ctx->input.QueueKey(k, true);
        Frames(1);
        ctx->input.QueueKey(k, false);
        Frames(1);
    }
    std::string TextOf(const char* path) {
        Node* n = game->node().Find(path);
        return n && n->GetComponent<Text>() ? n->GetComponent<Text>()->text : "<none>";
    }
    std::string ScoreText() { return TextOf(GameHexPlay::kScoreText); }
    std::vector<std::pair<std::string, float>> Sounds() {
        std::vector<std::pair<std::string, float>> out;
        // Music is left out, so a test can compare the list with the effects it expects.
        for (auto& p : ctx->audio().TakePlays())
            if (!p.music) out.push_back({p.path, p.volume});
        return out;
    }
    static std::string Clip(AudioType type) { return AudioManager::Instance().GetAudioClip(type); }
    int Opens(UIScreens id) {
        auto* stub = ui->Get<HexStubPopup>(id);
        // -1 means the screen has no stub to ask, while 0 means the stub exists but was never
        // updated.
        return stub ? stub->opens : -1;
    }
    GameDataManager& Doc() { return GameDataManager::Instance(); }

    UIManager* ui = nullptr;
    // Null until Open has run.
    GameHexPlay* game = nullptr;

  private:
    // Last drag target, kept so that Release lifts the pointer where Drag left it.
    Vec2 end_;
    std::filesystem::path stubs_;
    static inline int counter_ = 0;
};

}  // namespace tf::test
