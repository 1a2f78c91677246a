#pragma once

namespace tf {

class Driver;

// The driver's commands over the player data: "date" fixes the calendar's today, and stored values
// written by "pref.set" reach the live profile.
void RegisterProfileCommands(Driver& driver);

}  // namespace tf
