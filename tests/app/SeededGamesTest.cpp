// Seeded replays: each row plays one mode from a fixed seed with its game's bot and pins a hash of
// the final board, tray and score, so a change to the rules or to the generator shows here. A new
// game adds rows with its own bot (tests/<game>/...Bot.h returning its state as text).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Context.h"
#include "falling/FallingBot.h"
#include "grid/GridBot.h"
#include "hex/HexBot.h"
#include "jigsaw/JigsawBot.h"
#include "pop/PopBot.h"
#include "slide/SlideBot.h"
#include "support/InstalledGame.h"
#include "support/StateHash.h"

namespace tf {
namespace {

struct SeededRow {
    const char* name;
    GameMode mode;
    uint32_t seed;
    int moves;
    const char* hash;
    std::function<std::string(Context&, GameMode, int moves)> play;
};

void PrintTo(const SeededRow& row, std::ostream* os) {
    *os << row.name;
}

const SeededRow kRows[] = {
    {"classic", GameMode::classic, 11, 30, "322019dd8b8b84ee", test::PlayGridGame},
    {"plus", GameMode::plus, 12, 30, "f2125cac43c2b665", test::PlayGridGame},
    {"timer", GameMode::timer, 13, 30, "143fbbac7c441d4a", test::PlayGridGame},
    {"bomb", GameMode::bomb, 14, 30, "d01b1f59af71877f", test::PlayGridGame},
    {"color", GameMode::color, 15, 30, "27825b8aedb10859", test::PlayGridGame},
    {"hexa", GameMode::hexa, 16, 30, "c6bc51cf9d83f50c", test::PlayHexGame},
    {"pop", GameMode::pop, 16, 25, "dbce0e0eca3463ec", test::PlayPopGame},
    {"slide", GameMode::slide, 16, 30, "612c1f51b7a015e3", test::PlaySlideGame},
    {"jigsaw", GameMode::jigsaw, 16, 4, "1bdbc4b74b65b583", test::PlayJigsawGame},
    {"tetris", GameMode::tetris, 16, 40, "7fcba404851c7a1e", test::PlayFallingGame},
};

class SeededGame : public test::InstalledGameTest, public ::testing::WithParamInterface<SeededRow> {
  protected:
    void SetUp() override { InstallAndLoad(); }
};

TEST_P(SeededGame, ReplaysToThePinnedHash) {
    const SeededRow& row = GetParam();
    ctx->random.Seed(row.seed);
    const std::string state = row.play(*ctx, row.mode, row.moves);
    EXPECT_EQ(test::StateHash(state), row.hash) << state;
    // The same seed replays the same game in a fresh process state.
    Restart();
    SetUp();
    ctx->random.Seed(row.seed);
    EXPECT_EQ(row.play(*ctx, row.mode, row.moves), state);
}

INSTANTIATE_TEST_SUITE_P(Modes, SeededGame, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
