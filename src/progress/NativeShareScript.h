#pragma once
#include <functional>
#include <string>

#include "engine/time/Routine.h"

namespace tf {

class Context;

// The screenshot share: one at a time, from the press until the player is back in the game.
class NativeShareScript {
public:
    explicit NativeShareScript(Context& ctx);
    ~NativeShareScript();
    static NativeShareScript& Instance();

    bool isProcessing = false;
    bool isFocus = true;
    // "screenshot.png" in the data folder.
    std::string PicPath() const;
    // Writes the picture a share attaches: the 300 x 540 card (`card`), else the screen at twice its
    // size. Set by the host that renders; unset, nothing is written and the share goes without it.
    std::function<bool(const std::string& path, bool card)> capture;

    // The results screens' share: the score card with an invitation to beat the score.
    // False when a share is still running and this press was ignored.
    bool ShareBtnPress();
    // The settings' share: the invitation text alone.
    void ShareBtnPress2();

private:
    static Routine Run(bool card);
    Context& ctx_;
};

}  // namespace tf
