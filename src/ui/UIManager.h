#pragma once
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/Tween.h"
#include "engine/util/Event.h"
#include "ui/BaseUI.h"
#include "ui/UIScreens.h"

namespace tf {

class Text;
class Image;

// The screen stack of the loaded scene: creates each screen once from its layout, and tracks the
// open screens (front first), the current one and the screens that were current before it.
class UIManager : public Component {
public:
    enum class CoinShowType { NotEnough = 0, BuyCoin = 1 };

    // The manager of the loaded scene (set when it starts, else looked up in the scene).
    static UIManager& Instance();
    static UIManager* Find();
    static std::string Localize(const std::string& key);

    BaseUI* Get(UIScreens id);
    // The screen made for `id` if one exists; never makes one (a game's queries must not build
    // its screen, nor answer from another screen).
    BaseUI* Existing(UIScreens id) const;
    template <class T>
    T* Existing(UIScreens id) const {
        return dynamic_cast<T*>(Existing(id));
    }
    // A layout built hidden (inactive, parentless); nullptr when it is missing.
    static std::shared_ptr<Node> LoadHidden(const std::string& path);
    template <class T>
    T* Get(UIScreens id) {
        return dynamic_cast<T*>(Get(id));
    }
    void PushScreen(UIScreens id);
    void PushPopup(UIScreens id);
    void PushCoinPopup(CoinShowType type);
    void BuyCoinOnclick() { PushCoinPopup(CoinShowType::BuyCoin); }
    // Hooks the tip and coin popups fill in when they exist (their ids' own screens).
    std::function<void(BaseUI*, CoinShowType)> setCoinPopupType;
    std::function<void(BaseUI*, int type, int achievement)> setTipPopup;
    void ShowTipsPopup(int showTipType, int achievement);

    void MoveFront(BaseUI* ui);
    void MoveBehind(BaseUI* ui);
    void Remove(BaseUI* ui);
    void AddWindowToStack(BaseUI* ui);
    BaseUI* GetPreWindow() const;
    BaseUI* CurrentScreen() const;
    // The front-most screen on show other than `except`, or nullptr.
    BaseUI* FrontScreen(const BaseUI* except = nullptr) const;
    void SetCurrentScreen(BaseUI* ui);
    void CloseAllWindows();
    void ClearSceneById(UIScreens id);

    const std::list<NodeHandle>& OpenedUIs() const { return openedUIs_; }
    const std::vector<NodeHandle>& PreWindowStack() const { return mPreWindowStack_; }
    Event<UIScreens> OnChangeCurrentScreen;
    bool TetrisModelPause = false;

    // Coin display over every screen.
    void SetCoinObj(bool show);
    void SetTotalCoinUI();
    void UpdateTotalCoinUI(float oldBalance, float newBalance);
    void SetTotalCoinUIBg();
    // Where the coin group lives, for the coin fly-in target.
    Node* CoinObj() const { return coinObj_.Get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static BaseUI* UIOf(const NodeHandle& h);
    static void CannotOpen();
    NodeHandle currentScreen_;
    std::vector<NodeHandle> mPreWindowStack_;
    std::list<NodeHandle> openedUIs_;
    NodeHandle coinObj_, totalCoin_, totalCoinBg_, totalCoinIcon_;
    Vec2 coinBgSize_{0, 0}, coinIconPos_{0, 0};
    bool coinLaidOut_ = false;
    // The count-up of a gain; while it runs it owns the label's text.
    std::shared_ptr<Tween> coinCount_;
};

// What outlives a scene: the map from id to the one screen instance made for it.
struct ScreenRegistry {
    std::map<UIScreens, NodeHandle> screens;
    UIManager* manager = nullptr;
};

}  // namespace tf
