#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tf::fuzz {

// A folder of its own in front of the game's data folders: a fuzzed file written at a resource path
// shadows the shipped one, and every other resource is the game's own.
class ScratchData {
  public:
    ScratchData();
    ~ScratchData();
    void Write(const std::string& resourceFile, const std::string& text) const;
    std::vector<std::string> Roots() const;
    const std::filesystem::path& Folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
};

}  // namespace tf::fuzz
