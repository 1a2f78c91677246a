/*
 * Checks how JSON text becomes block templates and whether the shipped shape lists can be played.
 * The first tests feed hand-written text to BlockCatalogue::Parse and look at the resulting blocks
 * and at the log. The ShippedCatalogue tests take the lists that BlockTrayManager loads and try
 * some of them on the board, where CheckForEmptyBlocks tests a position and PlaceShape fills it.
 * Tests that place shapes size and rebuild the board first, and the tutorial test relies on cells
 * filled or emptied by its own earlier steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "grid/BlockCatalogue.h"
#include "grid/GridTestSupport.h"

namespace tf::test {
namespace {

// Cells and probe are [row, column] pairs. With the probe at [1, 1] the three cells become the
// offsets (-1, -1), (0, -1) and (0, 0), and the last one carries its own colour in place of the
// entry's GREEN.
constexpr const char* kGood =
    R"({"name": "Corner", "color": "GREEN", "hint": "#4CC38A", "probe": [1, 1],
        "cells": [[0, 0], [1, 0], [1, 1, "RED"]], "weights": [1, 2, 3, 4], "scale": 0.8})";

// Pastes the entries in unparsed and separated by commas, so a test can slip in one that is valid
// JSON but no object, such as [1, 2].
std::string Catalogue(const std::vector<std::string>& entries) {
    std::string text = R"({"templates": [)";
    for (size_t i = 0; i < entries.size(); ++i) text += (i ? "," : "") + entries[i];
    return text + "]}";
}

// Keeps the list order, so one comparison shows which entries survived, that none came twice and
// that they were not reordered.
std::vector<std::string> NamesOf(const std::vector<Block>& list) {
    std::vector<std::string> names;
    for (const Block& b : list) names.push_back(b.name);
    return names;
}

TEST(BlockCatalogue, ReadsOffsetsFromTheProbeCellAndColoursPerCell) {
    auto list = BlockCatalogue::Parse(Catalogue({kGood}), "test");
    ASSERT_EQ(list.size(), 1u);
    const Block& b = list[0];
    EXPECT_EQ(b.name, "Corner");
    EXPECT_EQ(b.blockProbability, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(b.OrigionalScale, 0.8f);
    EXPECT_EQ(b.thisBlockColorName, BlockColorName::GREEN);
    const BlockShape& s = b.ObjectDetails;
    ASSERT_EQ(s.objectBlocksids.size(), 3u);
    EXPECT_EQ(s.objectBlocksids[0].rowID, -1);
    EXPECT_EQ(s.objectBlocksids[0].columnId, -1);
    EXPECT_EQ(s.objectBlocksids[1].rowID, 0);
    EXPECT_EQ(s.objectBlocksids[1].columnId, -1);
    EXPECT_EQ(s.objectBlocksids[2].blockColorName, BlockColorName::RED);
    EXPECT_EQ(s.objectBlocksids[0].blockColorName, BlockColorName::GREEN);
    EXPECT_EQ(s.blockColor, Color::Hex("#4CC38A"));
    // Rows and columns measure the bounding box, so they stay 2 by 2 although one of its four
    // cells is missing.
    EXPECT_EQ(s.totalRows, 2);
    EXPECT_EQ(s.totalColumns, 2);
    EXPECT_EQ(s.totalBlocks, 3);
    // The probe is the bottom-right cell of a 2 x 2 drawing: half a cell right of and below its centre.
    EXPECT_EQ(s.ColliderObject, (Vec2{0.5f, -0.5f}));
}

TEST(BlockCatalogue, LogsAndSkipsEntriesThatAreNoTemplate) {
    const std::string good1 =
        R"({"name": "A", "color": "RED", "hint": "#EF5A5A", "probe": [0, 0], "cells": [[0, 0]], "weights": [1, 1, 1, 1]})";
    // All-zero weights are legal: B has to load, whereas the negative weight further down gets its
    // entry refused.
    const std::string good2 =
        R"({"name": "B", "color": "RED", "hint": "#EF5A5A", "probe": [0, 0], "cells": [[0, 0]], "weights": [0, 0, 0, 0]})";
    struct Case {
        const char* what;
        std::string entry;
    } cases[] = {
        {"not an object", R"([1, 2])"},
        {"no name",
         R"({"color": "RED", "hint": "#EF5A5A", "probe": [0, 0], "cells": [[0, 0]], "weights": [1, 1, 1, 1]})"},
        {"a copy's name",
         R"x({"name": "A(Clone)", "color": "RED", "hint": "#EF5A5A", "probe": [0, 0], "cells": [[0, 0]], "weights": [1, 1, 1, 1]})x"},
        {"duplicate name",
         R"({"name": "A", "color": "RED", "hint": "#EF5A5A", "probe": [0, 0], "cells": [[0, 0]], "weights": [1, 1, 1, 1]})"},
        {"unknown colour",
         R"({"name": "C", "color": "PINK", "hint": "#EF5A5A", "probe": [0, 0], "cells": [[0, 0]], "weights": [1, 1, 1, 1]})"},
        {"NONE as a cell colour",
         R"({"name": "C", "hint": "#EF5A5A", "probe": [0, 0], "cells": [[0, 0, "NONE"]], "weights": [1, 1, 1, 1]})"},
        {"cell without any colour",
         R"({"name": "C", "hint": "#EF5A5A", "probe": [0, 0], "cells": [[0, 0]], "weights": [1, 1, 1, 1]})"},
        {"no cells",
         R"({"name": "C", "color": "RED", "hint": "#EF5A5A", "probe": [0, 0], "cells": [], "weights": [1, 1, 1, 1]})"},
        {"cell not a pair",
         R"({"name": "C", "color": "RED", "hint": "#EF5A5A", "probe": [0, 0], "cells": [[0]], "weights": [1, 1, 1, 1]})"},
        {"duplicate cell",
         R"({"name": "C", "color": "RED", "hint": "#EF5A5A", "probe": [0, 0], "cells": [[0, 0], [0, 0]], "weights": [1, 1, 1, 1]})"},
        {"probe outside",
         R"({"name": "C", "color": "RED", "hint": "#EF5A5A", "probe": [1, 0], "cells": [[0, 0]], "weights": [1, 1, 1, 1]})"},
        {"probe in the bounding box but off the cells",
         R"({"name": "C", "color": "RED", "hint": "#EF5A5A", "probe": [1, 1], "cells": [[0, 0], [0, 1], [1, 0]], "weights": [1, 1, 1, 1]})"},
        {"no probe",
         R"({"name": "C", "color": "RED", "hint": "#EF5A5A", "cells": [[0, 0]], "weights": [1, 1, 1, 1]})"},
        {"bad hint",
         R"({"name": "C", "color": "RED", "hint": "red", "probe": [0, 0], "cells": [[0, 0]], "weights": [1, 1, 1, 1]})"},
        {"three weights",
         R"({"name": "C", "color": "RED", "hint": "#EF5A5A", "probe": [0, 0], "cells": [[0, 0]], "weights": [1, 1, 1]})"},
        {"negative weight",
         R"({"name": "C", "color": "RED", "hint": "#EF5A5A", "probe": [0, 0], "cells": [[0, 0]], "weights": [1, -1, 1, 1]})"},
        {"zero scale",
         R"({"name": "C", "color": "RED", "hint": "#EF5A5A", "probe": [0, 0], "cells": [[0, 0]], "weights": [1, 1, 1, 1], "scale": 0})"},
    };
    // Each faulty entry sits between A and B, so the parser has to go on after it and not stop
    // with what it has. A second A that slipped through would show up as A, A, B.
    for (const Case& c : cases) {
        LogCapture log;
        auto list = BlockCatalogue::Parse(Catalogue({good1, c.entry, good2}), "test");
        EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"A", "B"})) << c.what;
        // Entries count from zero: A is 0, the faulty one is 1 and B is 2.
        EXPECT_TRUE(log.Contains("entry 1")) << c.what;
    }
}

TEST(BlockCatalogue, AnUnreadableFileGivesAnEmptyList) {
    // In turn: no text, JSON cut off in the middle, a root that is no object, and an object
    // without the templates key. Each has to log the source name passed as the second argument,
    // which tells which list failed.
    for (const char* text : {"", "{\"templates\": [", "[]", R"({"shapes": []})"}) {
        LogCapture log;
        EXPECT_TRUE(BlockCatalogue::Parse(text, "broken").empty()) << text;
        EXPECT_TRUE(log.Contains("broken")) << text;
    }
}

TEST(BlockCatalogue, TheHexListCarriesThreeWeights) {
    const std::string three =
        R"({"name": "H", "color": "RED", "hint": "#EF5A5A", "probe": [0, 0], "cells": [[0, 0]], "weights": [1, 2, 3]})";
    // The third argument sets how many weights an entry must have. H with three passes, while
    // kGood, valid under the default, is skipped for having four. The unused fourth slot is left
    // at 0.
    auto list = BlockCatalogue::Parse(Catalogue({three, kGood}), "hex", 3);
    EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"H"}));
    EXPECT_EQ(list[0].blockProbability, (std::array<int, 4>{1, 2, 3, 0}));
}

class ShippedCatalogue : public BoardTest {
  protected:
    ShippedCatalogue() {
        UseGameData();
        tray.LoadCatalogues();
    }
    // The shape fills exactly the still-empty cells of `line` when its probe is on `anchor`.
    bool CompletesLine(const Block& b, std::pair<int, int> anchor, bool row, int line) {
        std::vector<BlockData*> targets;
        if (!board.CheckForEmptyBlocks(b.ObjectDetails, anchor.first, anchor.second, targets)) return false;
        size_t open = 0;
        for (const BlockData& cell : board.BlockList)
            if (!cell.isFilled && (row ? cell.rowId : cell.columnId) == line) ++open;
        // Equal counts with every target on the line mean an exact cover, because Parse refuses
        // duplicate cells and so no target counts twice. With three cells open in a row, a domino
        // fails on the count and a three-cell corner fails on the line.
        return targets.size() == open && std::all_of(targets.begin(), targets.end(), [&](BlockData* t) {
                   return (row ? t->rowId : t->columnId) == line;
               });
    }
    // Only the tutorial's line is filled, and all of it when `full`.
    void ExpectOnlyLineFilled(bool row, int line, bool full) {
        for (const BlockData& cell : board.BlockList) {
            bool onLine = (row ? cell.rowId : cell.columnId) == line;
            // While the line is only partly filled its own cells are left unchecked, since either
            // state is right there. Cells off the line must be empty in both cases.
            if (!onLine || full) {
                EXPECT_EQ(cell.isFilled, onLine) << cell.rowId << "," << cell.columnId;
            }
        }
    }
    // Some shape of `shapes`, probe on a cell of the line (the only cells that take it), completes the line.
    void CompleteWithOneMore(const std::vector<const Block*>& shapes, bool row, int line) {
        // Stops at the first shape that works, because once it is placed the line has no open cell
        // left for another.
        for (const Block* b : shapes)
            for (int i = 0; i < board.TotalRows; ++i) {
                // i runs along the line: it is the column for a row and the row for a column.
                // TotalRows bounds both, which relies on the board being square.
                std::pair<int, int> anchor = row ? std::pair{line, i} : std::pair{i, line};
                if (!CompletesLine(*b, anchor, row, line)) continue;
                board.PlaceShape(b->ObjectDetails, anchor.first, anchor.second);
                ExpectOnlyLineFilled(row, line, true);
                return;
            }
        ADD_FAILURE() << "no shape completes " << (row ? "row " : "column ") << line;
    }
    BlockTrayManager tray;
};

TEST_F(ShippedCatalogue, EveryListLoadsWhole) {
    struct List {
        const char* path;
        const std::vector<Block>& loaded;
    } lists[] = {{"shapes/blockList.json", tray.blockList},
                 {"shapes/blockPlusList.json", tray.blockPlusList},
                 {"shapes/blockBombList.json", tray.blockBombList},
                 {"shapes/blockColorList.json", tray.blockColorList}};
    for (const List& l : lists) {
        auto raw = nlohmann::json::parse(*ctx->resources.LoadText(l.path));
        // Parse drops a faulty entry with no more than a log line, so the loaded size is held
        // against the entry count of the raw JSON.
        EXPECT_EQ(l.loaded.size(), raw["templates"].size()) << l.path << ": an entry was skipped";
        for (int level = 0; level < 4; ++level) {
            // Single weights may be 0 and negative ones do not load, so a total of 0 would mean
            // that every template has weight 0 at this level.
            int total = 0;
            for (const Block& b : l.loaded) total += b.blockProbability[static_cast<size_t>(level)];
            EXPECT_GT(total, 0) << l.path << " level " << level;
        }
    }
    for (const auto* list : {&tray.blockList, &tray.blockPlusList, &tray.blockBombList})
        for (const Block& b : *list)
            for (const BlockShapeDetails& cell : b.ObjectDetails.objectBlocksids)
                EXPECT_EQ(cell.blockColorName, b.thisBlockColorName) << b.name << " is one colour";
}

// The fit rule tests the cell under the probe, so a probe on a shape's own cell is what lets a shape
// held over exactly its empty cells drop; the shipped lists must load whole under that rule.
TEST_F(ShippedCatalogue, EveryProbeIsOnOneOfItsShapesCells) {
    for (const auto* list : {&tray.blockList, &tray.blockPlusList, &tray.blockBombList, &tray.blockColorList})
        for (const Block& b : *list) {
            const auto& cells = b.ObjectDetails.objectBlocksids;
            EXPECT_TRUE(std::any_of(cells.begin(), cells.end(),
                                    [](const BlockShapeDetails& c) { return c.rowID == 0 && c.columnId == 0; }))
                << b.name;
        }
}

// A corner held with its probe over a free cell of a board whose bounding-box corner is filled.
TEST_F(ShippedCatalogue, ACornerFitsOverExactlyItsCells) {
    // OnEnable settles the board size, so it has to run before ReInitializeBlocks creates the
    // cells.
    board.OnEnable(false);
    doc.ResetGameData();
    board.ReInitializeBlocks();
    auto corner = std::find_if(tray.blockList.begin(), tray.blockList.end(),
                               [](const Block& b) { return b.name == "Corner3Right"; });
    ASSERT_NE(corner, tray.blockList.end());
    // Corner3Right covers (0,0), (0,1), (1,0) of its box; (1,1) is the box's empty corner.
    board.FillCell(*board.GetBlockData(5, 5), BlockColorName::RED);
    // The box is meant to lie over (4,4) to (5,5), with its empty corner on the filled cell. The
    // probe is on one of the shape's cells, so its anchor is within 4 to 5 both ways, and trying 3
    // to 5 finds it without knowing which.
    bool fitsSomewhereAround = false;
    for (int r = 3; r <= 5; ++r)
        for (int c = 3; c <= 5; ++c) {
            std::vector<BlockData*> targets;
            if (!board.CheckForEmptyBlocks(corner->ObjectDetails, r, c, targets)) continue;
            std::set<std::pair<int, int>> covered;
            for (BlockData* t : targets) covered.insert({t->rowId, t->columnId});
            if (covered == std::set<std::pair<int, int>>{{4, 4}, {4, 5}, {5, 4}}) fitsSomewhereAround = true;
        }
    EXPECT_TRUE(fitsSomewhereAround) << "the corner is refused over its three empty cells";
}

TEST_F(ShippedCatalogue, TheReviveShapesAreTheSmallestTheListsAllow) {
    // Classic must open with the tutorial's domino; the other lists can open with a dot.
    EXPECT_EQ(tray.blockList[0].ObjectDetails.objectBlocksids.size(), 2u);
    EXPECT_EQ(tray.blockPlusList[0].ObjectDetails.objectBlocksids.size(), 1u);
    EXPECT_EQ(tray.blockBombList[0].ObjectDetails.objectBlocksids.size(), 1u);
    std::set<BlockColorName> colours;
    for (int i = 0; i < 3; ++i) {
        const auto& cells = tray.blockColorList[static_cast<size_t>(i)].ObjectDetails.objectBlocksids;
        ASSERT_EQ(cells.size(), 1u);
        colours.insert(cells[0].blockColorName);
    }
    EXPECT_EQ(colours.size(), 3u) << "the color revive offers three colours";
}

TEST_F(ShippedCatalogue, FirstFiveClassicTemplatesSolveTheTutorial) {
    // The flag must be set before OnEnable, which reads it to choose the 5 x 5 board.
    doc.isHelpRunning = 1;
    board.OnEnable(false);
    doc.ResetGameData();
    board.ReInitializeBlocks();
    ASSERT_EQ(board.BlockList.size(), 25u);
    const std::vector<Block>& T = tray.blockList;
    ASSERT_GE(T.size(), 5u);

    // Row phase: the hand drops slot 0 (T[0]) with its probe on row 2, column 1.
    ASSERT_TRUE(board.CheckForEmptyBlocks(T[0].ObjectDetails, 2, 1));
    board.PlaceShape(T[0].ObjectDetails, 2, 1);
    ExpectOnlyLineFilled(true, 2, false);
    // The domino has taken two of the row's five cells, so the completing shape must cover exactly
    // the other three; T[0] itself cannot.
    CompleteWithOneMore({&T[0], &T[1], &T[2]}, true, 2);
    // PlaceShape leaves a full line standing, so the row is emptied by hand. Its cell (2, 2) also
    // belongs to column 2, and the other four would break the check that everything off that
    // column is empty.
    for (int c = 0; c < 5; ++c) board.EmptyCell(*board.GetBlockData(2, c));

    // Column phase: the hand drops slot 2 (T[4]) with its probe on row 1, column 2.
    ASSERT_TRUE(board.CheckForEmptyBlocks(T[4].ObjectDetails, 1, 2));
    board.PlaceShape(T[4].ObjectDetails, 1, 2);
    ExpectOnlyLineFilled(false, 2, false);
    CompleteWithOneMore({&T[2], &T[3], &T[4]}, false, 2);
}

}  // namespace
}  // namespace tf::test
