#include "present/ThemeTextHandler.h"

#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "present/ThemeManager.h"

namespace tf {

// Reads the stored mode rather than the manager's flag, which stays light until the manager is
// enabled and so would depend on start-up order.
void ThemeTextHandler::Start() {
    ApplyMode(ThemeManager::StoredIsDark());
}

void ThemeTextHandler::OnEnable() {
    if (!ThemeColors.empty()) ApplyMode(ThemeManager::StoredIsDark());
    Follow();
}

void ThemeTextHandler::SetColor(Color c) {
    if (auto* text = node().GetComponent<Text>()) text->color = c;
}

}  // namespace tf
