#include "engine/Context.h"

#include <gtest/gtest.h>

#include <memory>

namespace tf {
namespace {

// Records which Context is current, and whether its managers are still there, when destroyed.
struct SeesItsContext : Component {
    Context** seen;
    bool* managerAlive;
    SeesItsContext(Context** s, bool* m) : seen(s), managerAlive(m) {}
    void OnDestroy() override {
        *seen = &Context::Current();
        *managerAlive = Context::Current().Find<std::string>() != nullptr;
    }
};

TEST(ContextLifetime, CurrentFallsBackToANewerLiveContextNeverADeadOne) {
    auto a = std::make_unique<Context>();
    auto b = std::make_unique<Context>();  // replacing a fixture's Context makes the new one first
    EXPECT_EQ(&Context::Current(), b.get());
    a.reset();
    EXPECT_EQ(&Context::Current(), b.get());
    auto c = std::make_unique<Context>();
    c.reset();
    EXPECT_EQ(&Context::Current(), b.get());
    b.reset();
    EXPECT_FALSE(Context::HasCurrent());
}

TEST(ContextLifetime, SceneObjectsAreDestroyedWhileTheirOwnManagersStillExist) {
    auto outer = std::make_unique<Context>();
    auto inner = std::make_unique<Context>();
    Context* innerPtr = inner.get();
    inner->Emplace<std::string>("a manager");
    Context* seen = nullptr;
    bool managerAlive = false;
    inner->scenes.Active()->CreateChild("n")->AddComponent<SeesItsContext>(&seen, &managerAlive);
    outer.reset();  // `inner` stays current; now destroy it while a newer one exists too
    auto newer = std::make_unique<Context>();
    inner.reset();
    EXPECT_EQ(seen, innerPtr);
    EXPECT_TRUE(managerAlive);
    EXPECT_EQ(&Context::Current(), newer.get());
}

}  // namespace
}  // namespace tf
