#pragma once
#include <string>

struct SDL_Window;

namespace tf::test {

// A private X server for window tests: Xvfb on a display number it picks itself, stopped with
// the object. Kept apart from the game's headers, whose names Xlib's macros would clash with.
class XServer {
  public:
    XServer() = default;
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    // False when Xvfb (or Xlib) is not there or does not start.
    bool Start();
    const std::string& Display() const { return display_; }

    // What the server shows in an SDL window: its size and two corner pixels (0xRRGGBB); all zero
    // while the window is not viewable.
    struct Shown {
        int width = 0, height = 0;
        unsigned long topRight = 0, bottomLeft = 0;
    };
    Shown Look(SDL_Window* window);

  private:
    int pid_ = -1;
    std::string display_;
    void* viewer_ = nullptr;
};

}  // namespace tf::test
