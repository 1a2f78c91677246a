#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace tf {

// Typed key-value store. Reads come from memory; writes land in memory at once and reach the
// backing store when Commit() runs (once per frame, and at once on focus loss, pause and quit).
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;

    // In-memory only: nothing outlives the object. Used by tests.
    static std::unique_ptr<Preferences> InMemory();
    // SQLite database at `file` (created with its folders when missing). Never throws: a corrupt
    // file is moved aside and a fresh store opens; a busy or unwritable one leaves the store on memory.
    static std::unique_ptr<Preferences> OpenSqlite(const std::string& file);

    virtual ~Preferences();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::optional<Value> Get(const std::string& key) const;

    // Writes pending changes in one transaction. Returns false when they could not be written;
    // they stay pending and are retried by the next call.
    virtual bool Commit() = 0;
    bool HasPendingWrites() const { return !pending_.empty() || pendingDeleteAll_; }
    // False while the backing store refuses writes (busy, read-only, disk full).
    virtual bool IsPersisting() const = 0;
    // Raised once, the first time progress cannot be saved, so the player can be told.
    std::function<void()> onSaveProblem;
    // Raised after a commit wrote changes to the backing store (a host that mirrors the file elsewhere
    // follows it).
    std::function<void()> onCommitted;
    // Sees every value set, after it is in memory (test tools watch a key with it).
    std::function<void(const std::string& key, const Value& value)> onSet;

protected:
    Preferences() = default;
    void LoadValues(std::map<std::string, Value> values) { values_ = std::move(values); }
    // Pending changes: a value, or nullopt for a deletion.
    std::map<std::string, std::optional<Value>> pending_;
    bool pendingDeleteAll_ = false;
    std::map<std::string, Value> values_;

private:
    void Put(const std::string& key, Value value);
};

}  // namespace tf
