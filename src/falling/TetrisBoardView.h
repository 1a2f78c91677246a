#pragma once

namespace tf {

// What the falling-block model draws, as operations on a presentation layer. Tests run the model
// without one; the game screen supplies one that builds image nodes.
class TetrisBoardView {
  public:
    virtual ~TetrisBoardView() = default;
    // The current skin's cell images are taken again (at every restart).
    virtual void RefillSquares() = 0;
    // Every display object of the model goes (settled, falling and preview cells).
    virtual void ClearAll() = 0;
    // A new, empty container for the settled cells replaces the old one.
    virtual void ResetField() = 0;
    virtual void FieldCell(int x, int y, int value) = 0;
    virtual void ClearFalling() = 0;
    virtual void FallingCell(int x, int y, int value) = 0;
    virtual void ClearPreview() = 0;
    virtual void PreviewCell(int x, int y, int value) = 0;
};

}  // namespace tf
