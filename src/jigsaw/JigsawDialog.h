#pragma once
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace tf {
class Text;
}

namespace tf::jigsaw {

class DialogHost;

// Base of the jigsaw scenes' dialogs. A dialog lives under its scene's host, which shows one at a
// time: showing another closes this one first, and its OnClose runs either way.
class JigsawDialog : public Component {
  public:
    DialogHost* host = nullptr;
    // Called once the dialog is on show.
    virtual void Show() {}
    // Called when it closes or is replaced.
    virtual void OnClose() {}
    // The back key while this dialog is on show; true when it was answered.
    virtual bool OnBack();
    void Close();

  protected:
    // Subscribes `fn` to the button with this layout action (logged when missing).
    bool Bind(const std::string& action, std::function<void()> fn);
    Text* Label(const std::string& path) const;
    void SetActive(const std::string& path, bool active) const;
};

}  // namespace tf::jigsaw
