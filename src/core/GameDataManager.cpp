/*
 * Keeps a board game in progress as one pugixml tree: a root holding header elements plus elements
 * for board cells. CheckForLastStatus fills the tree from the preferences of the current mode, or
 * starts a fresh one. During play the create, remove and SetHeader calls edit it, and SavePoint
 * turns it into text, shifts the two snapshots and stores both. RestoreLastMove goes one snapshot
 * back. Snapshots and stored games share one text form, so ParseDocument checks them all alike.
 */
#include "core/GameDataManager.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <sstream>
#include <vector>

#include "core/CurrentGame.h"
#include "core/GameState.h"
#include "engine/Context.h"

namespace tf {

namespace {

// ParseDocument rejects text with any other root name, so changing this would discard the games
// already stored.
constexpr const char* kRoot = "resources";
// Order matters: index i is the tray slot that WriteTrayNamesToCurrentMove fills from names[i].
constexpr const char* kSlotElements[3] = {"suggestedObject1", "suggestedObject2", "suggestedObject3"};
// Every document variant has these; readers rely on them.
constexpr const char* kRequiredHeader[] = {"totalScore",      "currentScore",     "timerValue",
                                           "currentMode",     "suggestedObject1", "suggestedObject2",
                                           "suggestedObject3"};

// Prepended because an XML declaration must come before the root. Serialize prints the root alone,
// so the encoding named here does not reach the stored text.
void AddDeclaration(pugi::xml_document& doc) {
    pugi::xml_node decl = doc.prepend_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-16";
    decl.append_attribute("standalone") = "no";
}

void AddHeader(pugi::xml_node root, const char* element, const char* attribute, const char* value) {
    root.append_child(element).append_attribute(attribute) = value;
}

// Accepts only text that is an integer from end to end: "12" gives 12, while "", "12a", " 12" and
// values too large for an int give the fallback.
int ParseInt(const char* text, int fallback) {
    std::string_view s(text);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return (ec == std::errc() && end == s.data() + s.size() && !s.empty()) ? value : fallback;
}

// Compares text, not numbers: a cell written as "03" would not match 3, and a missing attribute
// reads as "" and matches no cell.
bool IsCellAt(pugi::xml_node node, const std::string& row, const std::string& column) {
    return row == node.attribute("row").value() && column == node.attribute("col").value();
}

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
    // Not in kRequiredHeader, since documents from ResetDocumentForTray lack it and must still
    // parse.
    AddHeader(root, "linesValue", "lines", "0");
    for (const char* slot : kSlotElements) AddHeader(root, slot, "objectName", "");
}

// Until they are set again, the empty score and modeId make GetHeaderInt return its caller's
// fallback, where a fresh document would give 0.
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
    // Parsed into a local document, so a failed check further down leaves the caller's game as it
    // was.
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
    // Copies the tree, because `parsed` dies on return. Node handles taken from the old `doc` must
    // not be used after this.
    doc.reset(parsed);
    return true;
}

// Raw format adds no indentation or line breaks, which keeps the preference text compact.
std::string GameDataManager::Serialize(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.document_element().print(out, "", pugi::format_raw);
    return out.str();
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
    // Stays set until OnBoardBuilt clears it, so the board can tell a resumed game from a new one
    // while it is built.
    PlayFromLastStatus = true;
    lastMoveData = LastMoveData();
    // A snapshot that cannot be restored is no undo or revive; the next save stores none instead.
    if (pugi::xml_document snapshot;
        !lastMoveData.empty() &&
        !ParseDocument(lastMoveData, snapshot, std::string("previous move of ") + ModeName(mode)))
        lastMoveData.clear();
    currentMoveData = SerializeDocument();
}

// Works in memory only; the preferences keep their texts. With no OnBoardBuilt in between, the
// first SavePoint passes on an empty snapshot, so RestoreLastMove succeeds only after the second.
void GameDataManager::ResetGameData() {
    MakeFreshDocument(GameDoc);
    lastMoveData.clear();
    currentMoveData.clear();
}

void GameDataManager::SaveData() {
    CurrentGame::Save();
}

void GameDataManager::StoreDocument(GameMode mode, int bestScore, bool keepLastMove) {
    // Both headers go in before SerializeDocument below, or the stored text would carry the old
    // best score and mode. For bomb, modeId becomes "20" and the key "NewGameDatabomb".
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
        // Calling an unset std::function throws, hence the second test.
        if (self && self->rateOfferCheck) self->rateOfferCheck();
    });
}

// Scans the root's children of one kind. With no match it returns a null node, which pugixml lets
// callers test like a bool.
pugi::xml_node GameDataManager::FindCellElement(const char* kind, int row, int column) const {
    const std::string r = std::to_string(row), c = std::to_string(column);
    for (pugi::xml_node node = Root().child(kind); node; node = node.next_sibling(kind))
        if (IsCellAt(node, r, c)) return node;
    return {};
}

// Keeps one element per kind and cell: a second call for the same cell overwrites the value. Each
// kind must keep to one `valueAttribute`, as it is added only when the element is created.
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

// The colour sits in a child element, as in <block row="2" col="3"><color color="red"/></block>,
// so FindOrAppendCell does not fit. An existing block keeps its place and only its colour changes.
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

