#pragma once
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tf {

// Finds resources by path ("UI/Screens/MainScreenUI", "audio/coin") under the data folders. A
// missing resource is a logged miss (once per path), never a crash.
class Resources {
public:
    void SetRoots(std::vector<std::string> roots) { roots_ = std::move(roots); }
    void AddRoot(const std::string& root) { roots_.push_back(root); }
    const std::vector<std::string>& Roots() const { return roots_; }
    // The data folders of a build tree and of an installed tree, those that exist, in search order.
    static std::vector<std::string> DefaultRoots(const std::string& executablePath);

    // The file for a resource path, trying each extension in turn ("" = as given).
    std::optional<std::string> FindFile(const std::string& resourcePath,
                                        std::initializer_list<const char*> extensions = {""}) const;
    std::optional<std::string> LoadText(const std::string& resourcePath,
                                        std::initializer_list<const char*> extensions = {"", ".txt", ".json",
                                                                                         ".csv", ".xml"}) const;
    // Logs the miss once per path.
    void LogMiss(const std::string& resourcePath) const;

private:
    std::vector<std::string> roots_;
    mutable std::set<std::string> missed_;
};

}  // namespace tf
