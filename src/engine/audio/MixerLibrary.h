#pragma once
#include <SDL_mixer.h>

namespace tf {

// The few SDL2_mixer entry points the game uses. The desktop build opens the library only when the
// first sound plays: linked, it and its decoders (about forty libraries) would load before the
// first frame and stay resident in a game that may never make a sound. The browser build links it
// and fills the table with the functions themselves.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_LoadMUS) LoadMUS;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_VolumeMusic) VolumeMusic;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_PauseMusic) PauseMusic;
    decltype(&Mix_ResumeMusic) ResumeMusic;
    decltype(&Mix_PausedMusic) PausedMusic;
    decltype(&Mix_PlayingMusic) PlayingMusic;

    Mix_Chunk* LoadWAV(const char* file) const { return LoadWAV_RW(SDL_RWFromFile(file, "rb"), 1); }
};

inline constexpr const char* kMixerLibraryName = "libSDL2_mixer-2.0.so.0";

// The table, or nullptr with one log line when the library or one of its functions is missing.
// Once opened, a library stays loaded for the life of the process; a failure is not remembered.
const MixerLibrary* LoadMixerLibrary(const char* name = kMixerLibraryName);

}  // namespace tf
