/*
 * Loads the leaderboard identifiers from JSON and maps game modes to boards. FromJson looks up
 * each board by its BoardName, and IdOf later finds the identifier through BoardOf, so both depend
 * on the numbering of Board. A board without a usable identifier keeps an empty string, which
 * callers must check for.
 */
#include "profile/LeaderboardTable.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/res/Resources.h"

namespace tf {

namespace {
constexpr const char* kResource = "config/leaderboards.json";
}

LeaderboardTable LeaderboardTable::Load(const Resources& resources) {
    auto text = resources.LoadText(kResource);
    if (!text) return {};  // Resources logs the miss
    return FromJson(*text);
}

LeaderboardTable LeaderboardTable::FromJson(const std::string& text) {
    LeaderboardTable table;
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        spdlog::warn("Leaderboards: {} is not a JSON object; no scores will be posted", kResource);
        return table;
    }
    // The index is cast straight to Board, so the enum must run from 0 without gaps and match the
    // size of ids_.
    for (size_t i = 0; i < table.ids_.size(); ++i) {
        const char* name = BoardName(static_cast<Board>(i));
        auto it = json.find(name);
        // A missing, non-text or empty identifier costs just that board; the loop goes on with the
        // others.
        if (it != json.end() && it->is_string() && !it->get<std::string>().empty())
            table.ids_[i] = it->get<std::string>();
        else
            spdlog::warn("Leaderboards: {} names no {} board", kResource, name);
    }
    return table;
}

LeaderboardTable::Board LeaderboardTable::BoardOf(GameMode mode) {
    switch (mode) {
        case GameMode::classic:
            return Board::classic;
        case GameMode::plus:
        case GameMode::tetris:
            return Board::plus;
        case GameMode::timer:
            return Board::timer;
        case GameMode::bomb:
            return Board::bomb;
        case GameMode::color:
            return Board::color;
        case GameMode::hexa:
            return Board::hexa;
        case GameMode::slide:
            return Board::slide;
        // Modes without a case, such as jigsaw, land on the pop board, so a new mode does too
        // until it gets its own case.
        default:
            return Board::pop;
    }
}

const char* LeaderboardTable::BoardName(Board board) {
    switch (board) {
        case Board::classic:
            return "classic";
        case Board::plus:
            return "plus";
        case Board::timer:
            return "timer";
        case Board::bomb:
            return "bomb";
        case Board::color:
            return "color";
        case Board::hexa:
            return "hexa";
        case Board::slide:
            return "slide";
        case Board::pop:
            return "pop";
    }
    // Reached only by a value outside the enum.
    return "pop";
}

}  // namespace tf
