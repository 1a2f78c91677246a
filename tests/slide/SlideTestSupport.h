#pragma once
#include <map>
#include <string>
#include <vector>

#include "slide/SlideBoard.h"

namespace tf::test {

// A slide board drawn as text, top row first: a run of one letter is one brick, '.' an empty cell.
// Bricks are made bottom row first, left to right, so list order follows the picture.
struct SlidePicture {
    SlideBoard board;
    std::map<int, char> letters;

    explicit SlidePicture(const std::vector<std::string>& rowsTopFirst) {
        int height = static_cast<int>(rowsTopFirst.size());
        for (int y = 0; y < height; ++y) {
            const std::string& row = rowsTopFirst[static_cast<size_t>(height - 1 - y)];
            for (int x = 0; x < static_cast<int>(row.size());) {
                char c = row[static_cast<size_t>(x)];
                if (c == '.') {
                    ++x;
                    continue;
                }
                int w = 1;
                while (x + w < static_cast<int>(row.size()) && row[static_cast<size_t>(x + w)] == c) ++w;
                letters[board.SpawnABrick(w - 1, x, y).id] = c;
                x += w;
            }
        }
    }
    int Id(char letter) const {
        for (auto& [id, c] : letters)
            if (c == letter) return id;
        return 0;
    }
    const BrickData& Brick(char letter) const { return *board.Find(Id(letter)); }
    // The board drawn back, `height` rows, top first.
    std::vector<std::string> Draw(int height) const {
        std::vector<std::string> rows(static_cast<size_t>(height), std::string(SlideBoard::NUM_COL, '.'));
        for (const BrickData& b : board.Bricks())
            for (const BrickCell& p : b.parts) {
                int r = b.y + p.y, c = b.x + p.x;
                if (r < height && c >= 0 && c < SlideBoard::NUM_COL) {
                    auto it = letters.find(b.id);
                    rows[static_cast<size_t>(height - 1 - r)][static_cast<size_t>(c)] =
                        it == letters.end() ? '#' : it->second;
                }
            }
        return rows;
    }
    // Gravity until nothing moves, as the frames of a cycle run it.
    int Settle() {
        board.SetFalling(true);
        int passes = 0;
        while (!board.FallStep().empty()) ++passes;
        return passes;
    }
};

}  // namespace tf::test
