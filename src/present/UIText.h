#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace tf {

// Localizes a fixed label: on start it takes the language's font (unless told not to) and, with a
// `textID`, the text of that key with every backslash-n written in the table made a line break.
class UIText : public Component {
public:
    std::string textID;
    bool DoNotSetFont = false;
    bool UpdateFont = false;
    void Start() override { Apply(); }
    void Apply();
};

}  // namespace tf
