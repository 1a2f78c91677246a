#pragma once

namespace tf {

class Driver;

// The driver's commands that speak through the screen stack: "screens" and "open".
void RegisterShellCommands(Driver& driver);

}  // namespace tf
