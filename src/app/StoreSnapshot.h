#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tf {

// What a preferences database holds on disk, read through its own read-only connection, so that
// checks see what a kill would leave rather than what the game keeps in memory.
struct StoreSnapshot {
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value> values;
    std::string integrity;  // PRAGMA integrity_check's first row
    std::string error;      // why the file could not be read; empty when it was

    static StoreSnapshot Read(const std::string& file);
    std::optional<int> Int(const std::string& key) const;
};

}  // namespace tf
