/*
 * Feeds a Driver single lines of JSON and checks its answers against what happened in the context
 * behind it. A fixture joins the driver to a test context with a tiny node tree, and Run turns an
 * answer line back into JSON. The commands act on the same input, preferences, scheduler and nodes
 * that the tests read directly, so a result can be checked from both sides. Failed expectations
 * stay remembered in the driver after the answer is given, while plain errors do not count as
 * such.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "engine/scene/Text.h"
#include "support/TestContext.h"

namespace tf {
namespace {

using nlohmann::json;

class DriverCommands : public test::ContextTest {
  protected:
    // The driver gets empty hooks and works on the fixture's own context. Screen/Label with the
    // text "ready" is the node that the path, expect and until commands refer to.
    DriverCommands() : driver(*ctx, Driver::Hooks{}) {
        Node* screen = Root()->CreateChild("Screen");
        screen->StretchToParent();
        label = screen->CreateChild("Label")->AddComponent<Text>("ready");
    }
    // Just for lines that get an answer: blank lines and comments return an empty string, which
    // json::parse would throw on.
    json Run(const std::string& line) { return json::parse(driver.ExecuteLine(line)); }
    Driver driver;
    Text* label;
};

TEST_F(DriverCommands, BadInputAnswersAnErrorAndTheRunGoesOn) {
    // The cases go from text that does not parse, through a wrong shape or type and an unknown
    // command, to known commands with a missing, unknown or out-of-range argument.
    const char* bad[] = {"{not json",
                         "[1,2]",
                         "{\"cmd\":42}",
                         "{\"cmd\":\"teleport\"}",
                         "{\"cmd\":\"node\",\"path\":\"Screen/Nope\"}",
                         "{\"cmd\":\"tap\"}",
                         "{\"cmd\":\"advance\",\"seconds\":-1}",
                         "{\"cmd\":\"pref.set\",\"key\":\"k\"}",
                         "{\"cmd\":\"key\",\"key\":\"warp\"}",
                         "{\"cmd\":\"drag\",\"from\":{\"x\":0,\"y\":0}}"};
    for (const char* line : bad) {
        json a = Run(line);
        EXPECT_FALSE(a["ok"].get<bool>()) << line;
        EXPECT_TRUE(a.contains("error")) << line;
    }
    EXPECT_TRUE(Run(R"({"cmd":"frames","count":1})")["ok"].get<bool>());
    EXPECT_EQ(driver.ExecuteLine("   "), "");
    EXPECT_EQ(driver.ExecuteLine("# a comment"), "");
    // Ten errors were answered above, yet none came from an expect, so the run does not count as
    // failed.
    EXPECT_FALSE(driver.AnyExpectationFailed());
}

TEST_F(DriverCommands, ExpectChecksFieldsAndRemembersFailures) {
    json pass =
        Run(R"({"cmd":"node","path":"Screen/Label","expect":{"text":"ready","activeInHierarchy":true}})");
    EXPECT_TRUE(pass["ok"].get<bool>());
    EXPECT_FALSE(driver.AnyExpectationFailed());
    // A failed expect answers with the values found under "seen", and the driver keeps the failure
    // for the rest of the run.
    json fail = Run(R"({"cmd":"node","path":"Screen/Label","expect":{"text":"go"}})");
    EXPECT_FALSE(fail["ok"].get<bool>());
    EXPECT_EQ(fail["seen"]["text"], "ready");
    EXPECT_TRUE(driver.AnyExpectationFailed());
    // Expecting a failure is a passing check.
    EXPECT_TRUE(Run(R"({"cmd":"node","path":"Nope","expect":{"exists":false}})")["ok"].get<bool>());
}

TEST_F(DriverCommands, PreferencesRoundTripWithTypes) {
    // The field that carries the value (int, float or string) decides the stored type, which
    // pref.get reports back.
    Run(R"({"cmd":"pref.set","key":"a","int":3})");
    Run(R"({"cmd":"pref.set","key":"b","float":1.5})");
    Run(R"({"cmd":"pref.set","key":"c","string":"x"})");
    EXPECT_EQ(Run(R"({"cmd":"pref.get","key":"a"})")["type"], "int");
    // 1.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(Run(R"({"cmd":"pref.get","key":"b"})")["value"], 1.5);
    EXPECT_EQ(Run(R"({"cmd":"pref.get","key":"c"})")["value"], "x");
    Run(R"({"cmd":"pref.delete","key":"c"})");
    EXPECT_FALSE(Run(R"({"cmd":"pref.get","key":"c"})")["exists"].get<bool>());
}

TEST_F(DriverCommands, KeydownHoldsTheKeyUntilKeyup) {
    Run(R"({"cmd":"keydown","key":"down"})");
    // Several frames pass so that the key is shown to be held, not just seen in the frame of its
    // press.
    Run(R"({"cmd":"frames","count":3})");
    EXPECT_TRUE(ctx->input.GetKey(Key::Down));
    Run(R"({"cmd":"keyup","key":"down"})");
    EXPECT_FALSE(ctx->input.GetKey(Key::Down));
    Run(R"({"cmd":"key","key":"left"})");
    EXPECT_FALSE(ctx->input.GetKey(Key::Left)) << "a key command presses and releases";
}

TEST_F(DriverCommands, UntilWaitsForTextOrTimesOut) {
    // Nothing else here advances time, so the until command must run the frames itself for this
    // delay to fire. The 0.02 tolerance is a little more than one frame at 60 a second (about
    // 0.017).
    ctx->scheduler.Delay(0.5, [this] { label->text = "go"; });
    json a = Run(R"({"cmd":"until","node":"Screen/Label","text":"go","timeout":2})");
    EXPECT_TRUE(a["ok"].get<bool>());
    EXPECT_NEAR(a["seconds"].get<double>(), 0.5, 0.02);
    // The label says "go" by now and nothing changes it again, so the 0.2 s limit ends the wait.
    json b = Run(R"({"cmd":"until","node":"Screen/Label","text":"never","timeout":0.2})");
    EXPECT_FALSE(b["ok"].get<bool>());
}

TEST_F(DriverCommands, PathsResolveFromRootOrByFirstName) {
    Node* deep = Root()->Find("Screen")->CreateChild("Inner")->CreateChild("Leaf");
    EXPECT_EQ(driver.ResolvePath("Screen/Inner/Leaf"), deep);
    // A path that does not start below the root is resolved from the first node with its leading
    // name. The rest must still match, so Inner/Missing gives null although Inner exists.
    EXPECT_EQ(driver.ResolvePath("Inner/Leaf"), deep);
    EXPECT_EQ(driver.ResolvePath("Leaf"), deep);
    EXPECT_EQ(driver.ResolvePath("Inner/Missing"), nullptr);
    // Part of a name is enough for find, and the paths it returns leave out the root.
    json f = Run(R"({"cmd":"find","name":"Lea"})");
    EXPECT_EQ(f["paths"], json::array({"Screen/Inner/Leaf"}));
}

TEST_F(DriverCommands, QuitRaisesTheQuitEventAndEndsTheRun) {
    bool quit = false;
    ctx->onQuit.Subscribe([&] { quit = true; });
    EXPECT_TRUE(Run(R"({"cmd":"quit"})")["ok"].get<bool>());
    EXPECT_TRUE(quit);
    EXPECT_TRUE(driver.Finished());
}

}  // namespace
}  // namespace tf
