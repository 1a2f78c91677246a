/*
 * Runs Xvfb as a child process and inspects SDL windows over a separate Xlib connection, so a test
 * sees what the server shows and not what SDL reports. Start() must succeed before Look() can find
 * anything; otherwise, or in a build without Xlib, Look() returns zeros.
 */
#include "support/XWindowProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef TENFOLD_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace tf::test {

XServer::~XServer() {
#ifdef TENFOLD_HAVE_X11
    // Close the connection while the server still runs: by default Xlib ends the whole process
    // when it loses its server.
    if (viewer_) XCloseDisplay(static_cast<::Display*>(viewer_));
#endif
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

bool XServer::Start() {
#ifdef TENFOLD_HAVE_X11
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1400x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // Reached only when exec fails; the pipe then closes with no number written, and Start()
        // returns false.
        _exit(127);
    }
    // The parent's copy of the write end must go, or the read below would never see end of file if
    // Xvfb died early.
    close(fds[1]);
    std::string number;
    char c;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    viewer_ = XOpenDisplay(display_.c_str());
    return viewer_ != nullptr;
#else
    return false;
#endif
}

XServer::Shown XServer::Look(SDL_Window* window) {
    Shown s;
#ifdef TENFOLD_HAVE_X11
    auto* dpy = static_cast<::Display*>(viewer_);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!dpy || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return s;
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(dpy, info.info.x11.window, &attrs) || attrs.map_state != IsViewable) return s;
    XImage* img = XGetImage(dpy, info.info.x11.window, 0, 0, attrs.width, attrs.height, AllPlanes, ZPixmap);
    if (!img) return s;
    s.width = attrs.width;
    s.height = attrs.height;
    s.topRight = XGetPixel(img, attrs.width - 3, 3) & 0xFFFFFF;
    s.bottomLeft = XGetPixel(img, 3, attrs.height - 3) & 0xFFFFFF;
    XDestroyImage(img);
#else
    (void)window;
#endif
    return s;
}

}  // namespace tf::test
