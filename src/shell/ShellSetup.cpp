#include "shell/ShellSetup.h"

#include "engine/Context.h"

namespace tf {

void RegisterShell(Context& /*ctx*/) {}

}  // namespace tf
