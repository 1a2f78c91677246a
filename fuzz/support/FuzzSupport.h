#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tf {
class Context;
}

namespace tf::fuzz {

// Readers log a fallback line for nearly every fuzzed input; printing them would drown the fuzzer
// (TENFOLD_FUZZ_LOG=1 keeps them).
void Quiet();

// A broken property is a finding: it aborts, so libFuzzer saves the input and a replay run fails.
[[noreturn]] void Fail(const std::string& what);
inline void Check(bool ok, const std::string& what) {
    if (!ok) Fail(what);
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Cuts an input into at most `parts` pieces at `separator`; missing pieces are empty.
std::vector<std::string> Split(std::string_view input, std::string_view separator, size_t parts);

// The whole game installed in a fresh Context (headless, in-memory preferences, seed 1) whose data
// folders are `roots` (the game's own when empty). No scene is loaded yet.
std::unique_ptr<Context> GameContext(const std::vector<std::string>& roots = {});
// Loads the main scene and plays frames until the mode list is up; false when it never came.
bool OpenModeList(Context& ctx);
void Frames(Context& ctx, int count);

}  // namespace tf::fuzz
