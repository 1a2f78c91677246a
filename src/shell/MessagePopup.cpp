/*
 * Shows a text set by its caller; Ok closes it.
 */
#include "shell/MessagePopup.h"

namespace tf {

void MessagePopup::OnCreated() {
    Bind("Ok", [this] { CloseAndNoOpenPreWind(true); });
}

void MessagePopup::SetMessage(const std::string& text) {
    SetText("Panel/Message", text);
}

}  // namespace tf
