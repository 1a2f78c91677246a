#pragma once

namespace tf {

class Context;

// Registers the shell's screen types with the layout loader and its scenes ("Loading", "MainScene").
void RegisterShell(Context& ctx);
// Loads the text table and picks the system's language, unless the app has enabled the
// localization already (a language given on the command line).
void EnsureLocalization(Context& ctx);

}  // namespace tf
