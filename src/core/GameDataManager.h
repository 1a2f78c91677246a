#pragma once
#include <array>
#include <functional>
#include <pugixml.hpp>
#include <string>

#include "core/GameMode.h"

namespace tf {

// The in-progress game of the board modes: one XML document in memory, the two move snapshots used
// by revive and undo, and their copies in the preferences per mode. Also holds the tutorial and
// resume flags the boards consult.
class GameDataManager {
  public:
    GameDataManager();
    static GameDataManager& Instance();

    pugi::xml_document GameDoc;
    int isHelpRunning = 0;
    bool PlayFromLastStatus = false;
    std::string lastMoveData;
    std::string currentMoveData;
    // The home screen's rate-offer decision, run by ShowContent.
    std::function<void()> rateOfferCheck;

    void CheckForLastStatus();
    void ResetGameData();
    // The current mode's running game stores itself (its module's Save); nothing while none runs.
    void SaveData();
    // What a board game's Save writes: the best score and mode headers, the previous-move snapshot
    // (dropped instead when `keepLastMove` is false) and the document, under `mode`'s keys.
    void StoreDocument(GameMode mode, int bestScore, bool keepLastMove = true);
    // The application gained (true) or lost focus: the running game pauses or resumes; a loss saves.
    void OnApplicationFocus(bool hasFocus);
    void ShowContent();

    // Document edits: create the element of (row, column) or update its value.
    pugi::xml_node createBlockElement(int row, int column, const std::string& colorName);
    pugi::xml_node createBombElement(int row, int column, int number);
    pugi::xml_node createItemElement(int row, int column, int number);
    pugi::xml_node createClassicBlockElement(int row, int column, int value);
    void removeBombNode(int row, int column);
    void removeItemNode(int row, int column);
    // Every "bomb" element anywhere under the root.
    void RemoveAllBombNodes();
    // The first root child of `kind` ("block", "bomb", "item", "classicblock") at (row, column).
    pugi::xml_node FindCellElement(const char* kind, int row, int column) const;

    // Header values, "" when the element or attribute is missing.
    std::string GetHeader(const char* element, const char* attribute) const;
    int GetHeaderInt(const char* element, const char* attribute, int fallback = 0) const;
    void SetHeader(const char* element, const char* attribute, const std::string& value);
    bool HasHeaderElement(const char* element) const;

    // The stored form of GameDoc: the root element without the declaration line.
    std::string SerializeDocument() const;
    static std::string Serialize(const pugi::xml_document& doc);
    // Parses a stored text into `doc`; false (logged, `doc` untouched) when it is not a saved game.
    static bool ParseDocument(const std::string& text, pugi::xml_document& doc, const std::string& what);
    static void MakeFreshDocument(pugi::xml_document& doc);
    // The tray reset's document: empty best score and mode, no lines element. Snapshots stay.
    void ResetDocumentForTray();

    // Save point: the current snapshot becomes the previous one, the document the current one.
    void SavePoint();
    // After the board was rebuilt from the document.
    void OnBoardBuilt();
    // Replaces the document with the previous-move snapshot. False when there is none (or it does
    // not parse); the previous snapshot is empty afterwards either way.
    bool RestoreLastMove();
    // Writes the tray slots' names into the current-move snapshot (not into the document).
    void WriteTrayNamesToCurrentMove(const std::array<std::string, 3>& names);

    // The preferences of the current mode.
    std::string GameData() const;
    void SetGameData(const std::string& text);
    std::string LastMoveData() const;
    void SetLastMoveData(const std::string& text);
    static std::string GameDataKey(GameMode mode) { return std::string("NewGameData") + ModeName(mode); }
    static std::string LastMoveDataKey(GameMode mode) {
        return std::string("NewLastMoveData") + ModeName(mode);
    }
    static constexpr const char* kBrixelModeKey = "hasblockBrixelClassicData";
    std::string hasblockBrixelClassicData() const;
    void SethasblockBrixelClassicData(const std::string& modeName);

  private:
    static GameMode CurrentMode();
    pugi::xml_node Root() const { return GameDoc.document_element(); }
    pugi::xml_node FindOrAppendCell(const char* kind, int row, int column, const char* valueAttribute,
                                    const std::string& value);
    void RemoveCellElements(const char* kind, int row, int column);
};

}  // namespace tf
