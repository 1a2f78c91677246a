#pragma once

namespace tf {

class Context;

// The slide game's sprites and the component types its layouts name.
void RegisterSlide(Context& ctx);

}  // namespace tf
