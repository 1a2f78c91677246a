#pragma once
#include "shell/ShopUI.h"

namespace tf {

// The block-skin shop; back opens the start screen.
class BlockUI : public ShopUI {
  public:
    void OnBack() override;

  protected:
    void OnCreated() override;
};

}  // namespace tf
