#pragma once
#include <string>

#include "ui/ShellScreen.h"

namespace tf {

// A plain notice that closes itself.
class MessagePopup : public ShellScreen {
  public:
    void SetMessage(const std::string& text);

  protected:
    void OnCreated() override;
};

}  // namespace tf
