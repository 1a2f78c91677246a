#pragma once
#include <string>

namespace tf {

class Context;
class Preferences;

// The star-pop run: level and target, the run's score, the best score, the saved board and the two
// item stocks, plus the rule tables (targets, leftover bonus, level coins, revive score). Stored
// values are written at once; the fields here are caches.
class DataManager {
  public:
    static constexpr const char* kCurScore = "curScore";
    static constexpr const char* kLevel = "Level";
    static constexpr const char* kLevelData = "LevelData";
    static constexpr const char* kHighScore = "PopHighScore";
    static constexpr const char* kChangeColor = "UserItemChangeColor";
    static constexpr const char* kChangeOrder = "UserItemChangeOrder";
    // The fixed opening board of the tutorial, rows bottom first.
    static const std::string BeforeLevelData;
    static constexpr const char* MoreGames = "https://example.org/tenfold/more-games";

    DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;
    static DataManager& GetInstance();

    void SetCurLevel(int level);
    int curLevel() const { return m_curLevel; }
    int nextLevel() const { return m_nextLevel; }
    int curNeedScore() const { return m_curNeedScore; }

    int curScore() const;
    void curScore(int value);
    int Level();
    void Level(int value);
    std::string LevelData() const;
    void LevelData(const std::string& text);
    int HighScore() const;
    // Stores `value` only when it beats the stored best, and then marks a new record.
    void HighScore(int value);
    int UserItemChangeColor();
    void UserItemChangeColor(int value);
    int UserItemChangeOrder();
    void UserItemChangeOrder(int value);

    static int GetScoreByLevel(int level);
    static int GetReward(int size);
    static int GetCoinReward(int level);
    static int GetReviveScoreByLevel(int level);

  private:
    Preferences& Prefs() const;
    int CachedStock(const char* key, int& cache);
    void StoreStock(const char* key, int& cache, int value);

    Context& ctx_;
    int m_curLevel = 1, m_nextLevel = 2, m_curNeedScore = 1000;
    int _level = 1;
    int changeColor_ = 0, changeOrder_ = 0;
};

}  // namespace tf