// Kinds are looked up separately, so a bomb can share its cell with a block.
pugi::xml_node GameDataManager::createBombElement(int row, int column, int number) {
    return FindOrAppendCell("bomb", row, column, "number", std::to_string(number));
}

pugi::xml_node GameDataManager::createItemElement(int row, int column, int number) {
    return FindOrAppendCell("item", row, column, "number", std::to_string(number));
}

pugi::xml_node GameDataManager::createClassicBlockElement(int row, int column, int value) {
    return FindOrAppendCell("classicblock", row, column, "val", std::to_string(value));
}

// Removes every match, whereas FindCellElement stops at the first.
void GameDataManager::RemoveCellElements(const char* kind, int row, int column) {
    const std::string r = std::to_string(row), c = std::to_string(column);
    pugi::xml_node root = Root();
    for (pugi::xml_node node = root.child(kind); node;) {
        // Fetched before the removal, which destroys `node` and its link to the next sibling.
        pugi::xml_node next = node.next_sibling(kind);
        if (IsCellAt(node, r, c)) root.remove_child(node);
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
    // Removed through its own parent, as a match may lie deeper than the root's children.
    for (pugi::xml_node node : bombs) node.parent().remove_child(node);
}

std::string GameDataManager::GetHeader(const char* element, const char* attribute) const {
    return Root().child(element).attribute(attribute).value();
}

// The fallback covers a missing element, a missing attribute and text that is no integer.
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

// Tells a missing element from an empty value; GetHeader returns "" for both.
bool GameDataManager::HasHeaderElement(const char* element) const {
    return static_cast<bool>(Root().child(element));
}

// Call it after the document holds the finished move. If the current snapshot is A and the
// document now reads B, the previous becomes A and the current B. In the tutorial the snapshots
// still shift, but nothing is stored.
void GameDataManager::SavePoint() {
    // Stored at once (the preferences commit each frame), so a kill loses no move. The tutorial
    // plays on a board of its own and must not replace the player's game.
    const bool store = isHelpRunning != 1;
    const GameMode mode = CurrentMode();
    if (store) SetHeader("currentMode", "modeId", std::to_string(ModeValue(mode)));
    // Must precede the next line, or both snapshots would hold the new state and undo would change
    // nothing.
    lastMoveData = currentMoveData;
    currentMoveData = SerializeDocument();
    if (!store) return;
    Preferences& prefs = Context::Current().prefs();
    prefs.SetString(LastMoveDataKey(mode), lastMoveData);
    prefs.SetString(GameDataKey(mode), SerializeDocument());
}

// The previous snapshot is left alone, so an undo loaded with the game survives the rebuild.
void GameDataManager::OnBoardBuilt() {
    currentMoveData = SerializeDocument();
    PlayFromLastStatus = false;
}

// Goes back a single step: a second call fails until SavePoint has supplied another snapshot. The
// preferences are not written here.
bool GameDataManager::RestoreLastMove() {
    std::string snapshot = std::move(lastMoveData);
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    lastMoveData.clear();
    if (snapshot.empty() || !ParseDocument(snapshot, GameDoc, "previous-move snapshot")) return false;
    // The restored state is now the current one, so the next SavePoint makes it the previous
    // again.
    currentMoveData = std::move(snapshot);
    return true;
}

// The next SavePoint turns this snapshot into the previous one, so the names written here are
// those RestoreLastMove brings back.
void GameDataManager::WriteTrayNamesToCurrentMove(const std::array<std::string, 3>& names) {
    if (currentMoveData.empty()) return;
    pugi::xml_document snapshot;
    if (!ParseDocument(currentMoveData, snapshot, "current-move snapshot")) return;
    pugi::xml_node root = snapshot.document_element();
    for (int i = 0; i < 3; ++i) {
        // The slot exists, because ParseDocument refuses text without all three.
        pugi::xml_node slot = root.child(kSlotElements[i]);
        pugi::xml_attribute attr = slot.attribute("objectName");
        if (!attr) attr = slot.append_attribute("objectName");
        attr.set_value(names[static_cast<size_t>(i)].c_str());
    }
    currentMoveData = Serialize(snapshot);
}

// "" means no stored game, which CheckForLastStatus answers with a fresh document.
std::string GameDataManager::GameData() const {
    return Context::Current().prefs().GetString(GameDataKey(CurrentMode()), "");
}

// GameDoc does not change until CheckForLastStatus reads the text back.
void GameDataManager::SetGameData(const std::string& text) {
    Context::Current().prefs().SetString(GameDataKey(CurrentMode()), text);
}

// Reads the stored copy; the similarly named member lastMoveData is the one in memory and may
// differ.
std::string GameDataManager::LastMoveData() const {
    return Context::Current().prefs().GetString(LastMoveDataKey(CurrentMode()), "");
}

void GameDataManager::SetLastMoveData(const std::string& text) {
    Context::Current().prefs().SetString(LastMoveDataKey(CurrentMode()), text);
}

// One key shared by all modes, unlike the game texts.
std::string GameDataManager::hasblockBrixelClassicData() const {
    return Context::Current().prefs().GetString(kBrixelModeKey, "classic");
}

void GameDataManager::SethasblockBrixelClassicData(const std::string& modeName) {
    Context::Current().prefs().SetString(kBrixelModeKey, modeName);
}

}  // namespace tf
