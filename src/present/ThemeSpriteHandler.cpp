#include "present/ThemeSpriteHandler.h"

#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "present/ThemeManager.h"

namespace tf {

// OnEnable runs as the component is added, before a layout fills the colours: Start catches up.
void ThemeSpriteHandler::Start() {
    ApplyMode(ThemeManager::StoredIsDark());
}

void ThemeSpriteHandler::OnEnable() {
    if (!ThemeColors.empty()) ApplyMode(ThemeManager::StoredIsDark());
    Follow();
}

void ThemeSpriteHandler::SetColor(Color c) {
    if (auto* image = node().GetComponent<Image>()) image->color = c;
}

}  // namespace tf
