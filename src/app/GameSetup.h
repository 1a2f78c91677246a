#pragma once

namespace tf {

class Context;
struct Options;

// Wires the game into a Context: sprites, layouts' component types, scenes, managers.
void InstallGame(Context& ctx, const Options& options);
// The scene a run starts in.
const char* StartScene(const Options& options);

}  // namespace tf
