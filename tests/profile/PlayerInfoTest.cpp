/*
 * Checks the player profile, a typed layer over the preferences that adds defaults, clamping,
 * change events, unlock rules and leaderboard posting. Tests write raw values into the preferences
 * and read them through the profile, or set them through the profile and look at the stored keys.
 * Some values keep a cached copy that suppresses unchanged writes, so the order of reads, writes
 * and commits matters in those tests. Leaderboard tests replace scorePoster with a recorder, and
 * the date-based ones move the fixture's today member.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameState.h"
#include "profile/DataLock.h"
#include "profile/PlayerInfo.h"
#include "profile/ProfileTestSupport.h"

namespace tf {
namespace {

using namespace std::chrono;

class ProfileTest : public test::ProfileContextTest {
  protected:
    // Looked up on each call and created on the first one, so a test can prepare preferences or
    // the game mode before the profile exists.
    PlayerInfo& profile() { return PlayerInfo::Instance(); }
    // Leaves nothing pending, so a later write shows as a pending change.
    void Settle() { prefs().Commit(); }
};

TEST_F(ProfileTest, FreshInstallReadsDefaultsAndWritesNothing) {
    PlayerInfo& p = profile();
    EXPECT_EQ(p.Coin(), 0);
    EXPECT_EQ(p.PickupCoin(), 0);
    EXPECT_EQ(p.UserExp(), 1);
    EXPECT_EQ(p.UserLevel(), 1);
    EXPECT_TRUE(p.AudioOn());
    EXPECT_TRUE(p.MusicOn());
    EXPECT_EQ(p.CurrentTheme(), ThemeType::Default);
    EXPECT_EQ(p.CurrentBlock(), BlockType::Block2);
    for (int played : {p.ClassicPlayedBefore(), p.TimerPlayedBefore(), p.BombPlayedBefore(),
                       p.ColorPlayedBefore(), p.PlusPlayedBefore(), p.HexPlayedBefore(), p.PopPlayedBefore()})
        EXPECT_EQ(played, 0);
    EXPECT_FALSE(p.HasShownRatePopupToday());
    EXPECT_FALSE(p.HasShownDailyRewardPopupToday());
    EXPECT_FALSE(p.HasShownShareRewardPopupToday());
    for (ThemeType t : kAllThemeTypes) EXPECT_FALSE(p.GetThemeUnLocked(t)) << ThemeTypeName(t);
    for (BlockType b : kAllBlockTypes) EXPECT_FALSE(p.GetBlockUnLocked(b)) << BlockTypeName(b);
    // These counters are expected to be 0 on a fresh install, so one sum covers them together.
    EXPECT_EQ(p.PlayTimes() + p.Ratetimes() + p.HighScore() + p.SlideHighScore() + p.OperatorType() +
                  p.ShowLeaderBoardTimes() + p.HasSlideGuid(),
              0);
    // Reading a default must not store it; otherwise merely opening the profile would leave a
    // change waiting to be committed.
    EXPECT_FALSE(prefs().HasPendingWrites());
}

// A gain raises CoinUpdateEvent before the new balance is stored and CoinEvent after it. Spending
// raises only CoinEvent, and an unchanged balance raises neither.
TEST_F(ProfileTest, CoinGainSpendAndNoChangeRaiseTheirEvents) {
    PlayerInfo& p = profile();
    std::vector<std::string> events;
    // Records the stored balance at the moment of the event, which is what reveals the order:
    // "update 0->50 stored 0" means the write had not happened yet.
    p.CoinUpdateEvent.Subscribe([&](float from, float to) {
        events.push_back("update " + std::to_string(int(from)) + "->" + std::to_string(int(to)) + " stored " +
                         std::to_string(prefs().GetInt("UserCoin")));
    });
    p.CoinEvent.Subscribe([&] { events.push_back("coin " + std::to_string(prefs().GetInt("UserCoin"))); });

    p.Coin(p.Coin() + 50);
    EXPECT_EQ(events, (std::vector<std::string>{"update 0->50 stored 0", "coin 50"}));

    events.clear();
    p.Coin(p.Coin() - 80);  // callers test the balance; the profile does not
    // 50 - 80 gives -30, which is stored without a floor at zero and also mirrored in DataLock.
    EXPECT_EQ(events, std::vector<std::string>{"coin -30"});
    EXPECT_EQ(DataLock::Instance().getData("Coin"), -30);

    events.clear();
    // Commits the earlier coin writes first, so a pending write after the next call could only
    // come from that call.
    Settle();
    p.Coin(p.Coin() + 0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(prefs().HasPendingWrites());

    // The read before the write refreshes the balance a gain is measured against.
    prefs().SetInt("UserCoin", 100);
    // Coin() reads 100 into the cache, then 105 is set against it. Without that read the gain
    // would be measured from the older cached balance.
    p.Coin(p.Coin() + 5);
    EXPECT_EQ(events, (std::vector<std::string>{"update 100->105 stored 100", "coin 105"}));
}

// A preference key with the getter and setter that should use it, letting one loop test many
// members of the profile alike.
struct CachedValue {
    const char* key;
    std::function<int(PlayerInfo&)> get;
    std::function<void(PlayerInfo&, int)> set;
};

// Setting a value equal to the cached copy writes nothing. The cache is refreshed by reads as well
// as writes, so the same setter call may write or not depending on what was read before it.
TEST_F(ProfileTest, CachedValuesLandUnderTheirKeysAndSkipUnchangedWrites) {
    // The key PickupCoinclassic holds only if the profile is created while the game mode is
    // classic, since the mode's name is part of that key.
    const CachedValue values[] = {
        {"UserCoin", [](PlayerInfo& p) { return p.Coin(); }, [](PlayerInfo& p, int v) { p.Coin(v); }},
        {"EXPKEY", [](PlayerInfo& p) { return p.UserExp(); }, [](PlayerInfo& p, int v) { p.UserExp(v); }},
        {"PickupCoinclassic", [](PlayerInfo& p) { return p.PickupCoin(); },
         [](PlayerInfo& p, int v) { p.PickupCoin(v); }},
        {"PlayTimes", [](PlayerInfo& p) { return p.PlayTimes(); },
         [](PlayerInfo& p, int v) { p.PlayTimes(v); }},
        {"Ratetimes", [](PlayerInfo& p) { return p.Ratetimes(); },
         [](PlayerInfo& p, int v) { p.Ratetimes(v); }},
        {"HighScore", [](PlayerInfo& p) { return p.HighScore(); },
         [](PlayerInfo& p, int v) { p.HighScore(v); }},
        {"SlideHighScore", [](PlayerInfo& p) { return p.SlideHighScore(); },
         [](PlayerInfo& p, int v) { p.SlideHighScore(v); }},
        {"OperatorType", [](PlayerInfo& p) { return p.OperatorType(); },
         [](PlayerInfo& p, int v) { p.OperatorType(v); }},
    };
    PlayerInfo& p = profile();
    for (const auto& value : values) {
        SCOPED_TRACE(value.key);
        value.set(p, 2);
        EXPECT_EQ(prefs().GetInt(value.key), 2);
        EXPECT_EQ(value.get(p), 2);
        Settle();
        // The cache already holds 2, so this call must leave nothing pending after the commit
        // above.
        value.set(p, 2);
        EXPECT_FALSE(prefs().HasPendingWrites());
        value.set(p, 0);
        // The fallback of -1 tells a stored 0 apart from a missing key.
        EXPECT_EQ(prefs().GetInt(value.key, -1), 0);
        // A read refreshes the cache, so a value changed behind the profile's back is written over.
        prefs().SetInt(value.key, 9);
        // This read moves the cache from 0 to 9. Without it, setting 0 next would look unchanged
        // and the 9 would stay in the store.
        EXPECT_EQ(value.get(p), 9);
        value.set(p, 0);
        EXPECT_EQ(prefs().GetInt(value.key, -1), 0);
    }
}

// Uses the same table type as the cached values, but these members read the store on each get.
TEST_F(ProfileTest, UncachedFlagsLandUnderTheirKeys) {
    const CachedValue flags[] = {
        {"ShowLeaderBoardNewTimes", [](PlayerInfo& p) { return p.ShowLeaderBoardTimes(); },
         [](PlayerInfo& p, int v) { p.ShowLeaderBoardTimes(v); }},
        {"Classic_playedBefore", [](PlayerInfo& p) { return p.ClassicPlayedBefore(); },
         [](PlayerInfo& p, int v) { p.ClassicPlayedBefore(v); }},
        {"Timer_playedBefore", [](PlayerInfo& p) { return p.TimerPlayedBefore(); },
         [](PlayerInfo& p, int v) { p.TimerPlayedBefore(v); }},
        {"Bomb_playedbefore", [](PlayerInfo& p) { return p.BombPlayedBefore(); },
         [](PlayerInfo& p, int v) { p.BombPlayedBefore(v); }},
        {"Color_playedbefore", [](PlayerInfo& p) { return p.ColorPlayedBefore(); },
         [](PlayerInfo& p, int v) { p.ColorPlayedBefore(v); }},
        {"PlusPlayedBefore", [](PlayerInfo& p) { return p.PlusPlayedBefore(); },
         [](PlayerInfo& p, int v) { p.PlusPlayedBefore(v); }},
        {"HexPlayedBefore", [](PlayerInfo& p) { return p.HexPlayedBefore(); },
         [](PlayerInfo& p, int v) { p.HexPlayedBefore(v); }},
        {"PopPlayedBefore", [](PlayerInfo& p) { return p.PopPlayedBefore(); },
         [](PlayerInfo& p, int v) { p.PopPlayedBefore(v); }},
        {"HasSlideGuid", [](PlayerInfo& p) { return p.HasSlideGuid(); },
         [](PlayerInfo& p, int v) { p.HasSlideGuid(v); }},
    };
    PlayerInfo& p = profile();
    for (const auto& flag : flags) {
        SCOPED_TRACE(flag.key);
        // 3 rather than 1 shows that the number is stored as given and not reduced to a yes or no.
        flag.set(p, 3);
        EXPECT_EQ(prefs().GetInt(flag.key), 3);
        // No cache: a value changed behind the profile's back is what it reads.
        prefs().SetInt(flag.key, 1);
        EXPECT_EQ(flag.get(p), 1);
    }
}

// The key is built once, from the mode at the moment the profile is created. Changing the mode
// afterwards does not redirect the coins to another key.
TEST_F(ProfileTest, PickupCoinKeyIsBoundToTheModeAtCreation) {
    GameState::Get().gamePlayMode = GameMode::timer;
    // The order matters: this first use creates the profile while the mode is timer, and the
    // switch to bomb comes after it.
    PlayerInfo& p = profile();
    GameState::Get().gamePlayMode = GameMode::bomb;
    p.PickupCoin(p.PickupCoin() + 7);
    EXPECT_EQ(p.PickupCoinKey(), "PickupCointimer");
    EXPECT_EQ(prefs().GetInt("PickupCointimer"), 7);
    EXPECT_FALSE(prefs().HasKey("PickupCoinbomb"));
    EXPECT_EQ(DataLock::Instance().getData("PickupCointimer"), 7);
}

// The level is experience / 10000 + 1 in integer division: 39999 gives 3 + 1 = 4 and 40000 gives 4
// + 1 = 5. Modes unlock at a level, so one point of experience can make the difference.
TEST_F(ProfileTest, LevelAndModeUnlocksFollowExperience) {
    const std::pair<int, int> expToLevel[] = {{1, 1},     {9999, 1},  {10000, 2},
                                              {39999, 4}, {40000, 5}, {790000, 80}};
    PlayerInfo& p = profile();
    for (auto [exp, level] : expToLevel) {
        p.UserExp(exp);
        EXPECT_EQ(p.UserLevel(), level) << exp;
        EXPECT_EQ(DataLock::Instance().getData("EXPKEY"), exp);
    }
    p.UserExp(39999);
    // 39999 is level 4, one short of the level 5 at which plus opens. Timer stays locked even at
    // level 5.
    EXPECT_FALSE(p.IsUnlockModel(GameMode::plus));
    p.UserExp(40000);
    EXPECT_TRUE(p.IsUnlockModel(GameMode::plus));
    EXPECT_FALSE(p.IsUnlockModel(GameMode::timer));
    p.UserExp(789999);
    EXPECT_FALSE(p.IsUnlockModel(GameMode::color));
    // Written past the profile to show that the unlock check reads the stored experience, not the
    // 789999 set before. 790000 is level 80, where color opens.
    prefs().SetInt("EXPKEY", 790000);
    EXPECT_TRUE(p.IsUnlockModel(GameMode::color));
}

// Timer and bomb count double, so 500 points give 1000. Hexa, jigsaw and slide give no experience.
TEST_F(ProfileTest, ExperiencePerScoreDependsOnTheMode) {
    const std::pair<GameMode, int> expFor500[] = {
        {GameMode::classic, 500}, {GameMode::plus, 500},   {GameMode::pop, 500},   {GameMode::color, 500},
        {GameMode::tetris, 500},  {GameMode::timer, 1000}, {GameMode::bomb, 1000}, {GameMode::hexa, 0},
        {GameMode::jigsaw, 0},    {GameMode::slide, 0}};
    for (auto [mode, exp] : expFor500) EXPECT_EQ(PlayerInfo::GetExpByScore(mode, 500), exp) << ModeName(mode);
    // Doubling 2000000000 would be 4000000000, beyond int, so the result stops at the largest int
    // instead of wrapping to a negative number.
    EXPECT_EQ(PlayerInfo::GetExpByScore(GameMode::timer, 2000000000), 2147483647);
}

// A once-a-day marker: the key its date is stored under, and the getter and setter that present
// that date as a bool.
struct Marker {
    const char* key;
    std::function<bool(PlayerInfo&)> get;
    std::function<void(PlayerInfo&, bool)> set;
};

// The store holds a date, and the marker reads true while that date is today or later. It needs no
// reset, because it turns false by itself when today passes the stored date.
TEST_F(ProfileTest, OnceADayMarkersReadTrueUntilTheDateMovesOn) {
    const Marker markers[] = {
        {"hasShownRatePopupToday", [](PlayerInfo& p) { return p.HasShownRatePopupToday(); },
         [](PlayerInfo& p, bool v) { p.HasShownRatePopupToday(v); }},
        {"lastShownDailyRewardPopupDate", [](PlayerInfo& p) { return p.HasShownDailyRewardPopupToday(); },
         [](PlayerInfo& p, bool v) { p.HasShownDailyRewardPopupToday(v); }},
        {"lastShownShareRewardPopupDate", [](PlayerInfo& p) { return p.HasShownShareRewardPopupToday(); },
         [](PlayerInfo& p, bool v) { p.HasShownShareRewardPopupToday(v); }},
    };
    // Today is 2024-05-17 here. The 18th reads true because a later date still counts as shown,
    // while text that is not a date reads false.
    const std::pair<const char*, bool> stored[] = {
        {"2024-05-17", true},  {"2024-05-16", false}, {"2024-05-18", true}, {"0001-01-01", false},
        {"not a date", false}, {"", false},           {"05/17/2024", false}};
    PlayerInfo& p = profile();
    for (const auto& marker : markers) {
        SCOPED_TRACE(marker.key);
        for (auto [text, shown] : stored) {
            prefs().SetString(marker.key, text);
            EXPECT_EQ(marker.get(p), shown) << '"' << text << '"';
            // Reading leaves the stored text as it was, even when it could not be parsed.
            EXPECT_EQ(prefs().GetString(marker.key), text);
        }
        // An integer is not accepted as a date, even when its digits look like one.
        prefs().SetInt(marker.key, 20240517);
        EXPECT_FALSE(marker.get(p));

        prefs().DeleteKey(marker.key);
        // Setting false on a missing key must not create the key.
        marker.set(p, false);
        EXPECT_FALSE(prefs().HasKey(marker.key));
        marker.set(p, true);
        EXPECT_TRUE(marker.get(p));
        today = Date{year(2024), May, day(18)};
        EXPECT_FALSE(marker.get(p));
        // The stored date is now the 17th, a day ahead of today, so the marker still reads true
        // and a clock set back does not bring the popup up again.
        today = Date{year(2024), May, day(16)};  // clock set back after writing
        EXPECT_TRUE(marker.get(p));
        // Restores the date for the next marker in the loop, whose table assumes the 17th.
        today = Date{year(2024), May, day(17)};
    }
}

// A switch is on when the stored number is above zero, so 5 reads as on and -1 as off. Writing
// stores just 1 or 0.
TEST_F(ProfileTest, SoundSwitchesReadPositiveAsOn) {
    PlayerInfo& p = profile();
    p.AudioOn(false);
    EXPECT_EQ(prefs().GetInt("AudioOn", -1), 0);
    EXPECT_FALSE(p.AudioOn());
    p.MusicOn(true);
    EXPECT_EQ(prefs().GetInt("MusicOn"), 1);
    for (auto [stored, on] : {std::pair{5, true}, {1, true}, {0, false}, {-1, false}}) {
        prefs().SetInt("MusicOn", stored);
        EXPECT_EQ(p.MusicOn(), on) << stored;
    }
    // Text under an integer key falls back to the default, which is on, although AudioOn was
    // switched off earlier in this test.
    prefs().SetString("AudioOn", "yes");
    EXPECT_TRUE(p.AudioOn());
}

// Letter case is ignored but spaces are not trimmed, so "Black " is an unknown name and reads as
// the default theme.
TEST_F(ProfileTest, ThemeAndSkinNamesParseIgnoringCaseAndUnknownNamesReadAsDefault) {
    PlayerInfo& p = profile();
    const std::pair<const char*, ThemeType> themes[] = {{"black", ThemeType::Black},
                                                        {"PURPLE", ThemeType::Purple},
                                                        {"Neon", ThemeType::Default},
                                                        {"", ThemeType::Default},
                                                        {"Black ", ThemeType::Default}};
    for (auto [text, theme] : themes) {
        prefs().SetString("CurrentTheme", text);
        EXPECT_EQ(p.CurrentTheme(), theme) << '"' << text << '"';
    }
    // An unknown skin name falls back to Block2, not to the skin that is called Default; the two
    // must not be confused.
    const std::pair<const char*, BlockType> blocks[] = {
        {"default", BlockType::Default}, {"BLOCK2", BlockType::Block2}, {"Block3", BlockType::Block2}};
    for (auto [text, block] : blocks) {
        prefs().SetString("CurrentBlock", text);
        EXPECT_EQ(p.CurrentBlock(), block) << '"' << text << '"';
    }
    // A number is not taken as an enum value: it has the wrong type for a name and reads as the
    // default theme.
    prefs().SetInt("CurrentTheme", 1);
    EXPECT_EQ(p.CurrentTheme(), ThemeType::Default);
}

// Unlike the coin balance, a selection raises its event even when it repeats the current value, so
// listeners must cope with being told twice.
TEST_F(ProfileTest, SelectingAThemeOrSkinStoresItsNameAndAlwaysNotifies) {
    PlayerInfo& p = profile();
    int themeChanges = 0, blockChanges = 0;
    p.onThemeChanged.Subscribe([&] { ++themeChanges; });
    p.onBlockChanged.Subscribe([&] { ++blockChanges; });
    p.CurrentTheme(ThemeType::Gray);
    // Repeats the same theme on purpose; the expected count of 2 includes this call.
    p.CurrentTheme(ThemeType::Gray);
    EXPECT_EQ(prefs().GetString("CurrentTheme"), "Gray");
    EXPECT_EQ(themeChanges, 2);
    p.CurrentBlock(BlockType::Default);
    EXPECT_EQ(prefs().GetString("CurrentBlock"), "Default");
    EXPECT_EQ(p.CurrentBlock(), BlockType::Default);
    EXPECT_EQ(blockChanges, 1);

    // Unlocks are stored as 1 under a prefix and the type's name, as in themeStar and
    // BlockDefault.
    p.SetThemeUnLocked(ThemeType::Star);
    p.SetBlockUnLocked(BlockType::Default);
    EXPECT_EQ(prefs().GetInt("themeStar"), 1);
    EXPECT_EQ(prefs().GetInt("BlockDefault"), 1);
    // Goes through the whole list so that unlocking Star is seen not to unlock another theme.
    for (ThemeType t : kAllThemeTypes)
        EXPECT_EQ(p.GetThemeUnLocked(t), t == ThemeType::Star) << ThemeTypeName(t);
    EXPECT_FALSE(p.GetBlockUnLocked(BlockType::Block2));
}

TEST_F(ProfileTest, MalformedStoredNumbersReadAsDefaultAndAreKept) {
    prefs().SetString("UserCoin", "lots");
    prefs().SetFloat("EXPKEY", 2.5f);
    // The bad values are in place before the profile is created, so its start-up must cope with
    // them as well as its getters.
    PlayerInfo& p = profile();
    EXPECT_EQ(p.Coin(), 0);
    EXPECT_EQ(p.UserExp(), 1);
    EXPECT_EQ(prefs().GetString("UserCoin"), "lots");
}

// A hostile or damaged store may hold any int; a count read from it stays where adding to it is safe.
TEST_F(ProfileTest, StoredCountsAreClampedSoAddingToThemCannotOverflow) {
    // The limits are stored directly, since the setters would not normally be handed such values.
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* key;
        std::function<int(PlayerInfo&)> read;
    };
    const Case cases[] = {
        {"UserCoin", [](PlayerInfo& p) { return p.Coin(); }},
        {"EXPKEY", [](PlayerInfo& p) { return p.UserExp(); }},
        {"PlayTimes", [](PlayerInfo& p) { return p.PlayTimes(); }},
        {"Ratetimes", [](PlayerInfo& p) { return p.Ratetimes(); }},
        {"HighScore", [](PlayerInfo& p) { return p.HighScore(); }},
        {"SlideHighScore", [](PlayerInfo& p) { return p.SlideHighScore(); }},
        {"ShowLeaderBoardNewTimes", [](PlayerInfo& p) { return p.ShowLeaderBoardTimes(); }},
    };
    PlayerInfo& p = profile();
    for (const Case& c : cases) {
        // The upper two must come down and the lower two must come up to at least 0. kMax - 5
        // checks that values close to the limit are lowered too, not just the limit itself.
        for (int stored : {kMax, kMax - 5, kMin, -1}) {
            prefs().SetInt(c.key, stored);
            int read = c.read(p);
            EXPECT_GE(read, 0) << c.key << " = " << stored;
            // Leaves a million of headroom, so adding a gain of up to that size to a value just
            // read stays within int.
            EXPECT_LE(read, kMax - 1'000'000) << c.key << " = " << stored;
        }
        prefs().SetInt(c.key, 1234);
        EXPECT_EQ(c.read(p), 1234) << c.key << ": a sound value is read as it is";
    }
    // Tested apart from the table because this key depends on the mode and has to be asked of the
    // profile.
    prefs().SetInt(p.PickupCoinKey(), kMax);
    EXPECT_LE(p.PickupCoin(), kMax - 1'000'000);
    prefs().SetInt("UserCoin", kMax);
    // The read lowers the balance to at most kMax - 1'000'000 before 20 is added. Adding to the
    // raw kMax would overflow, which is undefined for a signed int.
    p.Coin(p.Coin() + 20);
    EXPECT_GT(prefs().GetInt("UserCoin"), 0);
    EXPECT_EQ(p.UserLevel(), p.UserExp() / 10000 + 1);
}

// Puts a recorder in place of score posting, so tests compare the (board id, score) pairs in the
// order they were sent.
class ProfileLeaderboardTest : public ProfileTest {
  protected:
    ProfileLeaderboardTest() {
        // The lambda writes into this fixture's posted list. Calling profile() here also creates
        // the profile before the test body starts.
        profile().scorePoster = [this](const std::string& id, int score) { posted.emplace_back(id, score); };
    }
    // Takes ids from the table in use, so tests compare boards without repeating the configured
    // ids.
    const std::string& Id(GameMode mode) { return profile().Leaderboards().IdOf(mode); }
    std::vector<std::pair<std::string, int>> posted;
};

// Eight modes have a board of their own; tetris shares the one of plus, and jigsaw the one of pop.
TEST_F(ProfileLeaderboardTest, EightConfiguredBoardsSharedAsTheModesSay) {
    const GameMode own[] = {GameMode::classic, GameMode::plus, GameMode::timer, GameMode::bomb,
                            GameMode::color,   GameMode::hexa, GameMode::slide, GameMode::pop};
    std::vector<std::string> ids;
    for (GameMode m : own) {
        EXPECT_FALSE(Id(m).empty()) << ModeName(m);
        // Counts the ids collected so far before adding this one, so a repeated id is reported at
        // the second mode that uses it.
        EXPECT_EQ(std::count(ids.begin(), ids.end(), Id(m)), 0) << ModeName(m);
        ids.push_back(Id(m));
    }
    EXPECT_EQ(Id(GameMode::tetris), Id(GameMode::plus));
    EXPECT_EQ(Id(GameMode::jigsaw), Id(GameMode::pop));
    // A mode given only by its number, 7, must resolve to the pop board as well.
    EXPECT_EQ(Id(static_cast<GameMode>(7)), Id(GameMode::pop));
}

// 10 is the lowest score that is sent, so 9 and -50 leave the list empty. Tetris and plus share a
// board, which is why the 1200 is expected under the id of plus.
TEST_F(ProfileLeaderboardTest, ScoresBelowTenAreDropped) {
    PlayerInfo& p = profile();
    p.SubmitScoreToLeadBoard(GameMode::classic, 9);
    p.SubmitScoreToLeadBoard(GameMode::classic, -50);
    EXPECT_TRUE(posted.empty());
    p.SubmitScoreToLeadBoard(GameMode::classic, 10);
    p.SubmitScoreToLeadBoard(GameMode::tetris, 1200);
    p.SubmitScoreToLeadBoard(GameMode::hexa, 300);
    EXPECT_EQ(posted,
              (std::vector<std::pair<std::string, int>>{
                  {Id(GameMode::classic), 10}, {Id(GameMode::plus), 1200}, {Id(GameMode::hexa), 300}}));
}

// Waiting scores are stored in the preferences under the board id itself. The check goes through
// the modes in a fixed order and sends those that reach the minimum of 10.
TEST_F(ProfileLeaderboardTest, SignInSendsPendingScoresInModeOrder) {
    PlayerInfo& p = profile();
    // Like the leaderboard service once signed in: a sent score stops waiting.
    p.scorePoster = [this](const std::string& id, int score) {
        posted.emplace_back(id, score);
        // Clearing the score matters for shared boards: tetris uses the id of plus, so a score
        // left there could be found and sent again for the second mode.
        prefs().SetInt(id, 0);
    };
    // The scores are stored in a different order from the expected one, so the result cannot
    // simply follow the order of writing. The 5 for pop is below 10 and must be missing from the
    // list.
    prefs().SetInt(Id(GameMode::slide), 11);
    prefs().SetInt(Id(GameMode::hexa), 40);
    prefs().SetInt(Id(GameMode::pop), 5);
    prefs().SetInt(Id(GameMode::plus), 300);
    prefs().SetInt(Id(GameMode::timer), 20);
    prefs().SetInt(Id(GameMode::classic), 500);
    p.CheckAndSubmitScoreToLeadBoard();
    EXPECT_EQ(posted, (std::vector<std::pair<std::string, int>>{{Id(GameMode::classic), 500},
                                                                {Id(GameMode::plus), 300},
                                                                {Id(GameMode::timer), 20},
                                                                {Id(GameMode::hexa), 40},
                                                                {Id(GameMode::slide), 11}}));
}

TEST_F(ProfileLeaderboardTest, WithoutTheSettingsFileNothingIsPosted) {
    // A second context that is never given data roots, so its leaderboard table has no file to
    // load. It has to stay alive while p is used.
    auto bare = std::make_unique<Context>();
    PlayerInfo& p = PlayerInfo::Instance();
    // Makes sure Instance() now answers from the new context. With the fixture's profile the test
    // would run against a loaded table. ASSERT stops the test here, as the rest would prove
    // nothing.
    ASSERT_NE(&p, &ctx->Get<PlayerInfo>());
    p.scorePoster = [this](const std::string& id, int score) { posted.emplace_back(id, score); };
    p.SubmitScoreToLeadBoard(GameMode::classic, 500);
    p.CheckAndSubmitScoreToLeadBoard();
    EXPECT_TRUE(posted.empty());
    // A bad member costs only itself: the number 7 for plus gives an empty id while classic keeps
    // "a". Text that does not parse gives empty ids.
    EXPECT_EQ(LeaderboardTable::FromJson(R"({"classic":"a","plus":7})").IdOf(GameMode::classic), "a");
    EXPECT_EQ(LeaderboardTable::FromJson(R"({"classic":"a","plus":7})").IdOf(GameMode::plus), "");
    EXPECT_EQ(LeaderboardTable::FromJson("{").IdOf(GameMode::classic), "");
}

}  // namespace
}  // namespace tf
