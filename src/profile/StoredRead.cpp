#include "profile/StoredRead.h"

#include <spdlog/spdlog.h>

#include "engine/store/Preferences.h"

namespace tf {

namespace {

template <class T>
T Read(const Preferences& prefs, const std::string& key, const T& defaultValue, const char* typeName) {
    auto stored = prefs.Get(key);
    if (!stored) return defaultValue;
    if (const T* value = std::get_if<T>(&*stored)) return *value;
    spdlog::warn("Preferences: \"{}\" does not hold {}; using the default", key, typeName);
    return defaultValue;
}

}  // namespace

int ReadStoredInt(const Preferences& prefs, const std::string& key, int defaultValue) {
    return Read(prefs, key, defaultValue, "a whole number");
}

float ReadStoredFloat(const Preferences& prefs, const std::string& key, float defaultValue) {
    return Read(prefs, key, defaultValue, "a number");
}

std::string ReadStoredText(const Preferences& prefs, const std::string& key,
                           const std::string& defaultValue) {
    return Read(prefs, key, defaultValue, "a text");
}

}  // namespace tf
