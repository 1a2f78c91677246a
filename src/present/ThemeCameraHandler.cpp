#include "present/ThemeCameraHandler.h"

#include "engine/Context.h"
#include "present/ThemeManager.h"

namespace tf {

// The colour list is filled after the component is added, so "created" is the first Start.
void ThemeCameraHandler::Start() {
    ApplyMode(ThemeManager::StoredIsDark());
}

void ThemeCameraHandler::OnEnable() {
    Follow();
}

void ThemeCameraHandler::SetColor(Color c) {
    Context::Current().canvas.background = c;
}

}  // namespace tf
