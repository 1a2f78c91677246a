#pragma once

namespace tf {

class Context;

// A diagnostic scene ("EngineTest") exercising buttons, drags, labels and preferences; the
// driver's own end-to-end check runs on it (--scene EngineTest).
void RegisterEngineTestScene(Context& ctx);

}  // namespace tf
