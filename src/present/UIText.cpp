/*
 * Gives a node's Text its font and localized string. Either step can be skipped alone; a node
 * without Text is left alone.
 */
#include "present/UIText.h"

#include "engine/scene/Text.h"
#include "present/LocalizationManager.h"

namespace tf {

void UIText::Apply() {
    auto* label = node().GetComponent<Text>();
    if (!label) return;
    auto& loc = LocalizationManager::Instance();
    if (!DoNotSetFont) label->font = std::string(loc.FontResourceName());
    if (!textID.empty()) label->text = LocalizationManager::ReplaceEscapedLineBreaks(loc.GetTextByKey(textID));
}

}  // namespace tf
