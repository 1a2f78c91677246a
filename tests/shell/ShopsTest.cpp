/*
 * Tests the theme and block shops with their real layouts: the order of rows, buying, selecting,
 * going back and unsubscribing. A purchase goes through a row's buy button, and its result is read
 * from several places that must agree: the coins and current item in the profile, the stored
 * preferences, the theme manager and the state of the row's buttons. The rows listen to the
 * profile's change events, so they must leave those events when their shop is destroyed.
 */
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "engine/scene/Text.h"
#include "present/BlockSkins.h"
#include "present/ThemeManger.h"
#include "profile/PlayerInfo.h"
#include "shell/BlockItem.h"
#include "shell/BlockUI.h"
#include "shell/ThemeItem.h"
#include "shell/ThemeUI.h"

namespace tf {
namespace {

using State = ShopItem::ButtonState;

// Runs the real shops on the main scene; the helpers find a row by the item it sells, not by its
// position.
class Shops : public test::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The real shops, not the stand-ins the shell's tests use.
        Unstub(UIScreens::ThemeUI);
        Unstub(UIScreens::BlockUI);
        Stub(UIScreens::CoinPopup, "StubScreen");
        StartMain();
    }
    PlayerInfo& Profile() { return PlayerInfo::Instance(); }
    // Runs a frame after the push, so the shop's rows are ready when it returns.
    ThemeUI* OpenThemes() {
        ui->PushScreen(UIScreens::ThemeUI);
        Frames(1);
        return Screen<ThemeUI>(UIScreens::ThemeUI);
    }
    // Needs the theme shop to have been opened already. Returns null when no row sells this theme.
    ThemeItem* ThemeRow(ThemeType type) {
        for (ShopItem* row : Screen<ThemeUI>(UIScreens::ThemeUI)->Rows())
            if (auto* t = dynamic_cast<ThemeItem*>(row); t && t->type == type) return t;
        return nullptr;
    }
    BlockItem* BlockRow(BlockType type) {
        for (ShopItem* row : Screen<BlockUI>(UIScreens::BlockUI)->Rows())
            if (auto* b = dynamic_cast<BlockItem*>(row); b && b->type == type) return b;
        return nullptr;
    }
};

TEST_F(Shops, ThemeRowsFollowTheShopOrderWithoutGray) {
    ThemeUI* shop = OpenThemes();
    ASSERT_NE(shop, nullptr);
    std::vector<ThemeType> types;
    for (ShopItem* row : shop->Rows()) types.push_back(dynamic_cast<ThemeItem*>(row)->type);
    using T = ThemeType;
    // Seven rows; Black is second, which makes it Row1 in the node paths, since those count from
    // 0.
    EXPECT_EQ(types,
              (std::vector<T>{T::Star, T::Black, T::Default, T::Green, T::Blue, T::Purple, T::Yellow}));
    EXPECT_EQ(ThemeRow(T::Default)->currentButtonState, State::select);
    EXPECT_EQ(ThemeRow(T::Black)->buyPriceText->text, "200");
}

TEST_F(Shops, BuyingBlackNeedsTwoHundredCoins) {
    struct Case {
        int coins;
        UIScreens shown;
        int left;
        int owned;
        ThemeType current;
    };
    // One coin short and exactly enough. With 199 the coin popup opens and nothing changes; with
    // 200 the balance falls to 0, the theme is owned and it is put to use in the same press.
    for (Case c : {Case{199, UIScreens::CoinPopup, 199, 0, ThemeType::Default},
                   Case{200, UIScreens::ThemeUI, 0, 1, ThemeType::Black}}) {
        SCOPED_TRACE(c.coins);
        // Both cases share one profile, so ownership, theme and coins are set afresh each time.
        // The theme is reset in the profile and in the theme manager, as each holds its own copy.
        ctx->prefs().DeleteKey("themeBlack");
        Profile().CurrentTheme(ThemeType::Default);
        ThemeManger::Instance().SetThemeById(ThemeType::Default);
        Profile().Coin(c.coins);
        OpenThemes();
        Press(UIScreens::ThemeUI, "Panel/List/Content/Row1/buyButton");
        Frames(1);
        EXPECT_EQ(Current(), c.shown);
        EXPECT_EQ(Profile().Coin(), c.left);
        EXPECT_EQ(ctx->prefs().GetInt("themeBlack", 0), c.owned);
        EXPECT_EQ(Profile().CurrentTheme(), c.current);
        if (c.current == ThemeType::Black) {
            const auto& theme = ThemeManger::Instance().currentTheme;
            // The choice is stored by name, not as a number.
            EXPECT_EQ(ctx->prefs().GetString("CurrentTheme", ""), "Black");
            EXPECT_EQ(theme.bgColor, Color::Bytes(27, 27, 27));
            EXPECT_EQ(theme.fontColor, Color::Bytes(255, 255, 255));
            EXPECT_EQ(ThemeRow(ThemeType::Black)->currentButtonState, State::select);
        }
    }
}

