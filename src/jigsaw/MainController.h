#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/util/Random.h"
#include "jigsaw/GameLevel.h"
#include "jigsaw/GameState.h"
#include "jigsaw/TileRegion.h"

namespace tf {
class Preferences;
}

namespace tf::jigsaw {

// The rules of one level's play: start, placements, hints, gifts, completion and what is stored.
// The game scene shows what it decides.
class MainController {
  public:
    // Finds a level resource's text by its path (nullopt when missing).
    using LevelSource = std::function<std::optional<std::string>(const std::string& path)>;
    MainController(Preferences& prefs, GameState& state, LevelSource source);

    // Loads the chosen level and its saved placement. False (logged, nothing stored) when the level
    // resource is missing or malformed.
    bool Start();
    void Replay();
    enum class HintResult { Shown, OpenShop, NoGhost };
    HintResult ShowHint();
    void AddHint(int n);
    int Hints() const { return state_.hint.GetValue(); }

    // A piece was lifted: its slots are free and the placement without it is stored.
    void OnPickUp(Piece& piece);
    // A released piece: with a full match its slots are taken at once (nothing else may land there
    // while it flies in) and it is on its way (true); otherwise it goes home (false).
    bool OnDrop(Piece& piece);
    // A piece arrived on its matches. True when that completed the level.
    bool OnArrival(Piece& piece, const std::vector<HexPos>& cells);
    // Completion: play stops, the placement is stored and the next level unlocked. Returns the
    // seconds until the completion dialog opens.
    float OnComplete(int tiles);
    void SavePrefs();

    // The level's gift is due (levels 3, 7, 11, ... not yet received).
    bool GiftDue() const { return giftDue_; }
    // Adds 1 or 2 hints, then marks the gift received; 0 when no gift is due.
    int GiveGift(Random& random);

    TileRegion region;
    GameLevel level;
    int World() const { return world_; }
    int LevelNumber() const { return levelNumber_; }

  private:
    void CountMove();
    Preferences& prefs_;
    GameState& state_;
    LevelSource source_;
    int world_ = 1, levelNumber_ = 1;
    bool giftDue_ = false;
};

}  // namespace tf::jigsaw
