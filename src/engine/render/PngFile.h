#pragma once
#include <string>

struct SDL_Surface;

namespace tf {

// Writes PNG files through SDL2_image, opened the first time a picture is saved: linked at start,
// its image codecs (TIFF, JPEG, WebP and theirs) would load into every run for a rare screenshot.
class PngFile {
  public:
    // False, with the reason in `error`, when the library is missing or the file cannot be written.
    static bool Save(SDL_Surface* surface, const std::string& path, std::string& error);
};

}  // namespace tf