TEST_F(Shops, TheBuyButtonOfAnOwnedThemeOnlySelects) {
    // Makes the theme owned without paying, so a press on its buy button has nothing to charge
    // for.
    Profile().SetThemeUnLocked(ThemeType::Green);
    Profile().Coin(500);
    OpenThemes();
    ThemeRow(ThemeType::Green)->OnBuyButtonClick();
    // The coins are untouched although the buy handler ran; only the selection moved.
    EXPECT_EQ(Profile().Coin(), 500);
    EXPECT_EQ(Profile().CurrentTheme(), ThemeType::Green);
    EXPECT_EQ(ThemeManger::Instance().currentThemeType, ThemeType::Green);
    // The row that was selected before has to give up its mark.
    EXPECT_EQ(ThemeRow(ThemeType::Default)->currentButtonState, State::unselect);
}

// On a fresh install Block2 is the skin in use but not owned: the row shows buy, and buying it
// finds it already current, so the select step changes nothing and raises no refresh.
TEST_F(Shops, BuyingTheSkinInUseChargesOnceAndShowsSelected) {
    Profile().Coin(1000);
    ui->PushScreen(UIScreens::BlockUI);
    Frames(1);
    BlockItem* block2 = BlockRow(BlockType::Block2);
    BlockItem* def = BlockRow(BlockType::Default);
    ASSERT_TRUE(block2 && def);
    EXPECT_EQ(Profile().CurrentBlock(), BlockType::Block2);
    EXPECT_EQ(block2->currentButtonState, State::buy);
    EXPECT_EQ(block2->buyPriceText->text, "500");
    // Owned but not in use, so it offers to be selected and not bought.
    EXPECT_EQ(def->currentButtonState, State::unselect);
    EXPECT_EQ(def->selectText->text, "Select");

    // Row1 is the Block2 row in this shop.
    Press(UIScreens::BlockUI, "Panel/List/Content/Row1/buyButton");
    EXPECT_EQ(Profile().Coin(), 500);
    // With no refresh event to rely on, the row must update its own state after the purchase.
    EXPECT_EQ(block2->currentButtonState, State::select);
    EXPECT_EQ(block2->selectText->text, "Selected");
    EXPECT_FALSE(block2->buyButton->ActiveSelf());
    block2->OnBuyButtonClick();  // a second press, by key or a stale button
    // The 500 left would pay for the skin once more, so a second charge would show up here as 0.
    EXPECT_EQ(Profile().Coin(), 500);
}

TEST_F(Shops, ThemeShopBackReturnsToItsOpener) {
    ui->PushScreen(UIScreens::HomeUI);
    Frames(1);
    Press(UIScreens::HomeUI, "Buttons/Theme");
    Frames(1);
    ASSERT_EQ(Current(), UIScreens::ThemeUI);
    // The shop was opened from the home screen's button, which makes that screen the one to return
    // to.
    PressBack();
    EXPECT_EQ(Current(), UIScreens::HomeUI);

    // Opened without an opener (the results screen): back keeps the given pause/results choice.
    ui->TetrisModelPause = true;
    OpenThemes();
    Press(UIScreens::ThemeUI, "Back");
    Frames(1);
    // With the flag true, back leads to the pause screen.
    EXPECT_EQ(Current(), UIScreens::PauseUI);
}

TEST_F(Shops, ADestroyedShopLeavesTheProfileEvents) {
    OpenThemes();
    ui->PushScreen(UIScreens::BlockUI);
    Frames(1);
    // One subscription for each of the seven theme rows; the block shop adds two to the other
    // event.
    EXPECT_EQ(Profile().onThemeChanged.Count(), 7u);
    EXPECT_EQ(Profile().onBlockChanged.Count(), 2u);
    ui->Existing(UIScreens::ThemeUI)->node().Destroy();
    ui->Existing(UIScreens::BlockUI)->node().Destroy();
    // Carries out the pending destruction now, so the counts below are taken after the rows are
    // gone.
    Node::FlushDestroyed();
    EXPECT_EQ(Profile().onThemeChanged.Count(), 0u);
    EXPECT_EQ(Profile().onBlockChanged.Count(), 0u);
    Profile().CurrentTheme(ThemeType::Blue);  // would reach freed rows had they stayed subscribed
    Profile().CurrentBlock(BlockType::Default);
}

}  // namespace
}  // namespace tf
