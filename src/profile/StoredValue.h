#pragma once
#include <string>
#include <type_traits>

#include "engine/util/Event.h"
#include "engine/util/Saturating.h"

namespace tf {

namespace storedvalue {
// Read and write through the current Context's preferences; a double goes in as its shortest
// exact text, since the preferences hold only single-precision numbers.
int Load(const std::string& key, int defaultValue);
float Load(const std::string& key, float defaultValue);
double Load(const std::string& key, double defaultValue);
std::string Load(const std::string& key, const std::string& defaultValue);
void Save(const std::string& key, int value);
void Save(const std::string& key, float value);
void Save(const std::string& key, double value);
void Save(const std::string& key, const std::string& value);
}  // namespace storedvalue

// A typed persistent value bound to one preference key, read and written at the moment it is used.
template <class T>
class StoredValue {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                      std::is_same_v<T, std::string>,
                  "StoredValue holds int, float, double or std::string");

  public:
    StoredValue(std::string key, T defaultValue)
        : key(std::move(key)), defaultValue(std::move(defaultValue)) {}

    Event<> onValueChanged;
    std::string key;
    T defaultValue;

    T GetValue() const { return storedvalue::Load(key, defaultValue); }
    // Stores quietly: only ChangeValue tells listeners.
    void SetValue(const T& value) { storedvalue::Save(key, value); }
    void ChangeValue(T delta) requires std::is_arithmetic_v<T> {
        if constexpr (std::is_same_v<T, int>) {
            storedvalue::Save(key, SaturatingAdd(GetValue(), delta));
        } else {
            storedvalue::Save(key, static_cast<T>(GetValue() + delta));
        }
        onValueChanged.Raise();
    }
};

}  // namespace tf
