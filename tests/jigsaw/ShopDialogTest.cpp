/*
 * Checks buying hints with coins, through the static Purchase call and the stored totals, without
 * opening the dialog.
 */
#include <gtest/gtest.h>

#include "jigsaw/GameState.h"
#include "jigsaw/ShopDialog.h"
#include "profile/PlayerInfo.h"
#include "support/TestContext.h"

namespace tf::jigsaw {
namespace {

class JigsawShop : public test::ContextTest {};

TEST_F(JigsawShop, TenCoinsAHintAndNothingWhenShort) {
    struct Case {
        int coins, count;
        bool bought;
        int coinsAfter, hintsAfter;
    };
    // Each price has a case one coin short, which must change nothing, and one that pays exactly.
    // Ten hints cost 100, so 120 coins leave 20.
    for (Case c : {Case{9, 1, false, 9, 0}, Case{10, 1, true, 0, 1}, Case{49, 5, false, 49, 0},
                   Case{50, 5, true, 0, 5}, Case{120, 10, true, 20, 10}}) {
        ctx->prefs().SetInt("hint", 0);
        auto& player = PlayerInfo::Instance();
        player.Coin(c.coins);
        EXPECT_EQ(ShopDialog::Purchase(c.count), c.bought) << c.coins << " coins, " << c.count << " hints";
        EXPECT_EQ(player.Coin(), c.coinsAfter);
        EXPECT_EQ(GameState::Get().hint.GetValue(), c.hintsAfter);
    }
}

}  // namespace
}  // namespace tf::jigsaw
