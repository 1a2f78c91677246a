#pragma once

namespace tf {

class Context;

// Registers the shell's screen types with the layout loader and its scenes ("Loading", "MainScene").
void RegisterShell(Context& ctx);

}  // namespace tf
