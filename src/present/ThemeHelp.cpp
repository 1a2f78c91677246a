/*
 * Copies the current theme's colours and sprite names from ThemeManger onto a node's Image or
 * Text. Nothing here listens for changes, so after a theme change UpdateUI or UpdateAllUnder has
 * to run again for it to show.
 */
#include "present/ThemeHelp.h"

#include <vector>

#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "present/ThemeManger.h"

namespace tf {

void ThemeHelp::UpdateUI() {
    const auto& themes = ThemeManger::Instance();
    const auto& theme = themes.currentTheme;
    // May be null: the image cases then change nothing, and TextColor does not use it.
    auto* image = node().GetComponent<Image>();
    switch (type) {
        case ItemType::BgSprite:
            if (image) {
                // An empty name means that no sprite was found; "white" tinted with bgColor then
                // gives a plain fill.
                image->sprite = themes.bgSprite.empty() ? "white" : themes.bgSprite;
                image->color = theme.bgColor;
            }
            break;
        case ItemType::BgHomeSprite:
            if (image) {
                image->sprite = themes.bgHomeSprite.empty() ? "white" : themes.bgHomeSprite;
                image->type = theme.bgHomeSprite == "default" ? Image::Type::Tiled : Image::Type::Sliced;
                image->color = theme.bgHomeColor;
            }
            break;
        case ItemType::TextColor:
            if (auto* text = node().GetComponent<Text>()) text->color = theme.fontColor;
            break;
        case ItemType::ImageColor:
            if (image) image->color = theme.imageColor;
            break;
    }
}

void ThemeHelp::UpdateAllUnder(Node* root) {
    if (!root) return;
    std::vector<ThemeHelp*> helpers;
    root->GetComponentsInChildren<ThemeHelp>(helpers, true);
    for (ThemeHelp* h : helpers) h->UpdateUI();
}

}  // namespace tf
