#pragma once
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace tf {

// Keys for a window's buttons: Up and Down move a ring from button to button (hidden ones are
// skipped), Enter presses the one with the ring. The first button has the focus when the window
// opens; the first Up or Down shows the ring on it.
class SlideKeyFocus {
  public:
    // Buttons by path under `root`, in the order the keys walk them.
    void Attach(Node& root, const std::vector<std::string>& paths);
    void Reset();
    // Reads this frame's keys; call only while the window is the current one.
    void Update();
    Node* Focused() const;

  private:
    void Move(int step);
    void Place();
    std::vector<NodeHandle> buttons_;
    NodeHandle ring_;
    int index_ = 0;
    bool shown_ = false;
};

}  // namespace tf
