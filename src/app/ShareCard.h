#pragma once
#include <ctime>
#include <string>

#include "engine/render/PixelImage.h"

namespace tf {

struct ShareRequest;

// The share card: the screen as the player sees it, scaled into a 300 x 540 picture on the
// background colour.
constexpr int kShareCardWidth = 300;
constexpr int kShareCardHeight = 540;
PixelImage MakeShareCard(const PixelImage& screen);
bool WritePng(const PixelImage& image, const std::string& path);

// Where a kept score card goes: XDG_PICTURES_DIR (from user-dirs.dirs), else ~/Pictures, else `fallback`.
std::string PicturesDir(const std::string& home, const std::string& configHome, const std::string& fallback);
// "tenfold-score-YYYYMMDD-HHMMSS.png" in `dir`, with "-2", "-3"... when taken: never overwrites.
std::string KeptCardPath(const std::string& dir, const std::tm& when);
// The desktop share: the text to the clipboard, the card copied to the pictures folder, a toast.
void DesktopShare(const ShareRequest& request);

class Context;
class Presenter;
// Lets the screenshot share draw its pictures with the host's presenter.
void InstallShareCapture(Context& ctx, Presenter& presenter);

}  // namespace tf
