/*
 * Turns a level's saved placement into JSON text and back. Writing takes the entries as they
 * stand, while reading checks each one and gives up on the whole text at the first that fails, so
 * a caller gets a complete list or none. Whether an id belongs to the level is left to
 * TileRegion::PlaceSaved.
 */
#include "jigsaw/LevelPrefs.h"

#include <nlohmann/json.hpp>
#include <set>

#include "jigsaw/HexPos.h"

namespace tf::jigsaw {

std::string LevelPrefs::ToJson() const {
    // Made an array up front so that an empty placement is written as [] and not as null, which
    // FromJson would refuse.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (auto& p : piecesPrefs) {
        nlohmann::ordered_json e;
        e["id"] = p.id;
        e["boardPosition"] = p.boardPosition;
        list.push_back(e);
    }
    nlohmann::ordered_json j;
    j["piecesPrefs"] = list;
    return j.dump();
}

std::optional<LevelPrefs> LevelPrefs::FromJson(const std::string& text, std::string& reason) {
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        reason = "malformed JSON";
        return std::nullopt;
    }
    if (!j.is_object() || !j.contains("piecesPrefs") || !j["piecesPrefs"].is_array()) {
        reason = "no \"piecesPrefs\" list";
        return std::nullopt;
    }
    LevelPrefs prefs;
    std::set<int> ids;
    for (auto& e : j["piecesPrefs"]) {
        if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer() ||
            !e.contains("boardPosition") || !e["boardPosition"].is_string()) {
            reason = "an entry is not {\"id\", \"boardPosition\"}";
            return std::nullopt;
        }
        PiecePrefs p{e["id"].get<int>(), e["boardPosition"].get<std::string>()};
        if (!ids.insert(p.id).second) {
            reason = "piece " + std::to_string(p.id) + " saved twice";
            return std::nullopt;
        }
        if (!ParsePair(p.boardPosition)) {
            reason = "bad position '" + p.boardPosition + "'";
            return std::nullopt;
        }
        prefs.piecesPrefs.push_back(std::move(p));
    }
    return prefs;
}

}  // namespace tf::jigsaw
