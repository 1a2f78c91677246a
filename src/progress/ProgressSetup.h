#pragma once

namespace tf {

class Context;

// Registers the economy popups' screen types with the layout loader and hands the game controller
// the reward dialog's amount seam.
void RegisterProgress(Context& ctx);

}  // namespace tf
