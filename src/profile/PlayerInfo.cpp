/*
 * Holds the player's profile on top of the preferences: coins, experience, daily markers,
 * switches, themes, block skins and leaderboard posting. Coins, pick-up coins and experience go
 * through LoadGuarded and StoreGuarded, which keep a cache, a DataLock entry and the preference in
 * step. Reads reload from the preferences, while these setters compare with the cache and skip
 * unchanged values. Events tell listeners about coin, theme and block changes.
 */
#include "profile/PlayerInfo.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>

#include "core/GameState.h"
#include "engine/Context.h"
#include "profile/Calendar.h"
#include "profile/DataLock.h"
#include "profile/DateText.h"
#include "profile/StoredRead.h"

namespace tf {

namespace {

// The balance has two names: "UserCoin" in the preferences and "Coin" in the DataLock. Renaming
// the first would orphan balances already saved.
constexpr const char* kCoinKey = "UserCoin";
constexpr const char* kCoinLock = "Coin";
constexpr const char* kExpKey = "EXPKEY";
constexpr int kExpPerLevel = 10000;
constexpr int kLeastPostedScore = 10;
// Held as long long so that std::clamp gets one type for its bounds and the 64-bit product.
constexpr long long kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();

constexpr GameMode kModesAscending[] = {GameMode::classic, GameMode::plus,  GameMode::timer, GameMode::bomb,
                                        GameMode::pop,     GameMode::color, GameMode::hexa,  GameMode::jigsaw,
                                        GameMode::slide,   GameMode::tetris};

}  // namespace

// The pick-up key is fixed by the mode current when the profile is first used, which is start-up.
PlayerInfo::PlayerInfo()
    : ctx_(Context::Current()),
      pickupCoinKey_(std::string("PickupCoin") + ModeName(GameState::Get().gamePlayMode)),
      leaderboards_(LeaderboardTable::Load(ctx_.resources)) {}

PlayerInfo& PlayerInfo::Instance() {
    return Context::Current().Get<PlayerInfo>();
}

Preferences& PlayerInfo::Prefs() const {
    return ctx_.prefs();
}

DataLock& PlayerInfo::Lock() const {
    return ctx_.Get<DataLock>();
}

int PlayerInfo::LoadGuarded(const std::string& key, const std::string& lockName, int defaultValue,
                            int& cache) {
    // The preference is the source of truth: every read refreshes both the cache and the lock,
    // then returns the guarded copy.
    cache = ReadStoredCount(Prefs(), key, defaultValue);
    Lock().setData(lockName, cache);
    return Lock().getData(lockName);
}

void PlayerInfo::StoreGuarded(const std::string& key, const std::string& lockName, int value, int& cache) {
    // Compares with the cache, not the preference, so an unchanged value causes no write.
    if (value == cache) return;
    cache = value;
    Lock().setData(lockName, value);
    Prefs().SetInt(key, Lock().getData(lockName));
}

int PlayerInfo::Coin() {
    return LoadGuarded(kCoinKey, kCoinLock, 0, coin_);
}

void PlayerInfo::Coin(int value) {
    // Raised only for a gain and before the store, so a listener calling Coin() here still reads
    // the old balance. Going from 100 to 130 raises (100, 130), then CoinEvent once 130 is stored;
    // spending raises CoinEvent alone.
    if (value > coin_) CoinUpdateEvent.Raise(static_cast<float>(coin_), static_cast<float>(value));
    if (value == coin_) return;
    StoreGuarded(kCoinKey, kCoinLock, value, coin_);
    CoinEvent.Raise();
}

void PlayerInfo::StoredValueChanged(const std::string& key) {
    if (key == kCoinKey) {
        // Saved first because Coin() overwrites coin_ while reloading; the event follows only if
        // the balance really differs.
        const int before = coin_;
        if (Coin() != before) CoinEvent.Raise();
    } else if (key == pickupCoinKey_) {
        // Called for its side effect: the getter reloads the cache and the lock.
        PickupCoin();
    } else if (key == kExpKey) {
        UserExp();
    }
}

int PlayerInfo::PickupCoin() {
    return LoadGuarded(pickupCoinKey_, pickupCoinKey_, 0, pickupCoin_);
}

void PlayerInfo::PickupCoin(int value) {
    StoreGuarded(pickupCoinKey_, pickupCoinKey_, value, pickupCoin_);
}

int PlayerInfo::UserExp() {
    return LoadGuarded(kExpKey, kExpKey, 1, userExp_);
}

void PlayerInfo::UserExp(int value) {
    StoreGuarded(kExpKey, kExpKey, value, userExp_);
}

int PlayerInfo::UserLevel() {
    // Integer division makes levels start at 1: experience 9999 is level 1, 10000 is level 2 and
    // 25000 is level 3.
    return UserExp() / kExpPerLevel + 1;
}

int PlayerInfo::CachedCount(const char* key, int& cache) {
    cache = ReadStoredCount(Prefs(), key, 0);
    return cache;
}

void PlayerInfo::StoreCount(const char* key, int& cache, int value) {
    // Like StoreGuarded but without the lock: a value equal to the cache is not written.
    if (value == cache) return;
    cache = value;
    Prefs().SetInt(key, value);
}

int PlayerInfo::Flag(const char* key) const {
    return ReadStoredCount(Prefs(), key, 0);
}

void PlayerInfo::SetFlag(const char* key, int value) {
    Prefs().SetInt(key, value);
}

bool PlayerInfo::ShownToday(const char* key) const {
    const Date today = Calendar::Of(ctx_).Today();
    const std::string stored = ReadStoredText(Prefs(), key, ShortDateText(MinDate()));
    auto shown = ParseDateText(stored);
    if (!shown) {
        spdlog::warn("PlayerInfo: \"{}\" holds no date (\"{}\"); taken as never shown", key, stored);
        shown = MinDate();
    }
    // A marker dated later than today also counts as shown, so after the clock is set back the
    // item stays shown until that date has passed. The MinDate fallback lies before any real today
    // and gives false.
    return today <= *shown;
}

void PlayerInfo::MarkShownToday(const char* key, bool shown) {
    // Passing false does nothing; it does not clear an existing marker.
    if (shown) Prefs().SetString(key, ShortDateText(Calendar::Of(ctx_).Today()));
}

bool PlayerInfo::Switch(const char* key) const {
    // A switch never stored defaults to 1, which is on.
    return ReadStoredInt(Prefs(), key, 1) > 0;
}

void PlayerInfo::SetSwitch(const char* key, bool on) {
    Prefs().SetInt(key, on ? 1 : 0);
}

ThemeType PlayerInfo::CurrentTheme() const {
    const std::string name = ReadStoredText(Prefs(), "CurrentTheme", ThemeTypeName(ThemeType::Default));
    if (auto theme = ThemeTypeFromName(name)) return *theme;
    spdlog::warn("PlayerInfo: no theme is named \"{}\"; using Default", name);
    return ThemeType::Default;
}

void PlayerInfo::CurrentTheme(ThemeType theme) {
    Prefs().SetString("CurrentTheme", ThemeTypeName(theme));
    // Raised after the store, so listeners reading CurrentTheme() get the new theme. It fires even
    // when the same theme is set again.
    onThemeChanged.Raise();
}

BlockType PlayerInfo::CurrentBlock() const {
    const std::string name = ReadStoredText(Prefs(), "CurrentBlock", BlockTypeName(BlockType::Block2));
    // An unknown name falls back to Block2, the same skin used when nothing is stored.
    if (auto block = BlockTypeFromName(name)) return *block;
    spdlog::warn("PlayerInfo: no block skin is named \"{}\"; using Block2", name);
    return BlockType::Block2;
}

void PlayerInfo::CurrentBlock(BlockType block) {
    Prefs().SetString("CurrentBlock", BlockTypeName(block));
    onBlockChanged.Raise();
}

bool PlayerInfo::GetThemeUnLocked(ThemeType type) const {
    return ReadStoredInt(Prefs(), std::string("theme") + ThemeTypeName(type), 0) == 1;
}

void PlayerInfo::SetThemeUnLocked(ThemeType type) {
    Prefs().SetInt(std::string("theme") + ThemeTypeName(type), 1);
}

bool PlayerInfo::GetBlockUnLocked(BlockType type) const {
    // The prefix is joined to the full skin name, so the flag for Block2 is stored under
    // "BlockBlock2". Only the value 1 means unlocked.
    return ReadStoredInt(Prefs(), std::string("Block") + BlockTypeName(type), 0) == 1;
}

void PlayerInfo::SetBlockUnLocked(BlockType type) {
    Prefs().SetInt(std::string("Block") + BlockTypeName(type), 1);
}

bool PlayerInfo::IsUnlockModel(GameMode mode) {
    // The mode's number doubles as the level it needs: a mode valued 3 opens at 20000 experience.
    return UserLevel() >= ModeValue(mode);
}

int PlayerInfo::GetExpByScore(GameMode mode, int score) {
    switch (mode) {
        case GameMode::timer:
        case GameMode::bomb:
            // Doubled in 64 bits, then clamped: a score of 1500000000 gives 2147483647 instead of
            // overflowing int.
            return static_cast<int>(std::clamp(2LL * score, kIntMin, kIntMax));
        case GameMode::hexa:
        case GameMode::jigsaw:
        case GameMode::slide:
            return 0;
        default:
            return score;
    }
}

void PlayerInfo::SubmitScoreToLeadBoard(GameMode mode, int score) {
    // Scores of 9 or less stop here without a log line; 10 is the lowest that can be posted.
    if (score < kLeastPostedScore) return;
    const std::string& id = leaderboards_.IdOf(mode);
    if (id.empty()) {
        spdlog::warn("PlayerInfo: no leaderboard is configured for {}; score {} not posted", ModeName(mode),
                     score);
        return;
    }
    // Without a scorePoster the score is silently not posted.
    if (scorePoster) scorePoster(id, score);
}

void PlayerInfo::CheckAndSubmitScoreToLeadBoard() {
    for (GameMode mode : kModesAscending) {
        // BoardOf would send jigsaw to the pop board, submitting the pop score a second time.
        if (mode == GameMode::jigsaw) continue;
        const std::string& id = leaderboards_.IdOf(mode);
        // Skipped here so that an unconfigured board does not reach the warning in
        // SubmitScoreToLeadBoard.
        if (id.empty()) continue;
        // The leaderboard identifier is also the preference key of the score, so changing an
        // identifier changes where the score is looked up.
        SubmitScoreToLeadBoard(mode, ReadStoredCount(Prefs(), id, 0));
    }
}

}  // namespace tf
