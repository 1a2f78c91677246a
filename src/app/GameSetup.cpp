#include "app/GameSetup.h"

#include <spdlog/spdlog.h>

#include "app/EngineTestScene.h"
#include "app/Options.h"
#include "app/ShareCard.h"
#include "core/GameModule.h"
#include "engine/Context.h"
#include "grid/GridModule.h"
#include "pop/PopModule.h"
#include "present/AudioManager.h"
#include "present/GameArt.h"
#include "present/LocalizationManager.h"
#include "present/SystemLocale.h"
#include "profile/DataConfigManager.h"
#include "profile/PlayerInfo.h"
#include "progress/AchievementsManager.h"
#include "progress/ProgressSetup.h"
#include "services/OrvaneSdkManager.h"
#include "services/ShareManager.h"
#include "services/SocialManager.h"
#include "shell/ShellHooks.h"
#include "shell/ShellSetup.h"
#include "slide/SlideModule.h"

namespace tf {

void InstallGame(Context& ctx, const Options& options) {
    RegisterGameArt(ctx.sprites);

    auto table = ctx.resources.LoadText("text/localization", {".csv"});
    if (!table) spdlog::error("the text table is missing: every text shows its key");
    auto& loc = ctx.Emplace<LocalizationManager>(table.value_or(""));
    loc.Enable(options.lang.empty() ? SystemLocale() : options.lang);

    // The host's configuration and the leaderboards reach the profile through the bridge.
    DataConfigManager::Instance().configSource = [] { return OrvaneSdkManager::Instance().GetAllDataConfig(); };
    PlayerInfo::Instance().scorePoster = [](const std::string& id, int score) {
        SocialManager::Instance().PostScoreToLeaderboard(id, score);
    };
    // Scores kept while signed out go out once sign-in succeeds.
    SocialManager::Instance().submitKeptScores = [] { PlayerInfo::Instance().CheckAndSubmitScoreToLeadBoard(); };
    ctx.Get<AudioManager>();

    RegisterEngineTestScene(ctx);
    RegisterShell(ctx);
    RegisterProgress(ctx);
    // Shared texts carry the channel's rating link; a window puts them on the clipboard.
    ShareManager::Instance().ratingLink = [] { return DataConfigManager::Instance().RatGames(); };
    if (!options.headless) ShareManager::Instance().host = DesktopShare;

    // The mode list's badge: an achievement reward waits to be claimed.
    ctx.Get<ShellHooks>().achievementRewardWaiting = [] { return AchievementsManager::Instance().HasReward(); };

    // The games: one line each.
    ctx.Get<GameModules>().Add(std::make_unique<GridModule>()).Register(ctx);
    ctx.Get<GameModules>().Add(std::make_unique<PopModule>()).Register(ctx);
    ctx.Get<GameModules>().Add(std::make_unique<SlideModule>()).Register(ctx);
}

const char* StartScene(const Options& options) {
    if (!options.scene.empty()) return options.scene.c_str();
    return "Loading";
}

}  // namespace tf
