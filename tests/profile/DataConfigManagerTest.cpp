/*
 * Checks how a JSON text becomes four feature flags, a store channel and the links that go with
 * that channel. The text comes from a configSource callback, which must be set before the first
 * getter runs, because the result is kept from then on. Tests take the context's own manager
 * through Instance() or a newly emplaced one through WithConfig, then compare its getters with
 * expected values. The links depend on a data file found through the context's resource roots, so
 * they can be empty while flags and channel still work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "profile/DataConfigManager.h"
#include "profile/ProfileTestSupport.h"

namespace tf {
namespace {

using Channel = DataConfigManager::ChannelType;

// One configuration text with the values expected from it. The four flags follow the order of the
// initialisers in kCases: rate, leadboard, share, moregames.
struct ConfigCase {
    const char* what;
    const char* json;
    bool rate, leadboard, share, moregames;
    Channel channel;
};

// Unusable members fall back one by one: with "rate":"yes" and "channel":"TAPIO" the flag reads
// false but the channel is still TAPIO. Text that fails to parse as an object loses everything, so
// the unclosed CN case yields IOS and rate stays false.
const ConfigCase kCases[] = {
    {"empty text", "", false, false, false, false, Channel::IOS},
    {"host stub", R"({ "leadboard":true,"rate":true,"share":true,"moregames":true,"channel":"GOOGLE"})", true,
     true, true, true, Channel::GOOGLE},
    {"malformed JSON", R"({ "rate":true, "channel":"CN")", false, false, false, false, Channel::IOS},
    {"not an object", R"([true, "CN"])", false, false, false, false, Channel::IOS},
    {"missing members", R"({"share":true})", false, false, true, false, Channel::IOS},
    {"channel only", R"({"channel":"CN"})", false, false, false, false, Channel::CN},
    {"channel letter case differs", R"({"rate":true,"channel":"Google"})", true, false, false, false,
     Channel::IOS},
    {"channel names no member", R"({"channel":"STEAM"})", false, false, false, false, Channel::IOS},
    {"blank channel", R"({"channel":"  "})", false, false, false, false, Channel::IOS},
    {"channel not a text", R"({"channel":3,"moregames":true})", false, false, false, true, Channel::IOS},
    {"flags not booleans", R"({"rate":"yes","leadboard":1,"share":null,"channel":"TAPIO"})", false, false,
     false, false, Channel::TAPIO},
};

class DataConfigManagerTest : public test::ProfileContextTest {
  protected:
    // Emplaces a new manager for every call, since one that has already read its configuration
    // would ignore a new source. The lambda holds its own copy of json because it runs later, at
    // the first getter.
    DataConfigManager& WithConfig(const std::string& json) {
        auto& config = ctx->Emplace<DataConfigManager>();
        config.configSource = [json] { return json; };
        return config;
    }
};

TEST_F(DataConfigManagerTest, ReadsFlagsAndChannelOrFallsBack) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        auto& config = WithConfig(c.json);
        EXPECT_EQ(config.ShowRate(), c.rate);
        EXPECT_EQ(config.ShowLeadboard(), c.leadboard);
        EXPECT_EQ(config.ShowShare(), c.share);
        EXPECT_EQ(config.ShowMoreGames(), c.moregames);
        EXPECT_EQ(config.Channel(), c.channel);
    }
}

TEST_F(DataConfigManagerTest, NoSourceKeepsDefaults) {
    auto& config = DataConfigManager::Instance();
    // The flags are joined with ||, so the expectation fails if even one of them defaults to true.
    EXPECT_FALSE(config.ShowRate() || config.ShowLeadboard() || config.ShowShare() || config.ShowMoreGames());
    EXPECT_EQ(config.Channel(), Channel::IOS);
}

TEST_F(DataConfigManagerTest, ConfigurationIsReadOnceAndLogsTheChannel) {
    test::CapturedLog log;
    int reads = 0;
    std::string json = R"({"rate":true,"channel":"CN"})";
    auto& config = DataConfigManager::Instance();
    // Captures by reference, so the later change to json would be visible to a second read and
    // reads would count it.
    config.configSource = [&] {
        ++reads;
        return json;
    };
    EXPECT_EQ(config.Channel(), Channel::CN);
    json = R"({"rate":false,"channel":"GOOGLE"})";
    // A second read would now give rate false and channel GOOGLE; the old values show that the
    // first getter fixed both flags and channel.
    EXPECT_TRUE(config.ShowRate());
    EXPECT_EQ(config.Channel(), Channel::CN);
    EXPECT_EQ(reads, 1);
    auto lines = log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "_channel:CN"), 1);
}

TEST_F(DataConfigManagerTest, LinksFollowTheChannel) {
    // Returns the links by value as {more games, rating, privacy}, so each set outlives the
    // manager it came from when the next call emplaces another.
    auto links = [&](const char* channel) {
        auto& config = WithConfig(std::string(R"({"channel":")") + channel + "\"}");
        return std::array<std::string, 3>{config.MoreGames(), config.RatGames(), config.PrivacyUrl()};
    };
    auto ios = links("IOS"), google = links("GOOGLE"), tapio = links("TAPIO"), cn = links("CN");

    // More games: the developer page in the Android store on both store channels.
    EXPECT_FALSE(ios[0].empty());
    EXPECT_EQ(ios[0], google[0]);
    // Rating: the iOS developer page on IOS, the game's own page on GOOGLE.
    EXPECT_FALSE(ios[1].empty());
    EXPECT_FALSE(google[1].empty());
    EXPECT_NE(ios[1], google[1]);
    EXPECT_NE(ios[1], ios[0]);
    for (auto* other : {&tapio, &cn}) {
        EXPECT_EQ((*other)[0], "");
        EXPECT_EQ((*other)[1], "");
    }
    // Privacy: the English page everywhere but CN, which has its own.
    EXPECT_FALSE(ios[2].empty());
    EXPECT_EQ(google[2], ios[2]);
    EXPECT_EQ(tapio[2], ios[2]);
    EXPECT_FALSE(cn[2].empty());
    EXPECT_NE(cn[2], ios[2]);
}

TEST_F(DataConfigManagerTest, MissingLinksFileLeavesLinksEmptyButFlagsWork) {
    // The roots are cleared before the manager is created, so no links file can be found at
    // whatever point it is looked up.
    ctx->resources.SetRoots({});
    auto& config = WithConfig(R"({"share":true,"channel":"GOOGLE"})");
    EXPECT_TRUE(config.ShowShare());
    EXPECT_EQ(config.Channel(), Channel::GOOGLE);
    EXPECT_EQ(config.MoreGames(), "");
    EXPECT_EQ(config.RatGames(), "");
    EXPECT_EQ(config.PrivacyUrl(), "");
}

}  // namespace
}  // namespace tf
