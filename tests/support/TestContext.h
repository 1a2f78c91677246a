#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/Context.h"

namespace tf::test {

// A fresh Context per test: in-memory preferences, null audio, fixed seed, 720 x 1280 canvas.
class ContextTest : public ::testing::Test {
protected:
    ContextTest() : ctx(std::make_unique<Context>()) {}
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) ctx->Tick(dt);
    }
    Node* Root() { return ctx->scenes.Active(); }
    // Reads the game's own data folders (the source tree's data/ and the build's generated data).
    void UseGameData() { ctx->resources.SetRoots(Resources::DefaultRoots("/proc/self/exe")); }
    std::unique_ptr<Context> ctx;
};

}  // namespace tf::test
