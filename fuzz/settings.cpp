// The shipped settings files, replaced by fuzzed ones: links, leaderboards, achievements and the
// more-games list (parts of the input, in that order). Every question the game asks of them must be
// answered, with defaults where a file is unusable.
#include "core/GameMode.h"
#include "engine/Context.h"
#include "profile/DataConfigManager.h"
#include "profile/LeaderboardTable.h"
#include "progress/AchievementsManager.h"
#include "progress/AchievementsType.h"
#include "shell/MoreGamesPopup.h"
#include "support/FuzzSupport.h"
#include "support/ScratchData.h"

using namespace tf;

namespace {

constexpr GameMode kModes[] = {GameMode::classic, GameMode::plus,  GameMode::timer, GameMode::bomb,
                               GameMode::pop,     GameMode::color, GameMode::hexa,  GameMode::jigsaw,
                               GameMode::slide,   GameMode::tetris};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    static fuzz::ScratchData scratch;
    auto parts = fuzz::Split(fuzz::Text(data, size), "\n==\n", 4);
    const char* files[] = {"config/links.json", "config/leaderboards.json",
                           AchievementsManager::kConfigResource, "config/moregames.json"};
    for (int i = 0; i < 4; ++i) scratch.Write(files[i], parts[i]);

    Context ctx;
    ctx.resources.SetRoots(scratch.Roots());
    auto& config = DataConfigManager::Instance();
    (void)config.MoreGames();
    (void)config.RatGames();
    (void)config.PrivacyUrl();

    auto table = LeaderboardTable::Load(ctx.resources);
    auto fromText = LeaderboardTable::FromJson(parts[1]);
    for (GameMode mode : kModes)
        fuzz::Check(table.IdOf(mode) == fromText.IdOf(mode), "the two leaderboard reads differ");

    AchievementsManager achievements(ctx);
    for (AchievementsType type : AchievementsManager::AchievementsOrder()) {
        (void)achievements.PlatformId(type);
        fuzz::Check(achievements.RateValue(type) >= 0 && achievements.RateValue(type) <= 100,
                    "an achievement's progress left 0-100");
    }
    (void)MoreGamesPopup::Load(parts[3]);
    return 0;
}
