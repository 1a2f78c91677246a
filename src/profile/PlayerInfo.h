#pragma once
#include <functional>
#include <string>

#include "core/GameMode.h"
#include "engine/util/Event.h"
#include "profile/BlockType.h"
#include "profile/LeaderboardTable.h"
#include "profile/ThemeType.h"

namespace tf {

class Context;
class DataLock;
class Preferences;

// The one player profile. Every value is read from and written to the preferences when used; the
// cache only skips writes of unchanged values and tells a coin gain from a spend.
class PlayerInfo {
  public:
    PlayerInfo();
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    static PlayerInfo& Instance();

    // Posts a score to the leaderboard service; set by whoever wires the app. Unset: nothing is posted.
    std::function<void(const std::string& leaderboardId, int score)> scorePoster;

    // One profile per Context, so these reach every listener a process-wide event would.
    Event<float, float> CoinUpdateEvent;  // old balance, new balance: a gain, raised before it is stored
    Event<> CoinEvent;                    // a changed balance was stored
    Event<> onThemeChanged;
    Event<> onBlockChanged;

    // Change coins only as Coin(Coin() + delta), so the read refreshes what a gain is measured against.
    int Coin();
    void Coin(int value);
    int PickupCoin();
    void PickupCoin(int value);
    const std::string& PickupCoinKey() const { return pickupCoinKey_; }
    // A stored value was written behind the profile's back (a test tool): it is taken up as the
    // profile's own write would be, so the coin displays follow a changed balance.
    void StoredValueChanged(const std::string& key);
    int UserExp();
    void UserExp(int value);
    int UserLevel();

    int PlayTimes() { return CachedCount("PlayTimes", playTimes_); }
    void PlayTimes(int v) { StoreCount("PlayTimes", playTimes_, v); }
    int Ratetimes() { return CachedCount("Ratetimes", ratetimes_); }
    void Ratetimes(int v) { StoreCount("Ratetimes", ratetimes_, v); }
    int HighScore() { return CachedCount("HighScore", highScore_); }
    void HighScore(int v) { StoreCount("HighScore", highScore_, v); }
    int SlideHighScore() { return CachedCount("SlideHighScore", slideHighScore_); }
    void SlideHighScore(int v) { StoreCount("SlideHighScore", slideHighScore_, v); }
    int OperatorType() { return CachedCount("OperatorType", operatorType_); }
    void OperatorType(int v) { StoreCount("OperatorType", operatorType_, v); }

    int ShowLeaderBoardTimes() const { return Flag("ShowLeaderBoardNewTimes"); }
    void ShowLeaderBoardTimes(int v) { SetFlag("ShowLeaderBoardNewTimes", v); }
    int ClassicPlayedBefore() const { return Flag("Classic_playedBefore"); }
    void ClassicPlayedBefore(int v) { SetFlag("Classic_playedBefore", v); }
    int TimerPlayedBefore() const { return Flag("Timer_playedBefore"); }
    void TimerPlayedBefore(int v) { SetFlag("Timer_playedBefore", v); }
    int BombPlayedBefore() const { return Flag("Bomb_playedbefore"); }
    void BombPlayedBefore(int v) { SetFlag("Bomb_playedbefore", v); }
    int ColorPlayedBefore() const { return Flag("Color_playedbefore"); }
    void ColorPlayedBefore(int v) { SetFlag("Color_playedbefore", v); }
    int PlusPlayedBefore() const { return Flag("PlusPlayedBefore"); }
    void PlusPlayedBefore(int v) { SetFlag("PlusPlayedBefore", v); }
    int HexPlayedBefore() const { return Flag("HexPlayedBefore"); }
    void HexPlayedBefore(int v) { SetFlag("HexPlayedBefore", v); }
    int PopPlayedBefore() const { return Flag("PopPlayedBefore"); }
    void PopPlayedBefore(int v) { SetFlag("PopPlayedBefore", v); }
    int HasSlideGuid() const { return Flag("HasSlideGuid"); }
    void HasSlideGuid(int v) { SetFlag("HasSlideGuid", v); }

    // True from the day a marker is written until the local date moves past it. Writing false
    // does nothing: a marker clears itself only when the date moves on.
    bool HasShownRatePopupToday() const { return ShownToday("hasShownRatePopupToday"); }
    void HasShownRatePopupToday(bool shown) { MarkShownToday("hasShownRatePopupToday", shown); }
    bool HasShownDailyRewardPopupToday() const { return ShownToday("lastShownDailyRewardPopupDate"); }
    void HasShownDailyRewardPopupToday(bool shown) { MarkShownToday("lastShownDailyRewardPopupDate", shown); }
    bool HasShownShareRewardPopupToday() const { return ShownToday("lastShownShareRewardPopupDate"); }
    void HasShownShareRewardPopupToday(bool shown) { MarkShownToday("lastShownShareRewardPopupDate", shown); }

    bool AudioOn() const { return Switch("AudioOn"); }
    void AudioOn(bool on) { SetSwitch("AudioOn", on); }
    bool MusicOn() const { return Switch("MusicOn"); }
    void MusicOn(bool on) { SetSwitch("MusicOn", on); }

    ThemeType CurrentTheme() const;
    void CurrentTheme(ThemeType theme);
    BlockType CurrentBlock() const;
    void CurrentBlock(BlockType block);
    bool GetThemeUnLocked(ThemeType type) const;
    void SetThemeUnLocked(ThemeType type);
    bool GetBlockUnLocked(BlockType type) const;
    void SetBlockUnLocked(BlockType type);

    bool IsUnlockModel(GameMode mode);
    static int GetExpByScore(GameMode mode, int score);
    void SubmitScoreToLeadBoard(GameMode mode, int score);
    void CheckAndSubmitScoreToLeadBoard();
    const LeaderboardTable& Leaderboards() const { return leaderboards_; }

  private:
    Preferences& Prefs() const;
    DataLock& Lock() const;
    int LoadGuarded(const std::string& key, const std::string& lockName, int defaultValue, int& cache);
    void StoreGuarded(const std::string& key, const std::string& lockName, int value, int& cache);
    int CachedCount(const char* key, int& cache);
    void StoreCount(const char* key, int& cache, int value);
    int Flag(const char* key) const;
    void SetFlag(const char* key, int value);
    bool ShownToday(const char* key) const;
    void MarkShownToday(const char* key, bool shown);
    bool Switch(const char* key) const;
    void SetSwitch(const char* key, bool on);

    Context& ctx_;
    std::string pickupCoinKey_;
    LeaderboardTable leaderboards_;
    int coin_ = 0, pickupCoin_ = 0, userExp_ = 0;
    int playTimes_ = 0, ratetimes_ = 0, highScore_ = 0, slideHighScore_ = 0, operatorType_ = 0;
};

}  // namespace tf
