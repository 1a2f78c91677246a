#pragma once
#include "ui/ShellScreen.h"

namespace tf {

// Asks for a rating: rate counts the rating and opens the channel's rating link; close just closes.
class RatePopup : public ShellScreen {
protected:
    void OnCreated() override;

private:
    void OnRate();
    void OnClose();
};

}  // namespace tf
