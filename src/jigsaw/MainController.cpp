/*
 * Runs one level from loading to completion, between the stored preferences, the shared GameState
 * and the region that holds the board. Start comes first, since it sets the world and level
 * numbers from which the other methods build their keys. A move then goes through OnPickUp, OnDrop
 * and, when that returned true, OnArrival, which reports a full board and leaves the final save to
 * OnComplete.
 */
#include "jigsaw/MainController.h"

#include <spdlog/spdlog.h>

#include "engine/store/Preferences.h"
#include "jigsaw/Const.h"

namespace tf::jigsaw {

MainController::MainController(Preferences& prefs, GameState& state, LevelSource source)
    : prefs_(prefs), state_(state), source_(std::move(source)) {}

bool MainController::Start() {
    world_ = state_.chosenWorld;
    levelNumber_ = state_.chosenLevel;
    std::string name = std::to_string(world_) + "-" + std::to_string(levelNumber_);
    auto text = source_ ? source_(GameLevel::ResourcePath(world_, levelNumber_)) : std::nullopt;
    std::string reason = "missing";
    std::optional<GameLevel> parsed = text ? GameLevel::FromJson(*text, reason) : std::nullopt;
    if (!parsed) {
        spdlog::warn("jigsaw: level {} unreadable: {}", name, reason);
        return false;
    }
    level = std::move(*parsed);

    LevelPrefs saved;
    std::string stored = prefs_.GetString(GameState::LevelDataKey(world_, levelNumber_));
    if (!stored.empty()) {
        std::string why;
        if (auto p = LevelPrefs::FromJson(stored, why))
            saved = std::move(*p);
        else
            spdlog::warn("jigsaw: saved placement of level {} discarded: {}", name, why);
    }
    // The text may be well formed and still not suit the board; Load then resets the pieces and
    // the level starts with none placed.
    std::string why = region.Load(level, saved);
    if (!why.empty()) spdlog::warn("jigsaw: saved placement of level {} discarded: {}", name, why);
    state_.canPlay = true;
    giftDue_ = levelNumber_ % 4 == 3 && prefs_.GetInt(GameState::GiftKey(world_, levelNumber_), 0) == 0;
    // A start counts as a move too, so one start and five arrivals add 6.
    CountMove();
    return true;
}

void MainController::Replay() {
    state_.canPlay = true;
    for (auto& p : region.pieces) region.MoveToBottom(p);
    // Slots taken by a piece still flying in are free again too.
    for (auto& [pos, slot] : region.slots) slot.hasCover = false;
}

bool MainController::OnDrop(Piece& piece) {
    // CheckMatch leaves matches empty when nothing fits; a three-tile piece needs exactly three.
    bool fits = !piece.matches.empty() && piece.matches.size() == piece.TileCount();
    if (fits)
        for (HexPos c : piece.matches) region.slots[c].hasCover = true;
    piece.status = Piece::Status::OnTween;
    return fits;
}

MainController::HintResult MainController::ShowHint() {
    if (Hints() < 1) return HintResult::OpenShop;
    // The ghost is added before the hint is charged, so NoGhost costs nothing.
    if (!region.ShowHint()) return HintResult::NoGhost;
    AddHint(-1);
    return HintResult::Shown;
}

void MainController::AddHint(int n) {
    state_.hint.ChangeValue(n);
}

void MainController::OnPickUp(Piece& piece) {
    // Must come before the status change: ClearCovers frees the slots of a piece whose status is
    // still OnBoard.
    region.ClearCovers(piece);
    piece.status = Piece::Status::Dragging;
    SavePrefs();
}

bool MainController::OnArrival(Piece& piece, const std::vector<HexPos>& cells) {
    region.PlaceOnBoard(piece, cells);
    CountMove();
    if (region.CheckGameComplete()) return true;
    SavePrefs();
    return false;
}

float MainController::OnComplete(int tiles) {
    state_.canPlay = false;
    SavePrefs();
    // Finishing an older level leaves the mark alone: with 7 unlocked, level 3 changes nothing and
    // level 7 raises it to 8.
    if (levelNumber_ == prefs_.GetInt(GameState::UnlockedKey(world_), 1))
        prefs_.SetInt(GameState::UnlockedKey(world_), levelNumber_ + 1);
    // For 40 tiles this is 0.7 + 1.2 = 1.9 seconds.
    return 0.7f + 0.03f * static_cast<float>(tiles);
}

void MainController::SavePrefs() {
    prefs_.SetString(GameState::LevelDataKey(world_, levelNumber_), region.SavePrefs().ToJson());
}

int MainController::GiveGift(Random& random) {
    if (!giftDue_) return 0;
    int n = random.Range(Const::minHint, Const::maxHint + 1);
    AddHint(n);
    // The stored key keeps a later Start from offering the gift again; giftDue_ does the same for
    // the current one.
    prefs_.SetInt(GameState::GiftKey(world_, levelNumber_), 1);
    giftDue_ = false;
    return n;
}

void MainController::CountMove() {
    std::string key = GameState::NumMoveKey(world_, levelNumber_);
    prefs_.SetInt(key, prefs_.GetInt(key, 0) + 1);
}

}  // namespace tf::jigsaw
