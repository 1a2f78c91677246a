/*
 * Turns the preferences' loosely typed entries into int, float and string values. The three typed
 * readers share one template and differ in the type they ask for and the wording logged on a
 * mismatch; the count reader passes the int reader's result through the clamp.
 */
#include "profile/StoredRead.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/store/Preferences.h"

namespace tf {

namespace {

template <class T>
T Read(const Preferences& prefs, const std::string& key, const T& defaultValue, const char* typeName) {
    auto stored = prefs.Get(key);
    if (!stored) return defaultValue;
    // The type must match exactly; nothing is converted, so an entry held as an int is not
    // accepted where a float is asked for.
    if (const T* value = std::get_if<T>(&*stored)) return *value;
    spdlog::warn("Preferences: \"{}\" does not hold {}; using the default", key, typeName);
    return defaultValue;
}

}  // namespace

int ReadStoredInt(const Preferences& prefs, const std::string& key, int defaultValue) {
    return Read(prefs, key, defaultValue, "a whole number");
}

int ClampStoredCount(int value, const std::string& what) {
    int clamped = std::clamp(value, 0, kStoredCountMax);
    if (clamped != value) spdlog::warn("Preferences: \"{}\" holds {}; using {}", what, value, clamped);
    return clamped;
}

int ReadStoredCount(const Preferences& prefs, const std::string& key, int defaultValue) {
    // The default is clamped too: a default of -1 comes back as 0, with a log line.
    return ClampStoredCount(ReadStoredInt(prefs, key, defaultValue), key);
}

float ReadStoredFloat(const Preferences& prefs, const std::string& key, float defaultValue) {
    return Read(prefs, key, defaultValue, "a number");
}

std::string ReadStoredText(const Preferences& prefs, const std::string& key,
                           const std::string& defaultValue) {
    return Read(prefs, key, defaultValue, "a text");
}

}  // namespace tf
