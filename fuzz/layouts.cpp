// Layout files, with the whole game's component types registered: any text builds a tree or
// nothing, and a built tree can be shown for a frame.
#include "engine/Context.h"
#include "engine/scene/Node.h"
#include "support/FuzzSupport.h"
#include "support/ScratchData.h"

using namespace tf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    static fuzz::ScratchData scratch;
    static std::unique_ptr<Context> ctx = [] {
        auto c = fuzz::GameContext(scratch.Roots());
        c->scenes.Load("MainScene");
        return c;
    }();
    scratch.Write("UI/Fuzz/Layout.json", fuzz::Text(data, size));
    auto tree = ctx->layouts.Load(ctx->resources, "UI/Fuzz/Layout", ctx->scenes.Active());
    fuzz::Frames(*ctx, 1);
    if (tree) tree->Destroy();
    fuzz::Frames(*ctx, 1);
    return 0;
}
