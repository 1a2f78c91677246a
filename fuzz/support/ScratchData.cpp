/*
 * Keeps a folder named after the process id under TMPDIR, or under /tmp when that is unset or
 * empty, and lists it ahead of the default data roots for as long as the object lives.
 */
#include "support/ScratchData.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/res/Resources.h"

namespace tf::fuzz {

ScratchData::ScratchData() {
    const char* tmp = std::getenv("TMPDIR");
    folder_ =
        std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ("tenfold-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
}

ScratchData::~ScratchData() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

void ScratchData::Write(const std::string& resourceFile, const std::string& text) const {
    auto file = folder_ / resourceFile;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on file before a
    // reader opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> ScratchData::Roots() const {
    auto roots = Resources::DefaultRoots("/proc/self/exe");
    roots.insert(roots.begin(), folder_.string());
    return roots;
}

}  // namespace tf::fuzz
