#pragma once
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace tf {
class Text;
class Image;
class Button;
}  // namespace tf

namespace tf::jigsaw {

// Small builders for the parts of the jigsaw scenes that are made from data (lists, board, tray).
Node* AddNode(Node* parent, const std::string& name, Vec2 size, Vec2 pos);
Image* AddImage(Node* parent, const std::string& name, Vec2 size, Vec2 pos, const std::string& sprite,
                const std::string& colour = "#FFFFFF");
// A label in the language's font.
Text* AddText(Node* parent, const std::string& name, Vec2 size, Vec2 pos, const std::string& text,
              float fontSize, const std::string& colour = "#2B2F3A", bool bold = false);
Button* AddButton(Node* parent, const std::string& name, Vec2 size, Vec2 pos, const std::string& sprite,
                  const std::string& colour, std::function<void()> onClick);
// The localized text of a key.
std::string Tr(const std::string& key);
// Starts loading a scene once (later calls while one is loading are ignored).
void GoToScene(const std::string& name);

}  // namespace tf::jigsaw
