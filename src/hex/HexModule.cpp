/*
 * Hooks the hex game into the shell. Registration supplies its sprites and two layout builders,
 * and the lifecycle calls are passed on to the live GameHexPlay and to GameDataManager. Progress
 * lives in those objects and in the stored preferences, so the module keeps no state of its own.
 * The GameHexPlay instance may not exist yet, so code that works on the instance tests it for null
 * first.
 */
#include "hex/HexModule.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "core/GameDataManager.h"
#include "engine/Context.h"
#include "hex/GameHexPlay.h"
#include "hex/HexArt.h"
#include "hex/HexBoardLayout.h"
#include "hex/HexBoardNodes.h"
#include "present/AudioManager.h"
#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

void ResetHexTray() {
    if (GameHexPlay* game = GameHexPlay::Instance())
        game->Tray().ResetGame();
    else
        spdlog::info("hexa: no hex screen yet, so no tray to reset");
}

}  // namespace

void HexModule::Register(Context& ctx) {
    HexArt::Register(ctx.sprites);
    // Only the value 1 changes the fill mode; a missing key or another number leaves the
    // component's own default in place.
    ctx.layouts.Register("GameHexPlay", [](Node& n, const nlohmann::json& desc) {
        auto* game = n.AddComponent<GameHexPlay>();
        if (desc.value("upcomingBlockFillMode", 0) == 1)
            game->upcomingBlockFillMode = UpcomingBlockFillMode::AddNewOnAnyUse;
    });
    ctx.layouts.Register("HexBoardCells", [](Node& n, const nlohmann::json& desc) {
        // The board, sprite and colour keys are optional, so an empty description still builds the
        // default board.
        HexBoardLayout layout = HexBoardLayout::Load(
            Context::Current().resources, desc.value("board", std::string(HexBoardLayout::kResource)));
        HexBoardNodes::Build(n, layout, desc.value("sprite", std::string(HexArt::kEmpty)),
                             Color::Hex(desc.value("color", std::string("#D9DEE8"))));
    });
}

void HexModule::Open(GameMode) {
    AudioManager::Instance().PlayMusic(AudioType::BgMusic7, true, 0.5f);
    UIManager* ui = UIManager::Find();
    // A screen that cannot be built keeps the player on the mode list (its path is logged).
    if (!ui || !ui->Get(UIScreens::GamePlayHexUI)) return;
    // Reached only once the screen is known to exist, so a failed open neither looks for a last
    // status nor raises the play count.
    GameDataManager::Instance().CheckForLastStatus();
    ui->PushScreen(UIScreens::GamePlayHexUI);
    auto& profile = PlayerInfo::Instance();
    profile.HexPlayedBefore(profile.HexPlayedBefore() + 1);
}

void HexModule::Restart(GameMode) {
    ResetHexTray();
    if (UIManager* ui = UIManager::Find()) ui->PushScreen(UIScreens::GamePlayHexUI);
    GameDataManager::Instance().ResetGameData();
}

void HexModule::ResetForHome(GameMode) {
    GameDataManager::Instance().ResetGameData();
    ResetHexTray();
}

bool HexModule::Revive(GameMode, OverReasonType) {
    GameHexPlay* game = GameHexPlay::Instance();
    if (!game) {
        spdlog::warn("revive: no hex board to restore");
        return false;
    }
    game->Revive();
    return true;
}

int HexModule::Score(GameMode) const {
    return GameHexPlay::Score();
}

int HexModule::BestScore(GameMode) const {
    // Without a live screen the score comes from the preferences, 0 when none was stored, so
    // callers can ask before the game has ever been opened.
    if (GameHexPlay::Instance()) return GameHexPlay::BestScore();
    return Context::Current().prefs().GetInt("bestscore_hexa", 0);
}

bool HexModule::HasGame(GameMode) const {
    return GameHexPlay::Instance() != nullptr;
}

void HexModule::Save(GameMode mode) {
    GameDataManager::Instance().StoreDocument(mode, BestScore(mode));
}

}  // namespace tf
