#pragma once
#include <string>

#include "engine/scene/Node.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"
#include "engine/util/Math.h"

namespace tf {

class GamePlay;
class BlockTrayManager;
class NodeTrayView;

// The script of the classic tutorial (UIScreens GamePlayHelpUI), a component beside the screen's
// GamePlay on the 5 x 5 board: the player fills row 2 with the first three classic shapes, then
// column 2 with the next three, guided by a moving hand, a frame around the line and hint texts;
// then the third classic introduction opens.
class ClassicHelp_Gameplay : public Component {
  public:
    static constexpr const char* kHorizontal = "Horizontal";
    static constexpr const char* kVerticle = "Verticle";
    // The row of the first phase and the column of the second.
    static constexpr int kTargetLine = 2;
    static constexpr Color kHighlight{0.77f, 0.82f, 0.87f, 1.0f};
    static constexpr Color kDim{0.77f, 0.82f, 0.87f, 0.3f};

    static constexpr const char* kContent = "GamePlay-Content/Content";
    static constexpr const char* kHand = "GamePlay-Content/img-hand";
    static constexpr const char* kRect = "GamePlay-Content/img-rect";
    static constexpr const char* kContainer = "GamePlay-Content/NextBlocks-Container";

    static constexpr double kColourDelay = 0.1;
    static constexpr double kHandDelay = 1.0;
    static constexpr float kHandStartDelay = 1.0f;
    static constexpr float kHandRepeatDelay = 0.5f;
    static constexpr float kHandMoveSeconds = 2.5f;
    static constexpr double kFirstRepeat = 4.5;
    static constexpr double kRepeatEvery = 4.0;
    static constexpr double kPhaseDelay = 1.0;
    static constexpr double kRefillDelay = 0.2;
    static constexpr double kCompleteDelay = 1.0;
    static constexpr float kSlideFromX = 50;

    // "Horizontal" in the row phase, "Verticle" in the column phase, empty before the start.
    std::string helpMode;
    float blockTransitionTime = 0.5f;
    NodeHandle blockContainer;
    NodeHandle HelpContent;
    NodeHandle handImage;
    // World positions the hand moves between.
    Vec2 targetPosition, blockPosition;

    ClassicHelp_Gameplay();
    ~ClassicHelp_Gameplay() override;
    // The tutorial beside `game` (only the tutorial screen's GamePlay has one), or nullptr.
    static ClassicHelp_Gameplay* Beside(GamePlay& game);

    void Awake() override;
    // Every opening of the tutorial screen starts the script afresh on the next frame, after the
    // opener has reset the tray and the document.
    void OnEnable() override;

    // The tutorial's tray step: the first fill of a phase, or the refill after a placement.
    void PlaceObject();
    // A full line the board found while the tutorial runs: "row" or "column".
    void OnLineFound(const std::string& line);
    void OnRowComplete();
    void OnColumnComplete();
    void StophandAnimation();

    void ChangeBlockColor();
    void ResetBlockContainer();
    void HandAnimation();
    void RepeatHandAnimation();
    void helpComplete();
    // The copy in slot `from` moves to slot `to` and slides to rest there.
    void swapObject(int from, int to);

    bool IsRowPhase() const { return helpMode == kHorizontal; }
    // Whether a slot's shape can be picked up: the hit area of the slot.
    bool IsSlotTouchable(int slot) const;
    // The slot whose shape the phase does not use: it stays untouchable (slot 2, then slot 0).
    int UntouchableSlot() const { return IsRowPhase() ? 2 : 0; }
    bool HelpShown(int number) const;

    // Where a finger must let go for the dragged shape's probe to land on `targetWorld`.
    static Vec2 FingerTargetFor(Node* shape, Vec2 targetWorld);

  private:
    Routine StartTutorial();
    Routine RepeatHandLoop();
    // Runs `step` after `seconds` of game time, unless the screen closes first.
    void After(double seconds, void (ClassicHelp_Gameplay::*step)());
    GamePlay* Game() const;
    BlockTrayManager* Tray() const;
    NodeTrayView* TrayView() const;
    Node* BoardCell(int row, int column) const;
    void ShowHelp(int number, bool shown);
    void SetTouchable(int slot, bool touchable);
    void PlaceGuideFrame();
    void MoveHand(float delay);
    void OnScreenClosed();

    RoutineId repeat_;
};

}  // namespace tf
