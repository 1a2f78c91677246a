#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/Tween.h"
#include "engine/util/Random.h"
#include "jigsaw/MainController.h"

namespace tf::jigsaw {

class DialogHost;

// The game scene: shows the board, tray and pieces of the rules' level, forwards pointer and key
// input to them and opens the gift, shop and completion dialogs.
class JigsawGame : public Component {
  public:
    static constexpr float upDelta = 100;  // lift above the finger, canvas units

    void Start() override;
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }
    void OnDestroy() override;

    MainController* Controller() { return mc_.get(); }
    // The running game scene's view, if one is on show.
    static JigsawGame* Active();
    void Replay();
    void Hint();
    void Leave();
    void Save();

    // Pointer input in canvas units.
    void Press(int piece, Vec2 p);
    void Move(Vec2 p);
    void Release();

  private:
    struct PieceView {
        NodeHandle node;
        std::vector<NodeHandle> tiles;
        TweenPtr move, scale;
        Vec2 beginPosition, beginTouchPosition;
    };
    void BuildBoard();
    void BuildPieces();
    void ShowGhost(const Ghost& ghost);
    void ShowHints();
    Vec2 BoardOrigin() const;
    Vec2 TrayOrigin() const;
    Vec2 SlotCanvas(HexPos p) const;
    Vec2 HomeCanvas(const Piece& p) const;
    void Lift(int id, Vec2 pointer);
    void Check(int id);
    void Highlight(const std::vector<HexPos>& cells);
    void SendHome(int id, float speed, bool playSound);
    void Arrive(int id, std::vector<HexPos> cells);
    void Completed();
    void Snap(int id);
    DialogHost* Host() const;
    void PickNext();
    void MoveCursor(int dx, int dy);

    std::unique_ptr<MainController> mc_;
    std::vector<PieceView> views_;
    std::map<HexPos, NodeHandle> highlights_;
    std::vector<HexPos> highlighted_;
    NodeHandle board_, tray_, pieces_, ghosts_;
    Vec2 boardMid_, trayMid_;
    float boardScale_ = 1;
    int dragging_ = -1;
    bool keyboard_ = false;
    int lastPicked_ = -1;
    HexPos cursor_;
    HexPos boardMin_, boardMax_;
    Random random_;
    bool leaving_ = false, started_ = false;
};

}  // namespace tf::jigsaw
