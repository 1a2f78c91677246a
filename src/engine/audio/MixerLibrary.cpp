/*
 * Supplies the table of SDL_mixer functions that the audio backend calls through. In a browser
 * build the table points at functions linked into the program; elsewhere the library is opened by
 * name at run time and each symbol is looked up. A table is handed out only when complete, so
 * callers need no check for single null entries.
 */
#include "engine/audio/MixerLibrary.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <map>
#include <string>

namespace tf {

#ifdef __EMSCRIPTEN__

const MixerLibrary* LoadMixerLibrary(const char* /*name*/) {
    // Filled by position, so this order must match the field order of MixerLibrary.
    static const MixerLibrary linked{
        &Mix_OpenAudio,   &Mix_CloseAudio,     &Mix_QuerySpec,   &Mix_AllocateChannels, &Mix_Volume,
        &Mix_Playing,     &Mix_HaltChannel,    &Mix_LoadWAV_RW,  &Mix_FreeChunk,        &Mix_PlayChannelTimed,
        &Mix_LoadMUS,     &Mix_FreeMusic,      &Mix_PlayMusic,   &Mix_VolumeMusic,      &Mix_HaltMusic,
        &Mix_PauseMusic,  &Mix_ResumeMusic,    &Mix_PausedMusic, &Mix_PlayingMusic,
    };
    return &linked;
}

#else

namespace {
// F is deduced from the table field, so the looked-up address is cast to exactly the type that
// field declares.
template <typename F>
bool Resolve(void* library, const char* symbol, F& into) {
    into = reinterpret_cast<F>(SDL_LoadFunction(library, symbol));
    return into != nullptr;
}
}  // namespace

const MixerLibrary* LoadMixerLibrary(const char* name) {
    // Keeps one table per name for the life of the process. Map entries do not move when others
    // are added, so returned pointers stay valid. Failures are not stored, and a later call with
    // that name tries again.
    static std::map<std::string, MixerLibrary> opened;
    if (auto it = opened.find(name); it != opened.end()) return &it->second;
    void* library = SDL_LoadObject(name);
    if (!library) {
        spdlog::warn("Sound library {} cannot be loaded ({}); the game runs without sound", name, SDL_GetError());
        return nullptr;
    }
    MixerLibrary m{};
    // The chain stops at the first missing symbol, so the SDL error logged below is about that
    // one.
    const bool complete =
        Resolve(library, "Mix_OpenAudio", m.OpenAudio) && Resolve(library, "Mix_CloseAudio", m.CloseAudio) &&
        Resolve(library, "Mix_QuerySpec", m.QuerySpec) &&
        Resolve(library, "Mix_AllocateChannels", m.AllocateChannels) && Resolve(library, "Mix_Volume", m.Volume) &&
        Resolve(library, "Mix_Playing", m.Playing) && Resolve(library, "Mix_HaltChannel", m.HaltChannel) &&
        Resolve(library, "Mix_LoadWAV_RW", m.LoadWAV_RW) && Resolve(library, "Mix_FreeChunk", m.FreeChunk) &&
        Resolve(library, "Mix_PlayChannelTimed", m.PlayChannelTimed) && Resolve(library, "Mix_LoadMUS", m.LoadMUS) &&
        Resolve(library, "Mix_FreeMusic", m.FreeMusic) && Resolve(library, "Mix_PlayMusic", m.PlayMusic) &&
        Resolve(library, "Mix_VolumeMusic", m.VolumeMusic) && Resolve(library, "Mix_HaltMusic", m.HaltMusic) &&
        Resolve(library, "Mix_PauseMusic", m.PauseMusic) && Resolve(library, "Mix_ResumeMusic", m.ResumeMusic) &&
        Resolve(library, "Mix_PausedMusic", m.PausedMusic) && Resolve(library, "Mix_PlayingMusic", m.PlayingMusic);
    if (!complete) {
        spdlog::warn("Sound library {} is incomplete ({}); the game runs without sound", name, SDL_GetError());
        // Unloaded only on this path; after success the library stays loaded because the table
        // points into it.
        SDL_UnloadObject(library);
        return nullptr;
    }
    spdlog::debug("Sound library {} loaded", name);
    return &opened.emplace(name, m).first->second;
}

#endif

}  // namespace tf
