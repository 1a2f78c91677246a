#include "app/GameSetup.h"

#include <spdlog/spdlog.h>

#include <memory>

#include "app/EngineTestScene.h"
#include "app/Options.h"
#include "app/ShareCard.h"
#include "core/GameModule.h"
#include "engine/Context.h"
#include "falling/FallingModule.h"
#include "grid/GridModule.h"
#include "hex/HexModule.h"
#include "jigsaw/JigsawModule.h"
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
#include "ui/Toast.h"
#include "ui/UIManager.h"

namespace tf {

void InstallGame(Context& ctx, const Options& options) {
    RegisterGameArt(ctx.sprites);

    auto table = ctx.resources.LoadText("text/localization", {".csv"});
    if (!table) spdlog::error("the text table is missing: every text shows its key");
    auto& loc = ctx.Emplace<LocalizationManager>(table.value_or(""));
    loc.Enable(options.lang.empty() ? SystemLocale() : options.lang);

    // The host's configuration and the leaderboards reach the profile through the bridge.
    DataConfigManager::Instance().configSource = [] {
        return OrvaneSdkManager::Instance().GetAllDataConfig();
    };
    PlayerInfo::Instance().scorePoster = [](const std::string& id, int score) {
        SocialManager::Instance().PostScoreToLeaderboard(id, score);
    };
    // Scores kept while signed out go out once sign-in succeeds.
    SocialManager::Instance().submitKeptScores = [] {
        PlayerInfo::Instance().CheckAndSubmitScoreToLeadBoard();
    };
    ctx.Get<AudioManager>();
    // The player hears once that progress is only kept in memory; the store keeps retrying.
    ctx.prefs().onSaveProblem = [] {
        Toast::Show(LocalizationManager::Instance().GetTextByKey("ui.notice.notsaved"), 5.0f);
    };

    RegisterEngineTestScene(ctx);
    RegisterShell(ctx);
    RegisterProgress(ctx);
    // Shared texts carry the channel's rating link; a window puts them on the clipboard.
    ShareManager::Instance().ratingLink = [] { return DataConfigManager::Instance().RatGames(); };
    if (!options.headless) ShareManager::Instance().host = DesktopShare;

    // The mode list's badge: an achievement reward waits to be claimed.
    ctx.Get<ShellHooks>().achievementRewardWaiting = [] {
        return AchievementsManager::Instance().HasReward();
    };
    // The settings' achievements row asks the platform for its screen; this platform has none, so
    // our own list opens, as from the mode list, rather than a button that does nothing.
    ctx.Get<ShellHooks>().showAchievementsUI = [] {
        SocialManager::Instance().ShowAchievementsUI();
        if (UIManager* ui = UIManager::Find()) ui->PushPopup(UIScreens::AchievementsPopup);
    };

    // The games: one line each.
    ctx.Get<GameModules>().Add(std::make_unique<GridModule>()).Register(ctx);
    ctx.Get<GameModules>().Add(std::make_unique<HexModule>()).Register(ctx);
    ctx.Get<GameModules>().Add(std::make_unique<PopModule>()).Register(ctx);
    ctx.Get<GameModules>().Add(std::make_unique<SlideModule>()).Register(ctx);
    ctx.Get<GameModules>().Add(std::make_unique<JigsawModule>()).Register(ctx);
    ctx.Get<GameModules>().Add(std::make_unique<FallingModule>()).Register(ctx);
}

const char* StartScene(const Options& options) {
    if (!options.scene.empty()) return options.scene.c_str();
    return "Loading";
}

}  // namespace tf
