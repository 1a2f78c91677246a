/*
 * Tests a store snapshot for saved documents that no longer parse and for counters that went down.
 * Check walks the values once: known document keys go to the parser the game has for them, whole
 * numbers are compared with the highest value seen so far. Those high marks live in the object, so
 * successive snapshots must go to the same StoredChecks for a drop to be noticed.
 */
#include "app/StoredChecks.h"

#include <cctype>
#include <pugixml.hpp>

#include "core/GameDataManager.h"
#include "jigsaw/LevelPrefs.h"
#include "pop/GameManager.h"

namespace tf {

namespace {
bool StartsWith(const std::string& s, const char* prefix) {
    // Searching backwards from position 0 can only match at the very start, so the rest of the
    // string is not scanned.
    return s.rfind(prefix, 0) == 0;
}

// Counters that only ever grow in play.
bool IsHighWaterKey(const std::string& key) {
    // The score tests ignore case; the achievement prefix below is matched as written. The
    // unsigned char cast is needed because tolower is undefined for negative values.
    std::string lower = key;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The nine letters must end the key: "ModeHighScore" counts, "HighScoreDate" does not.
    // IsHighScore is left out because GameController::Start sets it back to 0.
    bool high =
        lower.size() >= 9 && lower.compare(lower.size() - 9, 9, "highscore") == 0 && key != "IsHighScore";
    return StartsWith(key, "AchievementCurrentValue") || lower.find("bestscore") != std::string::npos || high;
}
}  // namespace

std::vector<std::string> StoredChecks::Check(const StoreSnapshot& s) {
    std::vector<std::string> problems;
    if (!s.error.empty()) problems.push_back("store unreadable: " + s.error);
    if (s.integrity != "ok") problems.push_back("integrity_check: " + s.integrity);
    for (const auto& [key, value] : s.values) {
        const std::string* text = std::get_if<std::string>(&value);
        if (text && !text->empty()) {
            std::string why;
            bool ok = true;
            if (StartsWith(key, "NewGameData") || StartsWith(key, "NewLastMoveData")) {
                pugi::xml_document doc;
                ok = GameDataManager::ParseDocument(*text, doc, key);
                why = "not a saved game";
            } else if (key == "LevelData") {
                ok = GameManager::ParseBoard(*text, &why).has_value();
            } else if (StartsWith(key, "level_data_")) {
                ok = jigsaw::LevelPrefs::FromJson(*text, why).has_value();
            } else {
                // Other texts have no known form; they are passed over before the document count
                // goes up.
                continue;
            }
            ++parsed_;
            if (!ok) problems.push_back(key + " does not parse (" + why + ")");
            continue;
        }
        const int* number = std::get_if<int>(&value);
        if (!number) continue;
        if (key == "hint" && *number < 0) problems.push_back("hint is " + std::to_string(*number));
        if (!IsHighWaterKey(key)) continue;
        // emplace leaves an existing mark alone, and `fresh` tells a first sighting, which has
        // nothing to compare with. With a mark of 500, a reading of 300 is reported and the mark
        // stays 500, so a later 400 is reported too.
        auto [it, fresh] = highWater_.emplace(key, *number);
        if (!fresh && *number < it->second)
            problems.push_back(key + " dropped from " + std::to_string(it->second) + " to " +
                               std::to_string(*number));
        if (*number > it->second) it->second = *number;
    }
    // A counter that vanished dropped to nothing.
    for (const auto& [key, high] : highWater_)
        if (high > 0 && !s.values.count(key))
            problems.push_back(key + " vanished (was " + std::to_string(high) + ")");
    // A vanished counter keeps its mark and is reported again until it returns.
    return problems;
}

}  // namespace tf
