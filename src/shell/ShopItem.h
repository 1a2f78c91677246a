#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/util/Event.h"
#include "engine/util/Math.h"

namespace tf {

class Image;
class Node;
class PlayerInfo;
class Text;

// A row of a looks shop (themes, skins): a picture, a buy button with the price, and a select
// button that reads "select" or "selected". Follows the profile's change event for its kind while
// it exists.
class ShopItem : public Component {
  public:
    enum class ButtonState : int { buy = 0, select = 1, unselect = 2 };
    static constexpr Color cBlue = Color::Bytes(39, 39, 158);
    static constexpr Color cGreen = Color::Bytes(48, 173, 38);

    ~ShopItem() override;

    ButtonState currentButtonState = ButtonState::buy;
    int buyPrice = 0;
    bool isFree = false;
    Image* shopImage = nullptr;
    Text* buyPriceText = nullptr;
    Text* selectText = nullptr;
    Node* buyButton = nullptr;
    Node* selectButton = nullptr;
    Node* coinImage = nullptr;

    // Finds the row's parts, binds both buttons, follows the change event and shows the state.
    void Setup(const std::string& picture, const std::string& title);
    void OnBuyButtonClick();
    void OnSelectButtonClick();
    void UpdateSectectButton();
    // The press a key activates: buy while not owned, else select.
    void Activate();

  protected:
    virtual bool Owned() const = 0;
    virtual bool IsCurrent() const = 0;
    virtual void RecordOwned() = 0;
    // Makes the item the profile's current one and applies it.
    virtual void MakeCurrent() = 0;
    virtual Event<>& ChangedEvent(PlayerInfo& profile) const = 0;
    virtual bool ShowsCoin() const { return false; }

  private:
    void SelectStep();
    PlayerInfo* subscribedTo_ = nullptr;
    Event<>* changed_ = nullptr;
};

}  // namespace tf
