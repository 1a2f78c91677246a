/*
 * Keeps typed values in memory and records each change for a later commit by a subclass. Getters
 * read values_ alone; setters go through Put, which updates values_ and pending_ together. A
 * deletion leaves a nullopt in pending_, and deleting everything sets a flag, so a backing store
 * can replay the changes.
 */
#include "engine/store/Preferences.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "engine/store/InMemoryPreferences.h"
#include "engine/store/SqlitePreferences.h"

namespace tf {
namespace {

// Types are not converted: an int 3 read through GetFloat gives the fallback, just as a missing
// key does.
template <typename T>
T Lookup(const std::map<std::string, Preferences::Value>& values, const std::string& key, T fallback) {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (const T* held = std::get_if<T>(&it->second)) return *held;
    return fallback;
}

}  // namespace

Preferences::~Preferences() = default;

std::unique_ptr<Preferences> Preferences::InMemory() {
    return std::make_unique<InMemoryPreferences>();
}

std::unique_ptr<Preferences> Preferences::OpenSqlite(const std::string& file) {
    return SqlitePreferences::Open(file);
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    return Lookup(values_, key, defaultValue);
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    return Lookup(values_, key, defaultValue);
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    try {
        return Lookup(values_, key, defaultValue);
    } catch (const std::exception& e) {
        spdlog::error("Preferences: cannot read {}: {}", key, e.what());
        return {};
    }
}

void Preferences::SetInt(const std::string& key, int value) {
    Put(key, value);
}

void Preferences::SetFloat(const std::string& key, float value) {
    Put(key, value);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    try {
        Put(key, value);
    } catch (const std::exception& e) {
        spdlog::error("Preferences: cannot set {}: {}", key, e.what());
    }
}

bool Preferences::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void Preferences::DeleteKey(const std::string& key) {
    try {
        values_.erase(key);
        // Recorded even for a key not in memory: the file may hold it when it could not be read at open.
        pending_[key] = std::nullopt;
    } catch (const std::exception& e) {
        spdlog::error("Preferences: cannot delete {}: {}", key, e.what());
    }
}

// Earlier pending changes are dropped because the wipe covers them. Values set afterwards land in
// pending_ again and have to be written after the wipe.
void Preferences::DeleteAll() {
    values_.clear();
    pending_.clear();
    pendingDeleteAll_ = true;
}

std::optional<Preferences::Value> Preferences::Get(const std::string& key) const {
    try {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    } catch (const std::exception& e) {
        spdlog::error("Preferences: cannot read {}: {}", key, e.what());
        return std::nullopt;
    }
}

// onSet runs last, so a handler already finds the new value in memory. If the handler throws, the
// error is logged here and the value stays set and pending.
void Preferences::Put(const std::string& key, Value value) {
    try {
        values_[key] = value;
        pending_[key] = value;
        if (onSet) onSet(key, value);
    } catch (const std::exception& e) {
        spdlog::error("Preferences: cannot set {}: {}", key, e.what());
    }
}

}  // namespace tf
