#pragma once
#include <map>
#include <string>

#include "engine/scene/Node.h"
#include "engine/time/Tween.h"
#include "pop/PopView.h"

namespace tf {

class GameManager;
class Text;

// Draws the star-pop board and its effects on the pop screen: stars that fall in and move, the
// highlight, tinted bursts, the score count-up, floating scores, the level panel, the combo badge,
// the pass ribbon, the reward panel and the key cursor. Stars are named "Star_<x>_<y>" by cell.
class GamePopUI : public Component, public PopView {
  public:
    static constexpr const char* kBoard = "Content/Play/Board";
    static constexpr const char* kTipParent = "Content/Play/TipParent";
    static constexpr const char* kScore = "Content/TopBar/Score";
    static constexpr const char* kTopLevel = "Content/LevelRow/Level/Value";
    static constexpr const char* kTopTarget = "Content/LevelRow/Target/Value";
    static constexpr const char* kDeleteTips = "Content/Tips/DeleteTips";
    static constexpr const char* kPreview = "Content/Tips/Preview";
    static constexpr const char* kMidLabels = "Content/Overlay/MidLabels";
    static constexpr const char* kMidLevel = "Content/Overlay/MidLabels/MidLevel";
    static constexpr const char* kMidTarget = "Content/Overlay/MidLabels/MidTarget";
    static constexpr const char* kPass = "Content/Overlay/Pass";
    static constexpr const char* kCombo = "Content/Overlay/Combo";
    static constexpr const char* kReward = "Content/Overlay/Reward";
    static constexpr const char* kBonusRow = "Content/Overlay/Reward/BonusRow";
    static constexpr const char* kBonus = "Content/Overlay/Reward/BonusRow/Bonus";
    static constexpr const char* kCoinRow = "Content/Overlay/Reward/CoinRow";
    static constexpr const char* kCoins = "Content/Overlay/Reward/CoinRow/Coins";
    static constexpr const char* kCoinTips = "Content/Overlay/Reward/CoinRow/CoinTips";
    static constexpr float kStarSize = 60;
    // Where the original screen's flights ended; the score label and the coin icon are used.
    static constexpr Vec2 kTipFlyTo{15, 440};
    static constexpr float kBonusFlyY = 769;
    // The colour symbol of each star colour, matched to the block colours by hue.
    static constexpr int kSymbolOfColor[5] = {2, 1, 4, 3, 0};

    static std::string StarName(int x, int y) {
        return "Star_" + std::to_string(x) + "_" + std::to_string(y);
    }

    // Binds the view to the rules it shows and takes the screen's rest positions.
    void Attach(GameManager& game);
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }

    void StarCreated(const Star& star, const Star::Move& move) override;
    void StarMoved(const Star& star, const Star::Move& move) override;
    void StarRemoved(const Star& star) override;
    void StarHighlighted(const Star& star) override;
    void BoardCleared() override;
    void PlayEffect(const Star& star) override;
    void ScoreShown(int score) override;
    void ScoreCountUp(int from, int to) override;
    void LevelInfo(int level, int target) override;
    void LevelIntro() override;
    void DeleteTips(const std::string& text) override;
    void Combo(int picture) override;
    void FloatingScore(int x, int y, int score, bool firstSet) override;
    void HideFirstFloatingSet() override;
    void PassBanner() override;
    void RewardPanel(bool shown, const std::string& coins) override;
    void BonusLabel(int value) override;
    void BonusFlight(int score) override;
    void TipCoin(int coins) override;
    void CoinLabelReset() override;
    void OpenPicker(int x, int y) override;
    void GroupPreview(int stars, int points) override;

    // The key cursor's cell, and whether it is shown.
    Vec2 CursorCell() const { return {static_cast<float>(cursorX_), static_cast<float>(cursorY_)}; }
    bool CursorShown() const;

  private:
    Node* Find(const char* path) const { return node().Find(path); }
    Text* TextAt(const char* path) const;
    Node* StarNode(const Star& star) const;
    void Move(Node* n, const Star::Move& move);
    void SetStarLook(Node* n, const Star& star);
    static void MarkSymbol(Node& n, int color);
    void ShowFloating(const char* const names[3], Vec2 at, int score, bool firstSet);
    void KeyPlay();
    void PlaceCursor();
    void OnStarDown(uint32_t id);
    // -1: the keys are on the stars; 0 or 1: on that item button.
    void FocusItem(int index);

    GameManager* game_ = nullptr;
    std::map<uint32_t, NodeHandle> stars_;
    Vec2 preMidLabelsPos_{1400, 80};
    Vec2 endScorePosition_, endCoinsPosition_;
    Color tipsColor_;
    TweenPtr scoreTween_, tipsFade_;
    int cursorX_ = 0, cursorY_ = 0;
    NodeHandle cursor_;
    uint32_t effectSeed_ = 1;
    int pickerFocus_ = 0;
    bool pickerKeys_ = false;
    int itemFocus_ = -1;
};

}  // namespace tf
