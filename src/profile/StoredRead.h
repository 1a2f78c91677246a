#pragma once
#include <string>

namespace tf {

class Preferences;

// Reads that tell a missing key (quietly the default) from a key holding another type, which
// also gives the default but leaves a log line; the stored value is left as it is.
int ReadStoredInt(const Preferences& prefs, const std::string& key, int defaultValue);
float ReadStoredFloat(const Preferences& prefs, const std::string& key, float defaultValue);
// The largest count, score or balance taken from storage: far enough below the end of int that
// whatever a game adds to it cannot overflow.
constexpr int kStoredCountMax = 999'999'999;
// A count, score or balance: like ReadStoredInt, then clamped to 0..kStoredCountMax (with a log line
// when the stored value was outside).
int ReadStoredCount(const Preferences& prefs, const std::string& key, int defaultValue);
// The same clamp for a count read from elsewhere (a saved document); `what` names it in the log.
int ClampStoredCount(int value, const std::string& what);
std::string ReadStoredText(const Preferences& prefs, const std::string& key, const std::string& defaultValue);

}  // namespace tf
