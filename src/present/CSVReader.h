#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tf {

// Reader for the text table's own comma dialect. It is not RFC 4180: a comma that follows a double
// quote does not separate, the sequence "," stands for a literal comma, and the last character of a
// row always belongs to its last field.
class CSVReader {
  public:
    // Cells by (column, row); cells that no row filled are empty. It has one column more than the
    // widest row and one row more than the number of rows, so lookups one past the data stay valid.
    class Grid {
      public:
        Grid() = default;
        Grid(int width, int height) : width_(width), height_(height), cells_(Size(width, height)) {}
        int Width() const { return width_; }
        int Height() const { return height_; }
        // Empty for any cell outside the grid.
        const std::string& At(int column, int row) const;
        void Set(int column, int row, std::string value);

      private:
        static size_t Size(int width, int height) { return static_cast<size_t>(width) * height; }
        int width_ = 0;
        int height_ = 0;
        std::vector<std::string> cells_;
    };

    static Grid SplitCsvGrid(std::string_view text);
    // Rows split at line feeds only (a carriage return stays in the row); rows containing
    // "[@comment]" are dropped.
    static std::vector<std::string> SplitCsvGridByRows(std::string_view text);
    static std::vector<std::string> SplitCsvLine(std::string_view line);
};

}  // namespace tf
