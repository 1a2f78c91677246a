#include "core/GameDataManager.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <vector>

#include "core/CurrentGame.h"
#include "core/GameState.h"
#include "engine/Context.h"

namespace tf {

namespace {

constexpr const char* kRoot = "resources";
constexpr const char* kSlotElements[3] = {"suggestedObject1", "suggestedObject2", "suggestedObject3"};
// Every document variant has these; readers rely on them.
constexpr const char* kRequiredHeader[] = {"totalScore",      "currentScore",     "timerValue",
                                           "currentMode",     "suggestedObject1", "suggestedObject2",
                                           "suggestedObject3"};

void AddDeclaration(pugi::xml_document& doc) {
    pugi::xml_node decl = doc.prepend_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-16";
    decl.append_attribute("standalone") = "no";
}

void AddHeader(pugi::xml_node root, const char* element, const char* attribute, const char* value) {
    root.append_child(element).append_attribute(attribute) = value;
}

int ParseInt(const char* text, int fallback) {
    std::string_view s(text);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return (ec == std::errc() && end == s.data() + s.size() && !s.empty()) ? value : fallback;
}

// Short texts compared inline: a library call per attribute would be most of a move's cost.
bool SameText(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// The digits of a cell's row and column, compared as text like the document stores them.
struct CellAt {
    CellAt(int row, int column) {
        *std::to_chars(row_, row_ + sizeof row_ - 1, row).ptr = '\0';
        *std::to_chars(column_, column_ + sizeof column_ - 1, column).ptr = '\0';
    }
    // By name, whatever the attribute order.
    bool Matches(pugi::xml_node node) const {
        return SameText(node.attribute("row").value(), row_) &&
               SameText(node.attribute("col").value(), column_);
    }
    // Every move searches the board's hundred cells, so this reads only the first attribute: "row"
    // as the game writes it. A document written in another order is searched by Matches.
    bool RowFirstMatches(pugi::xml_node node) const {
        return SameText(node.first_attribute().value(), row_) && Matches(node);
    }
    char row_[16], column_[16];
};

}  // namespace

GameDataManager::GameDataManager() {
    MakeFreshDocument(GameDoc);
}

GameDataManager& GameDataManager::Instance() {
    return Context::Current().Get<GameDataManager>();
}

GameMode GameDataManager::CurrentMode() {
    return GameState::Get().gamePlayMode;
}

void GameDataManager::MakeFreshDocument(pugi::xml_document& doc) {
    doc.reset();
    AddDeclaration(doc);
    pugi::xml_node root = doc.append_child(kRoot);
    AddHeader(root, "totalScore", "score", "0");
    AddHeader(root, "currentScore", "score", "0");
    AddHeader(root, "timerValue", "time", "120");
    AddHeader(root, "currentMode", "modeId", "0");
    AddHeader(root, "linesValue", "lines", "0");
    for (const char* slot : kSlotElements) AddHeader(root, slot, "objectName", "");
}

void GameDataManager::ResetDocumentForTray() {
    GameDoc.reset();
    AddDeclaration(GameDoc);
    pugi::xml_node root = GameDoc.append_child(kRoot);
    AddHeader(root, "totalScore", "score", "");
    AddHeader(root, "currentScore", "score", "0");
    AddHeader(root, "timerValue", "time", "120");
    AddHeader(root, "currentMode", "modeId", "");
    for (const char* slot : kSlotElements) AddHeader(root, slot, "objectName", "");
}

bool GameDataManager::ParseDocument(const std::string& text, pugi::xml_document& doc,
                                    const std::string& what) {
    pugi::xml_document parsed;
    pugi::xml_parse_result result = parsed.load_string(text.c_str());
    if (!result) {
        spdlog::warn("{} does not parse ({} at offset {}); ignoring it", what, result.description(),
                     static_cast<long long>(result.offset));
        return false;
    }
    pugi::xml_node root = parsed.document_element();
    if (std::string_view(root.name()) != kRoot) {
        spdlog::warn("{} is not a saved game (root '{}'); ignoring it", what, root.name());
        return false;
    }
    for (const char* element : kRequiredHeader)
        if (!root.child(element)) {
            spdlog::warn("{} lacks its '{}' element; ignoring it", what, element);
            return false;
        }
    if (parsed.first_child().type() != pugi::node_declaration) AddDeclaration(parsed);
    doc.reset(parsed);
    return true;
}

std::string GameDataManager::Serialize(const pugi::xml_document& doc) {
    // Straight into the string: a stream costs more than the printing at every save point.
    struct StringWriter : pugi::xml_writer {
        std::string text;
        void write(const void* data, size_t size) override {
            text.append(static_cast<const char*>(data), size);
        }
    } out;
    out.text.reserve(4096);
    doc.document_element().print(out, "", pugi::format_raw);
    return std::move(out.text);
}

std::string GameDataManager::SerializeDocument() const {
    return Serialize(GameDoc);
}

void GameDataManager::CheckForLastStatus() {
    const GameMode mode = CurrentMode();
    const std::string stored = GameData();
    if (stored.empty()) {
        ResetGameData();
        return;
    }
    if (!ParseDocument(stored, GameDoc, std::string("stored game of ") + ModeName(mode))) {
        // The stored text stays in the preferences until the next save replaces it.
        ResetGameData();
        return;
    }
    PlayFromLastStatus = true;
    lastMoveData = LastMoveData();
    // A snapshot that cannot be restored is no undo or revive; the next save stores none instead.
    if (pugi::xml_document snapshot;
        !lastMoveData.empty() &&
        !ParseDocument(lastMoveData, snapshot, std::string("previous move of ") + ModeName(mode)))
        lastMoveData.clear();
    currentMoveData = SerializeDocument();
}

void GameDataManager::ResetGameData() {
    MakeFreshDocument(GameDoc);
    lastMoveData.clear();
    currentMoveData.clear();
}

void GameDataManager::SaveData() {
    CurrentGame::Save();
}

void GameDataManager::StoreDocument(GameMode mode, int bestScore, bool keepLastMove) {
    SetHeader("totalScore", "score", std::to_string(bestScore));
    SetHeader("currentMode", "modeId", std::to_string(ModeValue(mode)));
    Preferences& prefs = Context::Current().prefs();
    if (keepLastMove)
        prefs.SetString(LastMoveDataKey(mode), lastMoveData);
    else
        lastMoveData.clear();
    prefs.SetString(GameDataKey(mode), SerializeDocument());
}

void GameDataManager::OnApplicationFocus(bool hasFocus) {
    CurrentGame::Pause(!hasFocus);
    if (!hasFocus) SaveData();
}

void GameDataManager::ShowContent() {
    // Looked up again when due, so a manager removed meanwhile is not called.
    Context::Current().scheduler.Delay(0.15, [] {
        GameDataManager* self = Context::Current().Find<GameDataManager>();
        if (self && self->rateOfferCheck) self->rateOfferCheck();
    });
}

pugi::xml_node GameDataManager::FindCellElement(const char* kind, int row, int column) const {
    const CellAt cell(row, column);
    const pugi::xml_node first = Root().child(kind);
    for (pugi::xml_node node = first; node; node = node.next_sibling(kind))
        if (cell.RowFirstMatches(node)) return node;
    for (pugi::xml_node node = first; node; node = node.next_sibling(kind))
        if (cell.Matches(node)) return node;
    return {};
}

pugi::xml_node GameDataManager::FindOrAppendCell(const char* kind, int row, int column,
                                                 const char* valueAttribute, const std::string& value) {
    pugi::xml_node node = FindCellElement(kind, row, column);
    if (!node) {
        node = Root().append_child(kind);
        node.append_attribute("row") = std::to_string(row).c_str();
        node.append_attribute("col") = std::to_string(column).c_str();
        node.append_attribute(valueAttribute);
    }
    node.attribute(valueAttribute).set_value(value.c_str());
    return node;
}

pugi::xml_node GameDataManager::createBlockElement(int row, int column, const std::string& colorName) {
    pugi::xml_node node = FindCellElement("block", row, column);
    if (!node) {
        node = Root().append_child("block");
        node.append_attribute("row") = std::to_string(row).c_str();
        node.append_attribute("col") = std::to_string(column).c_str();
    }
    pugi::xml_node color = node.child("color");
    if (!color) color = node.append_child("color");
    pugi::xml_attribute attr = color.attribute("color");
    if (!attr) attr = color.append_attribute("color");
    attr.set_value(colorName.c_str());
    return node;
}

pugi::xml_node GameDataManager::createBombElement(int row, int column, int number) {
    return FindOrAppendCell("bomb", row, column, "number", std::to_string(number));
}

pugi::xml_node GameDataManager::createItemElement(int row, int column, int number) {
    return FindOrAppendCell("item", row, column, "number", std::to_string(number));
}

pugi::xml_node GameDataManager::createClassicBlockElement(int row, int column, int value) {
    return FindOrAppendCell("classicblock", row, column, "val", std::to_string(value));
}

void GameDataManager::RemoveCellElements(const char* kind, int row, int column) {
    const CellAt cell(row, column);
    pugi::xml_node root = Root();
    for (pugi::xml_node node = root.child(kind); node;) {
        pugi::xml_node next = node.next_sibling(kind);
        if (cell.Matches(node)) root.remove_child(node);
        node = next;
    }
}

void GameDataManager::removeBombNode(int row, int column) {
    RemoveCellElements("bomb", row, column);
}

void GameDataManager::removeItemNode(int row, int column) {
    RemoveCellElements("item", row, column);
}

void GameDataManager::RemoveAllBombNodes() {
    std::vector<pugi::xml_node> bombs;
    for (pugi::xpath_node found : Root().select_nodes(".//bomb")) bombs.push_back(found.node());
    for (pugi::xml_node node : bombs) node.parent().remove_child(node);
}

std::string GameDataManager::GetHeader(const char* element, const char* attribute) const {
    return Root().child(element).attribute(attribute).value();
}

int GameDataManager::GetHeaderInt(const char* element, const char* attribute, int fallback) const {
    return ParseInt(Root().child(element).attribute(attribute).value(), fallback);
}

void GameDataManager::SetHeader(const char* element, const char* attribute, const std::string& value) {
    pugi::xml_node node = Root().child(element);
    if (!node) node = Root().append_child(element);
    pugi::xml_attribute attr = node.attribute(attribute);
    if (!attr) attr = node.append_attribute(attribute);
    attr.set_value(value.c_str());
}

bool GameDataManager::HasHeaderElement(const char* element) const {
    return static_cast<bool>(Root().child(element));
}

void GameDataManager::SavePoint() {
    // Stored at once (the preferences commit each frame), so a kill loses no move. The tutorial
    // plays on a board of its own and must not replace the player's game.
    const bool store = isHelpRunning != 1;
    const GameMode mode = CurrentMode();
    if (store) SetHeader("currentMode", "modeId", std::to_string(ModeValue(mode)));
    lastMoveData = currentMoveData;
    currentMoveData = SerializeDocument();
    if (!store) return;
    Preferences& prefs = Context::Current().prefs();
    prefs.SetString(LastMoveDataKey(mode), lastMoveData);
    prefs.SetString(GameDataKey(mode), currentMoveData);
}

void GameDataManager::OnBoardBuilt() {
    currentMoveData = SerializeDocument();
    PlayFromLastStatus = false;
}

bool GameDataManager::RestoreLastMove() {
    std::string snapshot = std::move(lastMoveData);
    lastMoveData.clear();
    if (snapshot.empty() || !ParseDocument(snapshot, GameDoc, "previous-move snapshot")) return false;
    currentMoveData = std::move(snapshot);
    return true;
}

void GameDataManager::WriteTrayNamesToCurrentMove(const std::array<std::string, 3>& names) {
    if (currentMoveData.empty()) return;
    pugi::xml_document snapshot;
    if (!ParseDocument(currentMoveData, snapshot, "current-move snapshot")) return;
    pugi::xml_node root = snapshot.document_element();
    for (int i = 0; i < 3; ++i) {
        pugi::xml_node slot = root.child(kSlotElements[i]);
        pugi::xml_attribute attr = slot.attribute("objectName");
        if (!attr) attr = slot.append_attribute("objectName");
        attr.set_value(names[static_cast<size_t>(i)].c_str());
    }
    currentMoveData = Serialize(snapshot);
}

std::string GameDataManager::GameData() const {
    return Context::Current().prefs().GetString(GameDataKey(CurrentMode()), "");
}

void GameDataManager::SetGameData(const std::string& text) {
    Context::Current().prefs().SetString(GameDataKey(CurrentMode()), text);
}

std::string GameDataManager::LastMoveData() const {
    return Context::Current().prefs().GetString(LastMoveDataKey(CurrentMode()), "");
}

void GameDataManager::SetLastMoveData(const std::string& text) {
    Context::Current().prefs().SetString(LastMoveDataKey(CurrentMode()), text);
}

std::string GameDataManager::hasblockBrixelClassicData() const {
    return Context::Current().prefs().GetString(kBrixelModeKey, "classic");
}

void GameDataManager::SethasblockBrixelClassicData(const std::string& modeName) {
    Context::Current().prefs().SetString(kBrixelModeKey, modeName);
}

}  // namespace tf
