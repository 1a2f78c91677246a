/*
 * Backs typed persistent values with preference entries. The int, float and string overloads hand
 * over to the shared typed readers, while double is parsed from text here.
 */
#include "profile/StoredValue.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"
#include "engine/util/FloatText.h"
#include "profile/StoredRead.h"

namespace tf::storedvalue {

namespace {

Preferences& Prefs() {
    // Looked up on every call rather than kept, so a value follows whichever Context is current at
    // that moment.
    return Context::Current().prefs();
}

}  // namespace

int Load(const std::string& key, int defaultValue) {
    return ReadStoredInt(Prefs(), key, defaultValue);
}

float Load(const std::string& key, float defaultValue) {
    return ReadStoredFloat(Prefs(), key, defaultValue);
}

double Load(const std::string& key, double defaultValue) {
    auto stored = Prefs().Get(key);
    if (!stored) return defaultValue;
    // Text that does not parse and an entry of another type both fall through to the warning, so a
    // key last saved as a float reads as the default here.
    if (const auto* text = std::get_if<std::string>(&*stored))
        if (auto value = ParseDouble(*text)) return *value;
    spdlog::warn("Preferences: \"{}\" holds no number; using the default", key);
    return defaultValue;
}

std::string Load(const std::string& key, const std::string& defaultValue) {
    return ReadStoredText(Prefs(), key, defaultValue);
}

void Save(const std::string& key, int value) {
    Prefs().SetInt(key, value);
}

void Save(const std::string& key, float value) {
    Prefs().SetFloat(key, value);
}

void Save(const std::string& key, double value) {
    Prefs().SetString(key, FormatDouble(value));
}

void Save(const std::string& key, const std::string& value) {
    Prefs().SetString(key, value);
}

}  // namespace tf::storedvalue
