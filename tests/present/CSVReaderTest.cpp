/*
 * Pins down the CSV dialect of the text tables, which differs from the common one in its treatment
 * of quotes, trailing commas and carriage returns. The tests climb through three layers: one line
 * into fields, text into rows, and text into a grid. Texts already written for the tables depend
 * on these oddities, so a change to the reader that looks like a tidy-up can alter them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "present/CSVReader.h"

namespace tf {
namespace {

using Fields = std::vector<std::string>;

struct LineCase {
    const char* name;
    std::string line;
    Fields fields;
};

// GoogleTest finds this by overload and prints the short name in place of the raw bytes of the
// struct.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvLineSplit : public testing::TestWithParam<LineCase> {};

TEST_P(CsvLineSplit, FollowsTheTableDialect) {
    EXPECT_EQ(CSVReader::SplitCsvLine(GetParam().line), GetParam().fields);
}

// A comma separates unless it follows a quote or ends the line: a",b,c gives a",b and c, while
// a,b, gives a and b, with its comma kept. The names become part of the test names, so they must
// be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvLineSplit,
    testing::Values(LineCase{"PlainRow", "key,Hello,你好", {"key", "Hello", "你好"}},
                    // The quoted texts x and y joined by one comma inside the outer quotes.
                    LineCase{"QuotedPairJoinsWithOneComma", "a,\"x\",\"y\"", {"a", "\"x,y\""}},
                    LineCase{"QuoteCommaQuoteIsALiteralComma",
                             "k,Oops\",\" too late,哎呀",
                             {"k", "Oops, too late", "哎呀"}},
                    LineCase{"TrailingCommaStaysInLastField", "a,b,", {"a", "b,"}},
                    LineCase{"LeadingCommaEndsAnEmptyFirstField", ",b,c", {"", "b", "c"}},
                    LineCase{"ConsecutiveCommasGiveEmptyFields", "a,,,b", {"a", "", "", "b"}},
                    LineCase{"CarriageReturnStaysInLastField", "a,b\r", {"a", "b\r"}},
                    LineCase{"DoubledQuotesCollapseBeforeScanning",
                             "a,say \"\"hi\"\" now,b",
                             {"a", "say \"hi\" now", "b"}},
                    LineCase{"CommaAfterAQuoteDoesNotSeparate", "a\",b,c", {"a\",b", "c"}},
                    LineCase{"SingleCharacterRow", "x", {"x"}}, LineCase{"EmptyRowHasNoFields", "", {}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The final line feed yields an empty last row, so callers have to expect one.
TEST(CsvRows, SplitAtLineFeedsOnlyAndKeepCarriageReturns) {
    EXPECT_EQ(CSVReader::SplitCsvGridByRows("a,1\r\nb,2\rc,3\n"), Fields({"a,1\r", "b,2\rc,3", ""}));
}

TEST(CsvRows, DropRowsContainingTheCommentMarkAnywhere) {
    const std::string text = "[@comment] header\nkey,text\nother,mid [@comment] text,中\nlast,x";
    EXPECT_EQ(CSVReader::SplitCsvGridByRows(text), Fields({"key,text", "last,x"}));
}

// The commented row has five fields but is dropped before measuring, so the widest row left has 3
// and the width is 3 + 1 = 4; three rows give a height of 4. At takes the column first, and short
// rows, the spare edge and positions outside the grid all read as "".
TEST(CsvGrid, HasOneColumnAndOneRowMoreThanTheData) {
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid("a,b\n[@comment] x,y,z,w,v\nc,d,e\nf");
    EXPECT_EQ(grid.Width(), 4);
    EXPECT_EQ(grid.Height(), 4);
    EXPECT_EQ(grid.At(0, 0), "a");
    EXPECT_EQ(grid.At(1, 0), "b");
    EXPECT_EQ(grid.At(2, 1), "e");
    EXPECT_EQ(grid.At(0, 2), "f");
    EXPECT_EQ(grid.At(1, 2), "");
    EXPECT_EQ(grid.At(3, 3), "");
    EXPECT_EQ(grid.At(9, -1), "");
}

// No fields plus the spare column makes a width of 1; one empty row plus the spare row makes a
// height of 2.
TEST(CsvGrid, EmptyTextGivesOneEmptyRowPlusTheSpareOne) {
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid("");
    EXPECT_EQ(grid.Width(), 1);
    EXPECT_EQ(grid.Height(), 2);
    EXPECT_EQ(grid.At(0, 0), "");
}

}  // namespace
}  // namespace tf
