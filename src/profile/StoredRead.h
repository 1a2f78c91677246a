#pragma once
#include <string>

namespace tf {

class Preferences;

// Reads that tell a missing key (quietly the default) from a key holding another type, which
// also gives the default but leaves a log line; the stored value is left as it is.
int ReadStoredInt(const Preferences& prefs, const std::string& key, int defaultValue);
float ReadStoredFloat(const Preferences& prefs, const std::string& key, float defaultValue);
std::string ReadStoredText(const Preferences& prefs, const std::string& key, const std::string& defaultValue);

}  // namespace tf
