// The pop board text: whatever parses must format back to a text that parses to the same stars.
#include "pop/GameManager.h"
#include "support/FuzzSupport.h"

using tf::GameManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (tf::fuzz::Quiet(), true);
    (void)quiet;
    std::string why;
    auto board = GameManager::ParseBoard(tf::fuzz::Text(data, size), &why);
    if (!board) {
        // A refusal has to come with an explanation in why.
        tf::fuzz::Check(!why.empty(), "a refused board names no reason");
        return 0;
    }
    // The input itself need not equal this text. Only the stars read from the two texts are
    // compared.
    std::string text = GameManager::FormatBoard(*board);
    auto again = GameManager::ParseBoard(text, &why);
    tf::fuzz::Check(again.has_value(), "a formatted board does not parse: " + why);
    tf::fuzz::Check(*again == *board, "the board changed over a round trip: " + text);
    // The upper bounds are exclusive: x runs from 0 to colNum - 1 and y from 0 to rowNum - 1.
    for (auto& s : *board)
        tf::fuzz::Check(s.x >= 0 && s.x < GameManager::colNum && s.y >= 0 && s.y < GameManager::rowNum,
                        "a parsed star lies off the board");
    return 0;
}
