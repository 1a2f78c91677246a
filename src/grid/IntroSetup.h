#pragma once

namespace tf {

class Context;

// Registers the introductions' and the tutorial's layout component types ("IntroAndHelpScreen",
// "IntroDemo", "ClassicHelp_Gameplay") and hands the square-grid screen the tutorial's hooks.
void RegisterIntros(Context& ctx);

}  // namespace tf
