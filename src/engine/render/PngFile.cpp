/*
 * Saves a surface as PNG through a function looked up in SDL2_image at run time; the header serves
 * only for its type, so nothing has to be linked.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>

namespace tf {

namespace {
using SavePng = decltype(&IMG_SavePNG);

// The handle stays open for the life of the process once found.
SavePng Writer(std::string& error) {
    // The first outcome is kept, good or bad: a failed lookup is not tried again, and later calls
    // get the same message. After a success `failure` stays empty, which also clears `error`.
    static SavePng save = nullptr;
    static std::string failure;
    if (save || !failure.empty()) {
        error = failure;
        return save;
    }
    void* library = dlopen("libSDL2_image-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        failure = why ? why : "libSDL2_image-2.0.so.0 not found";
        error = failure;
        return nullptr;
    }
    save = reinterpret_cast<SavePng>(dlsym(library, "IMG_SavePNG"));
    if (!save) failure = "libSDL2_image has no IMG_SavePNG";
    error = failure;
    return save;
}
}  // namespace

bool PngFile::Save(SDL_Surface* surface, const std::string& path, std::string& error) {
    SavePng save = Writer(error);
    if (!save) return false;
    if (save(surface, path.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace tf
