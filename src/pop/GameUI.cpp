/*
 * Runs the pop screen's buttons, tutorial steps and two items that cost coins, and owns the
 * GameManager behind the board. OnCreated builds the game, connects it to the GamePopUI view on
 * the same node and binds button names to handlers; Refresh resets the item display and schedules
 * the tutorial check. An item button first buys one piece if the stock is empty and the coins
 * suffice, then acts on the stock. Changing a colour uses up its piece only when a colour is
 * picked, while the rotation uses it at once. Tutorial progress is kept in PlayerInfo.
 */
#include "pop/GameUI.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"
#include "engine/scene/Text.h"
#include "pop/DataManager.h"
#include "pop/GameManager.h"
#include "pop/GamePopUI.h"
#include "profile/PlayerInfo.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

// Kept inside the Context, so each context has its own current screen instead of sharing one
// global.
struct GameUISlot {
    GameUI* ui = nullptr;
};

constexpr const char* kSteps[3] = {"Step1Button", "Step2Button", "Step3Button"};

}  // namespace

GameUI::GameUI() {
    ID = UIScreens::GamePopUI;
    Context::Current().Get<GameUISlot>().ui = this;
}

GameUI::~GameUI() {
    if (!Context::HasCurrent()) return;
    // The slot is cleared only if it still points here. If a newer screen has registered in the
    // meantime, destroying the old one must not remove it.
    if (auto* slot = Context::Current().Find<GameUISlot>(); slot && slot->ui == this) slot->ui = nullptr;
}

// Null means there is no current context or no registered screen, so callers have to check.
GameUI* GameUI::Instance() {
    if (!Context::HasCurrent()) return nullptr;
    auto* slot = Context::Current().Find<GameUISlot>();
    return slot ? slot->ui : nullptr;
}

void GameUI::OnCreated() {
    for (const char* step : kSteps) Show(step, false);
    // The game has to exist before the view is attached and before the handlers below, which use
    // it without a check.
    game_ = std::make_unique<GameManager>(Context::Current(), &node());
    view_ = node().GetComponent<GamePopUI>();
    if (view_) {
        // Attach comes before SetView, so the view has its rest positions and cursor by the time
        // the game holds it.
        view_->Attach(*game_);
        game_->SetView(view_);
    } else {
        spdlog::error("pop: the screen has no GamePopUI view; the board is not drawn");
    }
    Bind("ButtonPauseClicked", [this] {
        Click();
        game_->ButtonPauseClicked();
    });
    Bind("OnClickChangeColorBtn", [this] { OnClickChangeColorBtn(); });
    Bind("StarOderOnClick", [this] { StarOderOnClick(); });
    // Click is called in the binding and not in the handler. GamePopUI calls the same handler from
    // the keys, and that path goes without it.
    Bind("ReturnBtnOnClick", [this] {
        Click();
        ReturnBtnOnClick();
    });
    for (int i = 0; i < 5; ++i)
        Bind("SelectColorStar" + std::to_string(i), [this, i] {
            Click();
            SelectColorStar(i);
        });
    Bind("Step1ButtonClick", [this] { Step1ButtonClick(); });
    Bind("Step2ButtonClick", [this] { Step2ButtonClick(); });
    Bind("Step3ButtonClick", [this] { Step3ButtonClick(); });
}

void GameUI::Refresh() {
    // Items cost coins and the level's coins fly into the counter, so it stays in view here.
    Manager().SetCoinObj(true);
    Show(kItemObj, false);
    ShowHint(false);
    UpdateItemUI();
    // Every opening gives the tutorial its chance: a first one left early would otherwise wait
    // for the next run.
    auto& scheduler = Context::Current().scheduler;
    // A check left over from an earlier opening is stopped, so only one is pending however often
    // the screen is refreshed.
    scheduler.Stop(stepCheck_);
    stepCheck_ = scheduler.Delay(
        kStepDelay, [this] { CheckStep(); }, &node());
}

void GameUI::SetLabel(const char* path, int stock, const char* priceKey) {
    // A stock of 3 reads "X 3", and an empty stock shows the localized price instead.
    std::string text = stock <= 0 ? UIManager::Localize(priceKey) : "X " + std::to_string(stock);
    SetText(path, text);
}

void GameUI::UpdateItemUI() {
    auto& data = DataManager::GetInstance();
    SetLabel(kChangeColorText, data.UserItemChangeColor(), "GameUI.ItemPrice");
    SetLabel(kChangeOrderText, data.UserItemChangeOrder(), "GameUI.ItemPrice2");
    if (auto* ui = UIManager::Find()) ui->SetTotalCoinUI();
}

