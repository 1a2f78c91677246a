// The colour-symbol setting across the games: with it on, every coloured cell drawn (boards, trays,
// previews) carries its colour's symbol, one symbol per colour; with it off, no cell carries one;
// switching it over a running game redraws the cells at once.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "falling/FallingBot.h"
#include "grid/BlockImageDetails.h"
#include "grid/GridBot.h"
#include "hex/HexArt.h"
#include "hex/HexBot.h"
#include "pop/PopBot.h"
#include "present/ColorSymbols.h"
#include "slide/SlideBot.h"
#include "support/InstalledGame.h"

namespace tf {
namespace {

bool InList(const std::vector<BlockImageDetails>& list, const std::string& sprite) {
    return BlockSymbol(list, sprite) >= 0;
}

struct SymbolRow {
    const char* name;
    GameMode mode;
    UIScreens screen;
    std::function<std::string(Context&, GameMode, int moves)> play;
    // A node drawn as a coloured cell of this game.
    std::function<bool(const Node&, const Image&)> coloured;
    // Part of the name of a cell outside the board (tray shape, next piece) that must be marked too.
    const char* besideBoard;
    // Each colour is drawn by its own sprite (bricks of different widths share colours, not pictures).
    bool oneSpritePerColour = true;
};

void PrintTo(const SymbolRow& row, std::ostream* os) {
    *os << row.name;
}

bool NameHas(const Node& n, const char* part) {
    return n.Name().find(part) != std::string::npos;
}

const SymbolRow kRows[] = {
    {"classic", GameMode::classic, UIScreens::GamePlayUI, test::PlayGridGame,
     [](const Node&, const Image& i) { return InList(DefaultBlockImageList(), i.sprite); }, "cell_"},
    {"hexa", GameMode::hexa, UIScreens::GamePlayHexUI, test::PlayHexGame,
     [](const Node&, const Image& i) { return InList(HexArt::ImageList(), i.sprite); }, "cell_"},
    {"tetris", GameMode::tetris, UIScreens::InGameUI, test::PlayFallingGame,
     [](const Node& n, const Image& i) {
         // Walls are drawn black.
         return (NameHas(n, "Field ") || NameHas(n, "Block ")) && !(i.color == Color(0, 0, 0, 1));
     },
     "NextBlock"},
    {"pop", GameMode::pop, UIScreens::GamePopUI, test::PlayPopGame,
     [](const Node& n, const Image&) { return n.Name().rfind("Star_", 0) == 0; }, "Star_"},
    // A brick shows one symbol over its picture; the game has no tray.
    {"slide", GameMode::slide, UIScreens::GamePlaySlideUI, test::PlaySlideGame,
     [](const Node&, const Image& i) { return i.sprite.rfind("slide_brick", 0) == 0; }, "Picture", false},
};

class ColorSymbolsInGames : public test::InstalledGameTest, public ::testing::WithParamInterface<SymbolRow> {
  protected:
    void SetUp() override { InstallAndLoad(); }
    Node& Screen() { return ui->Get(GetParam().screen)->node(); }

    struct Seen {
        int coloured = 0, marked = 0, besideBoard = 0, symbolNodes = 0;
        std::map<std::string, std::set<std::string>> symbolsOfColour;
        std::map<std::string, std::set<std::string>> coloursOfSymbol;
    };
    void Walk(const Node& n, Seen& seen) {
        if (ColorSymbols::IsSymbolNode(n) && n.ActiveInHierarchy() && !n.IsDestroyed()) ++seen.symbolNodes;
        const Image* image = n.GetComponent<Image>();
        if (image && !n.IsDestroyed() && n.ActiveInHierarchy() && GetParam().coloured(n, *image)) {
            ++seen.coloured;
            // A highlighted star is still its colour.
            std::string sprite = image->sprite;
            if (auto at = sprite.find("_select"); at != std::string::npos) sprite.erase(at);
            const std::string colour = sprite + " " + std::to_string(image->color.r) +
                                       std::to_string(image->color.g) + std::to_string(image->color.b);
            for (const auto& child : n.Children()) {
                if (!ColorSymbols::IsSymbolNode(*child) || child->IsDestroyed()) continue;
                const std::string symbol = child->GetComponent<Image>()->sprite;
                ++seen.marked;
                if (NameHas(n, GetParam().besideBoard)) ++seen.besideBoard;
                seen.symbolsOfColour[colour].insert(symbol);
                seen.coloursOfSymbol[symbol].insert(colour);
            }
        }
        for (const auto& child : n.Children()) Walk(*child, seen);
    }
    void ExpectMarks(bool on) {
        Frames(1);
        Seen seen;
        Walk(Screen(), seen);
        ASSERT_GT(seen.coloured, 0) << "the game drew no coloured cell";
        if (!on) {
            EXPECT_EQ(seen.symbolNodes, 0);
            return;
        }
        EXPECT_EQ(seen.marked, seen.coloured) << "every coloured cell carries one symbol";
        EXPECT_GT(seen.besideBoard, 0) << "cells beside the board are marked too";
        EXPECT_GE(seen.symbolsOfColour.size(), 2u);
        for (const auto& [colour, symbols] : seen.symbolsOfColour)
            EXPECT_EQ(symbols.size(), 1u) << colour << " shows more than one symbol";
        if (GetParam().oneSpritePerColour) {
            for (const auto& [symbol, colours] : seen.coloursOfSymbol)
                EXPECT_EQ(colours.size(), 1u) << symbol << " marks more than one colour";
        }
    }
};

TEST_P(ColorSymbolsInGames, TheStoredSwitchMarksEveryColouredCellAndATogglePassesAtOnce) {
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored on" : "stored off");
        if (stored) {
            Restart();
            ctx->prefs().SetInt(ColorSymbols::kKey, 1);
            InstallAndLoad();
        }
        GetParam().play(*ctx, GetParam().mode, 6);
        ExpectMarks(stored);
        ColorSymbols::Instance().Set(!stored);
        ExpectMarks(!stored);
        EXPECT_EQ(ctx->prefs().GetInt(ColorSymbols::kKey, -1), stored ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, ColorSymbolsInGames, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
