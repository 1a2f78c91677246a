/*
 * Plays one stored game through the real game and aborts when something the player should keep is
 * lost. The stored values go into the preferences of a fresh Context before any scene loads, so
 * the game meets them as it opens. The mode is then opened, played, paused and saved, and the
 * stored texts, best score and coins are checked against the game in memory and the values noted
 * earlier.
 */
#include "support/StoredGame.h"

#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>

#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "core/GameModule.h"
#include "engine/Context.h"
#include "grid/SelectBrixelModelPopup.h"
#include "profile/PlayerInfo.h"
#include "support/FuzzSupport.h"
#include "ui/UIManager.h"

namespace tf::fuzz {

namespace {

void SeenEveryTutorial(PlayerInfo& profile) {
    profile.ClassicPlayedBefore(1);
    profile.TimerPlayedBefore(1);
    profile.BombPlayedBefore(1);
    profile.ColorPlayedBefore(1);
    profile.PlusPlayedBefore(1);
    profile.HexPlayedBefore(1);
    profile.PopPlayedBefore(1);
    // Nor do the rate offer and the daily reward stand between the mode list and the game.
    Context::Current().prefs().SetInt("HasReviewedApp", 1);
    profile.HasShownDailyRewardPopupToday(true);
}

// A stored document must be one the game itself can read back to the same document.
void CheckDocument(const std::string& text, const std::string& what) {
    if (text.empty()) return;
    pugi::xml_document doc;
    Check(GameDataManager::ParseDocument(text, doc, what),
          what + " was stored unreadable: " + text.substr(0, 200));
    std::string once = GameDataManager::Serialize(doc);
    pugi::xml_document again;
    Check(GameDataManager::ParseDocument(once, again, what),
          what + " does not reparse: " + once.substr(0, 200));
    // Compares the second serialization with the first, not with the stored text, so a mere
    // difference in layout between that text and the output of Serialize passes here.
    Check(GameDataManager::Serialize(again) == once, what + " changed over a round trip");
}

}  // namespace

void PlayStoredDocument(GameMode mode, const std::string& input, int frames) {
    // Without a separator the whole input is the document and lastMove stays empty; a second
    // separator stays inside lastMove.
    auto parts = Split(input, "\n==\n", 2);
    StoredGame game;
    game.mode = mode;
    game.document = parts[0];
    game.lastMove = parts[1];
    PlayStoredGame(game, frames);
}

GameMode PickMode(unsigned char byte, std::initializer_list<GameMode> modes) {
    // Byte 7 with five modes gives 7 % 5 = 2, the third one. The list must not be empty, or the
    // modulo divides by zero.
    return *(modes.begin() + byte % modes.size());
}

void PlayStoredGame(const StoredGame& game, int frames) {
    // The Context has to exist before SeenEveryTutorial runs, which writes through
    // Context::Current().
    auto ctx = GameContext();
    Preferences& prefs = ctx->prefs();
    auto& profile = PlayerInfo::Instance();
    SeenEveryTutorial(profile);
    const std::string docKey = GameDataManager::GameDataKey(game.mode);
    const std::string moveKey = GameDataManager::LastMoveDataKey(game.mode);
    if (!game.document.empty()) prefs.SetString(docKey, game.document);
    if (!game.lastMove.empty()) prefs.SetString(moveKey, game.lastMove);
    if (game.mode == GameMode::classic || game.mode == GameMode::color)
        prefs.SetString(GameDataManager::kBrixelModeKey, ModeName(game.mode));
    // Written after the document and snapshot, so an entry here with the same key replaces them.
    for (auto& [key, value] : game.texts) prefs.SetString(key, value);
    for (auto& [key, value] : game.numbers) prefs.SetInt(key, value);

    Check(OpenModeList(*ctx), "the mode list never opened");
    GameModule* module = Modules().For(game.mode);
    Check(module != nullptr, std::string("no game serves ") + ModeName(game.mode));
    // Both baselines are read once the mode list is up, so they hold what the game made of the
    // fuzzed values, not the raw input. A best score of 500 here must be at least 500 after the
    // save.
    const int bestBefore = module->BestScore(game.mode);
    const int coinsBefore = profile.Coin();

    GameController::GamePlayMode(game.mode);
    module->Open(game.mode);
    UIManager* ui = UIManager::Find();
    Frames(*ctx, 2);
    // Classic asks for its board style first.
    if (auto* select = ui ? ui->Existing<SelectBrixelModelPopup>(UIScreens::SelectBrixelModelPopup) : nullptr;
        select && select->isShow)
        select->OnClassic();
    Frames(*ctx, frames);
    // Bad stored data falls back to a playable game; it never leaves the player on the mode list.
    BaseUI* shown = ui ? ui->CurrentScreen() : nullptr;
    // The message is built even when the check passes, so it needs its own test for a null screen.
    Check(
        shown && shown->ID == module->GameScreen(game.mode),
        std::string("the game screen did not open; showing ") + (shown ? ScreenName(shown->ID) : "nothing"));
    module->Pause(game.mode, true);
    module->Save(game.mode);
    Frames(*ctx, 1);

    if (std::getenv("TENFOLD_FUZZ_LOG"))
        std::fprintf(stderr, "stored %s: %s\n", docKey.c_str(), prefs.GetString(docKey).c_str());
    CheckDocument(prefs.GetString(docKey), docKey);
    // What was stored is the game in memory: a resume would rebuild this very board and tray.
    if (prefs.HasKey(docKey) && !prefs.GetString(docKey).empty())
        Check(prefs.GetString(docKey) == GameDataManager::Instance().SerializeDocument(),
              docKey + " differs from the game in memory");
    CheckDocument(prefs.GetString(moveKey), moveKey);
    Check(module->BestScore(game.mode) >= bestBefore, "the best score dropped");
    Check(profile.Coin() >= coinsBefore, "coins were lost");
}

}  // namespace tf::fuzz