void GameUI::ShowStep(int due) {
    // At most one step is visible, and -1 hides all three.
    for (int i = 0; i < 3; ++i) Show(kSteps[i], i == due);
}

void GameUI::CheckStep() {
    int p = PlayerInfo::Instance().PopPlayedBefore();
    // Stored progress of 0 shows the first step, 1 the second and 2 the third; from 3 on none is
    // shown. Each step button stores the next number and comes back here, which moves the tutorial
    // along.
    ShowStep(p <= 0 ? 0 : p <= 2 ? p : -1);
}

void GameUI::Step1ButtonClick() {
    PlayerInfo::Instance().PopPlayedBefore(1);
    CheckStep();
}

void GameUI::Step2ButtonClick() {
    PlayerInfo::Instance().PopPlayedBefore(2);
    CheckStep();
}

void GameUI::Step3ButtonClick() {
    PlayerInfo::Instance().PopPlayedBefore(3);
    CheckStep();
}

void GameUI::ShowHint(bool shown) {
    Show(kItemTip, shown);
}

void GameUI::OnClickChangeColorBtn() {
    Click();
    auto& data = DataManager::GetInstance();
    auto& profile = PlayerInfo::Instance();
    // One piece is bought only when none is left and the coins cover the price. The new stock of 1
    // then passes the check below, so a single click both buys and selects the item.
    if (data.UserItemChangeColor() == 0 && profile.Coin() >= kChangeColorPrice) {
        profile.Coin(profile.Coin() - kChangeColorPrice);
        data.UserItemChangeColor(data.UserItemChangeColor() + 1);
    }
    if (data.UserItemChangeColor() <= 0) {
        game_->pasueGame = true;
        Manager().PushCoinPopup(UIManager::CoinShowType::NotEnough);
    } else if (game_->currentItemModel == ItemModel::ChangeColor) {
        game_->currentItemModel = ItemModel::None;
        ShowHint(false);
    } else {
        game_->ResetSelectList();
        game_->currentItemModel = ItemModel::ChangeColor;
        ShowHint(true);
    }
    UpdateItemUI();
}

void GameUI::SetItemPlanPos(int i, int j) {
    if (Node* bg = Child(kItemBg)) bg->anchoredPosition = initItembgV3 + Vec2{0, 64.0f * i};
    // The offset works out to 63 * j + 1, so column 0 gives 1 and column 3 gives 190. The
    // background moves by full steps of 64 per row.
    if (Node* arrow = Child(kItemArrow)) arrow->anchoredPosition = initArrowV3 + Vec2{64.0f * j - (j - 1), 0};
}

void GameUI::ShowPicker() {
    Show(kItemObj, true);
}

bool GameUI::PickerShown() const {
    return Shown(kItemObj);
}

void GameUI::SelectColorStar(int i) {
    // Choosing a colour closes the picker, so this check stops a repeated call from using up a
    // second piece.
    if (!PickerShown()) return;
    auto& data = DataManager::GetInstance();
    data.UserItemChangeColor(data.UserItemChangeColor() - 1);
    // ChangeStarColor takes no argument, so the chosen colour has to be stored before it is
    // called.
    game_->selectStarIndex = i;
    game_->ChangeStarColor();
    Show(kItemObj, false);
    ShowHint(false);
    UpdateItemUI();
}

// Leaves the item mode without touching the stock, so the piece can be used later.
void GameUI::ReturnBtnOnClick() {
    Show(kItemObj, false);
    game_->currentItemModel = ItemModel::None;
    game_->CanInTouch(true);
    ShowHint(false);
}

void GameUI::StarOderOnClick() {
    Click();
    // The rotation rewrites every cell over several frames: it waits for a still board, so a
    // paid rotation never runs over a deal, a pop or a level end.
    if (!game_->BoardSettled()) {
        spdlog::info("pop: the colour rotation waits for the board to settle");
        return;
    }
    auto& data = DataManager::GetInstance();
    auto& profile = PlayerInfo::Instance();
    // The buying step comes after the settled check above, so a refused click costs neither coins
    // nor stock.
    if (data.UserItemChangeOrder() == 0 && profile.Coin() >= kChangeOrderPrice) {
        profile.Coin(profile.Coin() - kChangeOrderPrice);
        data.UserItemChangeOrder(data.UserItemChangeOrder() + 1);
    }
    if (data.UserItemChangeOrder() <= 0) {
        Manager().PushCoinPopup(UIManager::CoinShowType::NotEnough);
    } else {
        data.UserItemChangeOrder(data.UserItemChangeOrder() - 1);
        game_->ChangeOrderStarsMatrix();
        Show(kItemObj, false);
        ShowHint(false);
    }
    UpdateItemUI();
}

}  // namespace tf
