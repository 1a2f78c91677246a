/*
 * Declares the star-pop screen component, which owns the rules object and hands it out through
 * Game(). The widgets it updates are addressed by node paths, held here as constants. The
 * selection and button methods are the entry points for clicks, while OnCreated and Refresh
 * override the base screen's hooks.
 */
#pragma once
#include <memory>

#include "engine/time/Scheduler.h"
#include "engine/util/Math.h"
#include "ui/ShellScreen.h"

namespace tf {

class GameManager;
class GamePopUI;
class Text;

// The star-pop screen (UIScreens GamePopUI): owns the rules, carries the two item buttons with
// their stocks, the colour picker of the colour-change item and the three tutorial steps.
class GameUI : public ShellScreen {
  public:
    static constexpr int kChangeColorPrice = 10;
    static constexpr int kChangeOrderPrice = 20;
    static constexpr double kStepDelay = 4;
    static constexpr Vec2 initItembgV3{0, -308};
    static constexpr Vec2 initArrowV3{-279.5f, -59.5f};

    static constexpr const char* kItemObj = "Content/ItemObj";
    // This path and the next extend the one before, so renaming a node in the chain changes the
    // longer paths too.
    static constexpr const char* kItemBg = "Content/ItemObj/Frame/itembg";
    static constexpr const char* kItemArrow = "Content/ItemObj/Frame/itembg/itemArrow";
    static constexpr const char* kItemTip = "Content/Play/ItemTip";
    static constexpr const char* kChangeColorText = "Content/Items/ChangeColor/Count";
    static constexpr const char* kChangeOrderText = "Content/Items/ChangeOrder/Count";

    GameUI();
    // Defined out of line because GameManager is only forward-declared here, and unique_ptr needs
    // the complete type to delete it.
    ~GameUI() override;
    static GameUI* Instance();
    // Borrowed pointer: it is null while game_ is empty and must not outlive this screen.
    GameManager* Game() const { return game_.get(); }

    void UpdateItemUI();
    void CheckStep();
    void Step1ButtonClick();
    void Step2ButtonClick();
    void Step3ButtonClick();
    void OnClickChangeColorBtn();
    void SelectColorStar(int i);
    void ReturnBtnOnClick();
    void SetItemPlanPos(int i, int j);
    void ShowPicker();
    bool PickerShown() const;
    void StarOderOnClick();

  protected:
    void OnCreated() override;
    void Refresh() override;

  private:
    void ShowStep(int due);
    void ShowHint(bool shown);
    void SetLabel(const char* path, int stock, const char* priceKey);

    std::unique_ptr<GameManager> game_;
    GamePopUI* view_ = nullptr;
    RoutineId stepCheck_;
};

}  // namespace tf
