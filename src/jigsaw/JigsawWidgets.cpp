/*
 * Helpers for building scene nodes in code: images and texts are made on AddNode, and buttons on
 * AddImage, so size and position are handled in one place.
 */
#include "jigsaw/JigsawWidgets.h"

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "present/AudioManager.h"
#include "present/LocalizationManager.h"
#include "present/UIText.h"

namespace tf::jigsaw {

Node* AddNode(Node* parent, const std::string& name, Vec2 size, Vec2 pos) {
    Node* n = parent->CreateChild(name);
    n->SetSize(size);
    n->anchoredPosition = pos;
    return n;
}

Image* AddImage(Node* parent, const std::string& name, Vec2 size, Vec2 pos, const std::string& sprite,
                const std::string& colour) {
    Node* n = AddNode(parent, name, size, pos);
    auto* img = n->AddComponent<Image>(sprite, Color::Hex(colour));
    // These sprites are drawn sliced, so their borders keep their shape when stretched; others
    // scale as a whole.
    if (sprite == "button" || sprite == "panel" || sprite == "panel_flat") img->type = Image::Type::Sliced;
    return img;
}

Text* AddText(Node* parent, const std::string& name, Vec2 size, Vec2 pos, const std::string& text,
              float fontSize, const std::string& colour, bool bold) {
    Node* n = AddNode(parent, name, size, pos);
    auto* t = n->AddComponent<Text>(text, fontSize);
    t->color = Color::Hex(colour);
    t->bold = bold;
    t->bestFit = true;
    // Best fit may shrink long text to 60 percent of the asked size, so 30 goes no lower than 18.
    t->minFontSize = fontSize * 0.6f;
    n->AddComponent<UIText>();
    return t;
}

Button* AddButton(Node* parent, const std::string& name, Vec2 size, Vec2 pos, const std::string& sprite,
                  const std::string& colour, std::function<void()> onClick) {
    Image* img = AddImage(parent, name, size, pos, sprite, colour);
    auto* b = img->node().AddComponent<Button>();
    // The name doubles as the action, which lets JigsawDialog::Bind find the button too.
    b->action = name;
    b->clicked.Subscribe(std::move(onClick));
    return b;
}

std::string Tr(const std::string& key) {
    return LocalizationManager::Instance().GetTextByKey(key);
}

void GoToScene(const std::string& name) {
    auto& scenes = Context::Current().scenes;
    // The cast marks the load's result as dropped on purpose; callers get no word of when it ends.
    static_cast<void>(scenes.LoadAsync(name));
}

}  // namespace tf::jigsaw
