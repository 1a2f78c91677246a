#pragma once
#include <array>
#include <string>

#include "engine/scene/Node.h"
#include "falling/TetrisBoardView.h"

namespace tf {

class UIGameTetris;

// Draws the falling-block model as image nodes in its area: settled cells "Field x|y" in the
// "GameField" container, the falling piece "CurrentBlock x|y" and the preview "NextBlock x|y", 40
// units a cell, with the current skin's sprites (the default skin tinted by piece).
class NodeTetrisView : public TetrisBoardView {
  public:
    static constexpr float kCell = 40;
    static constexpr const char* kFieldName = "GameField";

    NodeTetrisView(Node& area, const UIGameTetris& model);

    void RefillSquares() override;
    void ClearAll() override;
    void ResetField() override;
    void FieldCell(int x, int y, int value) override;
    void ClearFalling() override;
    void FallingCell(int x, int y, int value) override;
    void ClearPreview() override;
    void PreviewCell(int x, int y, int value) override;

    static Vec2 FieldPosition(int x, int y) { return {kCell * x - 38, kCell * y - 768}; }
    static Vec2 PreviewPosition(int x, int y) { return {kCell * x + 208, kCell * y - 688}; }
    static std::string CellName(const char* kind, int x, int y);

  private:
    Node* Cell(Node& parent, const std::string& name, Vec2 at, int value);
    void RemoveNamed(const char* part);
    Node* FieldContainer();

    NodeHandle area_;
    NodeHandle field_;
    const UIGameTetris& model_;
    std::array<std::string, 8> squares_;
    bool tint_ = false;
};

}  // namespace tf
