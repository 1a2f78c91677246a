/*
 * Keeps the star-pop run's level, score, best score, board text and item stocks in Preferences,
 * with a few fields mirroring the values last read or written. SetCurLevel derives the current
 * level, the next one and the target together and then stores the level. The static functions at
 * the end are plain arithmetic rules that touch no state.
 */
#include "pop/DataManager.h"

#include <algorithm>

#include "core/GameController.h"
#include "engine/Context.h"
#include "profile/DataLock.h"

namespace tf {

namespace {

// Rows y = 0 .. 9, x = 0 .. 9 within a row.
constexpr int kOpeningColours[10][10] = {
    {3, 4, 3, 4, 0, 2, 0, 2, 4, 0}, {1, 2, 1, 1, 1, 1, 2, 0, 1, 0}, {4, 4, 4, 0, 1, 0, 4, 1, 4, 3},
    {3, 0, 0, 3, 3, 0, 3, 3, 3, 0}, {2, 2, 2, 3, 0, 1, 3, 3, 2, 2}, {2, 2, 2, 4, 4, 0, 3, 3, 3, 1},
    {3, 3, 1, 4, 4, 0, 3, 3, 1, 2}, {3, 1, 1, 4, 4, 1, 3, 3, 3, 0}, {1, 2, 3, 4, 4, 0, 2, 2, 2, 1},
    {1, 3, 1, 2, 2, 3, 2, 1, 4, 4},
};

// Writes the table in the x|y|colour form that GameManager::ParseBoard reads, row 0 first, so the
// text begins 0|0|3||1|0|4.
std::string OpeningBoard() {
    std::string text;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            if (!text.empty()) text += "||";
            text += std::to_string(x) + "|" + std::to_string(y) + "|" + std::to_string(kOpeningColours[y][x]);
        }
    return text;
}

}  // namespace

const std::string DataManager::BeforeLevelData = OpeningBoard();

// Level() loads the stored level into _level first, so SetCurLevel's own Level(level) finds it
// equal and writes nothing back.
DataManager::DataManager() : ctx_(Context::Current()) {
    SetCurLevel(Level());
}

DataManager& DataManager::GetInstance() {
    return Context::Current().Get<DataManager>();
}

Preferences& DataManager::Prefs() const {
    return ctx_.prefs();
}

void DataManager::SetCurLevel(int level) {
    if (level < 0) return;
    m_curLevel = level;
    m_nextLevel = level + 1;
    m_curNeedScore = GetScoreByLevel(level);
    Level(level);
}

int DataManager::curScore() const {
    return Prefs().GetInt(kCurScore, 0);
}
void DataManager::curScore(int value) {
    Prefs().SetInt(kCurScore, value);
}

int DataManager::Level() {
    _level = Prefs().GetInt(kLevel, 1);
    return _level;
}

// Compares with the cached _level, not with the store, so the cache has to be in step for a
// skipped write to be right.
void DataManager::Level(int value) {
    if (value == _level) return;
    _level = value;
    Prefs().SetInt(kLevel, value);
}

std::string DataManager::LevelData() const {
    return Prefs().GetString(kLevelData, "");
}
void DataManager::LevelData(const std::string& text) {
    Prefs().SetString(kLevelData, text);
}

int DataManager::HighScore() const {
    auto& lock = DataLock::Instance();
    lock.setData(kHighScore, Prefs().GetInt(kHighScore, 0));
    return lock.getData(kHighScore);
}

void DataManager::HighScore(int value) {
    if (value <= Prefs().GetInt(kHighScore, 0)) return;
    Prefs().SetInt(kHighScore, value);
    DataLock::Instance().setData(kHighScore, value);
    GameController::IsHighScore(1);
}

int DataManager::CachedStock(const char* key, int& cache) {
    cache = Prefs().GetInt(key, 0);
    return cache;
}

// CachedStock rereads the store before the comparison, so a stale cache cannot suppress a write.
void DataManager::StoreStock(const char* key, int& cache, int value) {
    if (value == CachedStock(key, cache)) return;
    cache = value;
    Prefs().SetInt(key, value);
}

int DataManager::UserItemChangeColor() {
    return CachedStock(kChangeColor, changeColor_);
}
void DataManager::UserItemChangeColor(int value) {
    StoreStock(kChangeColor, changeColor_, value);
}
int DataManager::UserItemChangeOrder() {
    return CachedStock(kChangeOrder, changeOrder_);
}
void DataManager::UserItemChangeOrder(int value) {
    StoreStock(kChangeOrder, changeOrder_, value);
}

// Level 2 gives 2500, level 3 gives 4500, level 10 gives 22000 and level 11 gives 25000.
int DataManager::GetScoreByLevel(int level) {
    if (level <= 1) return 1000;
    if (level == 2) return 2500;
    if (level <= 10) return 2500 * level - 3000;
    return 2500 * level - 2500;
}

// Three leftover stars give 2000 - 180 = 1820 and nine give 380; a count outside 0 to 9 gives
// nothing.
int DataManager::GetReward(int size) {
    if (size < 0 || size > 9) return 0;
    return 2000 - 20 * size * size;
}

int DataManager::GetCoinReward(int level) {
    return std::min(level, 100);
}

int DataManager::GetReviveScoreByLevel(int level) {
    if (level <= 1) return 100;
    if (level == 2) return 250;
    if (level <= 10) return 250 * level - 300;
    return 250 * level - 2275;
}

}  // namespace tf
