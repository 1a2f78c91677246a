#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "engine/scene/Text.h"
#include "support/TestContext.h"

namespace tf {
namespace {

using nlohmann::json;

class DriverCommands : public test::ContextTest {
  protected:
    DriverCommands() : driver(*ctx, Driver::Hooks{}) {
        Node* screen = Root()->CreateChild("Screen");
        screen->StretchToParent();
        label = screen->CreateChild("Label")->AddComponent<Text>("ready");
    }
    json Run(const std::string& line) { return json::parse(driver.ExecuteLine(line)); }
    Driver driver;
    Text* label;
};

TEST_F(DriverCommands, BadInputAnswersAnErrorAndTheRunGoesOn) {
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
    EXPECT_FALSE(driver.AnyExpectationFailed());
}

// Numbers a script may get wrong: each is refused with an answer, none reaches the game as a cast.
TEST_F(DriverCommands, OutOfRangeNumbersAnswerAnError) {
    const char* bad[] = {R"({"cmd":"frames","count":1e300})",
                         R"({"cmd":"frames","count":-1})",
                         R"({"cmd":"frames","count":"many"})",
                         R"({"cmd":"advance","seconds":1e400})",
                         R"({"cmd":"advance","seconds":-1e400})",
                         R"({"cmd":"until","node":"Screen/Label","timeout":1e400})",
                         R"({"cmd":"tap","x":1e300,"y":0})",
                         R"({"cmd":"move","x":0,"y":-1e39})",
                         R"({"cmd":"down","x":"left","y":0})",
                         R"({"cmd":"drag","from":{"x":0,"y":0},"to":{"x":1,"y":1},"steps":1e300})",
                         R"({"cmd":"drag","from":{"x":0,"y":0},"to":{"x":1,"y":1},"steps":-5})",
                         R"({"cmd":"drag","from":{"x":1e50,"y":0},"to":{"x":1,"y":1}})",
                         R"({"cmd":"pref.set","key":"k","int":3000000000})",
                         R"({"cmd":"pref.set","key":"k","int":-3000000000})",
                         R"({"cmd":"pref.set","key":"k","float":1e300})"};
    for (const char* line : bad) {
        json a = Run(line);
        EXPECT_FALSE(a["ok"].get<bool>()) << line;
        EXPECT_TRUE(a.contains("error")) << line;
    }
    EXPECT_FALSE(ctx->prefs().HasKey("k"));
    EXPECT_TRUE(Run(R"({"cmd":"frames","count":2.0})")["ok"].get<bool>());
    EXPECT_TRUE(Run(R"({"cmd":"pref.set","key":"k","int":-2147483648})")["ok"].get<bool>());
    EXPECT_EQ(ctx->prefs().GetInt("k"), std::numeric_limits<int>::min());
}

// Stored texts and labels may hold bytes that are not UTF-8; the answer is still one JSON line.
TEST_F(DriverCommands, TextThatIsNotUtf8IsAnsweredWithReplacementCharacters) {
    label->text = "caf\xC3 \xFF\xFE" "end";
    ctx->prefs().SetString("broken", "\x80\x81ok");
    for (const char* line : {R"({"cmd":"node","path":"Screen/Label"})", R"({"cmd":"pref.get","key":"broken"})"}) {
        std::string answer = driver.ExecuteLine(line);
        json a = json::parse(answer, nullptr, false);
        ASSERT_FALSE(a.is_discarded()) << answer;
        EXPECT_TRUE(a["ok"].get<bool>()) << answer;
        EXPECT_NE(answer.find("\xEF\xBF\xBD"), std::string::npos) << answer;
    }
    EXPECT_EQ(json::parse(driver.ExecuteLine(R"({"cmd":"pref.get","key":"broken"})"))["value"], "\xEF\xBF\xBD\xEF\xBF\xBDok");
}

TEST_F(DriverCommands, ExpectChecksFieldsAndRemembersFailures) {
    json pass =
        Run(R"({"cmd":"node","path":"Screen/Label","expect":{"text":"ready","activeInHierarchy":true}})");
    EXPECT_TRUE(pass["ok"].get<bool>());
    EXPECT_FALSE(driver.AnyExpectationFailed());
    json fail = Run(R"({"cmd":"node","path":"Screen/Label","expect":{"text":"go"}})");
    EXPECT_FALSE(fail["ok"].get<bool>());
    EXPECT_EQ(fail["seen"]["text"], "ready");
    EXPECT_TRUE(driver.AnyExpectationFailed());
    // Expecting a failure is a passing check.
    EXPECT_TRUE(Run(R"({"cmd":"node","path":"Nope","expect":{"exists":false}})")["ok"].get<bool>());
}

TEST_F(DriverCommands, PreferencesRoundTripWithTypes) {
    Run(R"({"cmd":"pref.set","key":"a","int":3})");
    Run(R"({"cmd":"pref.set","key":"b","float":1.5})");
    Run(R"({"cmd":"pref.set","key":"c","string":"x"})");
    EXPECT_EQ(Run(R"({"cmd":"pref.get","key":"a"})")["type"], "int");
    EXPECT_EQ(Run(R"({"cmd":"pref.get","key":"b"})")["value"], 1.5);
    EXPECT_EQ(Run(R"({"cmd":"pref.get","key":"c"})")["value"], "x");
    Run(R"({"cmd":"pref.delete","key":"c"})");
    EXPECT_FALSE(Run(R"({"cmd":"pref.get","key":"c"})")["exists"].get<bool>());
}

TEST_F(DriverCommands, KeydownHoldsTheKeyUntilKeyup) {
    Run(R"({"cmd":"keydown","key":"down"})");
    Run(R"({"cmd":"frames","count":3})");
    EXPECT_TRUE(ctx->input.GetKey(Key::Down));
    Run(R"({"cmd":"keyup","key":"down"})");
    EXPECT_FALSE(ctx->input.GetKey(Key::Down));
    Run(R"({"cmd":"key","key":"left"})");
    EXPECT_FALSE(ctx->input.GetKey(Key::Left)) << "a key command presses and releases";
}

TEST_F(DriverCommands, UntilWaitsForTextOrTimesOut) {
    ctx->scheduler.Delay(0.5, [this] { label->text = "go"; });
    json a = Run(R"({"cmd":"until","node":"Screen/Label","text":"go","timeout":2})");
    EXPECT_TRUE(a["ok"].get<bool>());
    EXPECT_NEAR(a["seconds"].get<double>(), 0.5, 0.02);
    json b = Run(R"({"cmd":"until","node":"Screen/Label","text":"never","timeout":0.2})");
    EXPECT_FALSE(b["ok"].get<bool>());
}

TEST_F(DriverCommands, PathsResolveFromRootOrByFirstName) {
    Node* deep = Root()->Find("Screen")->CreateChild("Inner")->CreateChild("Leaf");
    EXPECT_EQ(driver.ResolvePath("Screen/Inner/Leaf"), deep);
    EXPECT_EQ(driver.ResolvePath("Inner/Leaf"), deep);
    EXPECT_EQ(driver.ResolvePath("Leaf"), deep);
    EXPECT_EQ(driver.ResolvePath("Inner/Missing"), nullptr);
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
