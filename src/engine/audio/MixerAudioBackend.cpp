#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <dlfcn.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/audio/MixerLibrary.h"

namespace tf {

namespace {
constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms per buffer: low enough latency for taps, large enough that the mixer thread sleeps.
constexpr int kBufferFrames = 1024;

// ALSA's own error handler prints eight lines to stderr for one missing card; the game says it once.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

void AlsaToDebugLog(const char* /*file*/, int /*line*/, const char* function, int /*err*/, const char* fmt,
                    ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    spdlog::debug("ALSA: {}: {}", function ? function : "", text);
}

// SDL opens the same library by this name later, so the handler stays in force; the handle is kept
// for the life of the process.
void QuietAlsa() {
#ifdef __EMSCRIPTEN__
    return;  // a browser has no ALSA, and no dlopen to look for it
#endif
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&AlsaToDebugLog);
}

// With no output device the mixer and its decoders would load for nothing: a bare open of the
// default output, closed at once, tells before they do. A page links the mixer in and has nothing
// to spare; it opens its audio once.
bool OutputDeviceOpens() {
#ifdef __EMSCRIPTEN__
    return true;
#endif
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kOutputChannels;
    want.samples = kBufferFrames;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device == 0) return false;
    SDL_CloseAudioDevice(device);
    return true;
}

// Silence kept open before the device is closed: shorter than the host's wait before it sleeps.
constexpr double kQuietSeconds = 0.25;
}  // namespace

int MixerAudioBackend::Level::Mixer() const {
    if (muted) return 0;
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void MixerAudioBackend::ChunkFree::operator()(Mix_Chunk* chunk) const {
    mix->FreeChunk(chunk);
}

void MixerAudioBackend::MusicFree::operator()(Mix_Music* music) const {
    mix->FreeMusic(music);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const char* library) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("Audio is unavailable ({}); the game runs without sound", SDL_GetError());
        return nullptr;
    }
    const MixerLibrary* mix = nullptr;
    if (!OutputDeviceOpens()) {
        spdlog::warn("No audio device ({}); the game runs without sound", SDL_GetError());
    } else {
        mix = LoadMixerLibrary(library ? library : kMixerLibraryName);
    }
    if (!mix) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend(*mix));
    backend->subsystem_ = true;
    if (!backend->OpenDevice()) return nullptr;
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    CloseDevice();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::OpenDevice() {
    if (mix_.OpenAudio(kRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        spdlog::warn("No audio device ({}); the game runs without sound", SDL_GetError());
        return false;
    }
    open_ = true;
    mix_.QuerySpec(&rate_, &format_, &channels_);
    mix_.AllocateChannels(int(levels_.size()));
    for (std::size_t i = 0; i < levels_.size(); ++i) mix_.Volume(int(i), levels_[i].Mixer());
    for (const SoundInfo& sound : model_.Loaded()) {
        if (!sound.music) LoadChunk(sound);
    }
    if (!model_.MusicPath().empty() && (model_.MusicPlaying() || model_.MusicPaused())) {
        if (const SoundInfo* track = model_.Find(model_.MusicPath())) StartStream(*track, musicLoop_);
        if (model_.MusicPaused()) mix_.PauseMusic();
    }
    return true;
}

void MixerAudioBackend::Advance(double seconds) {
    model_.Advance(seconds);
    if (!open_ || AnythingPlaying()) {
        quiet_ = 0;
        return;
    }
    quiet_ += seconds;
    if (quiet_ >= kQuietSeconds) Suspend();
}

bool MixerAudioBackend::AnythingPlaying() const {
    return mix_.Playing(-1) > 0 || mix_.PlayingMusic() != 0;
}

void MixerAudioBackend::Suspend() {
    if (!open_) return;
    mix_.HaltChannel(-1);
    mix_.HaltMusic();
    stream_.reset();
    mix_.CloseAudio();
    open_ = false;
    suspended_ = true;
    quiet_ = 0;
}

bool MixerAudioBackend::Wake() {
    if (!suspended_) return open_;
    suspended_ = false;
    int rate = rate_, channels = channels_;
    Uint16 format = format_;
    if (mix_.OpenAudio(kRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        spdlog::warn("No audio device ({}); the game runs without sound", SDL_GetError());
        chunks_.clear();
        return false;
    }
    open_ = true;
    mix_.QuerySpec(&rate_, &format_, &channels_);
    mix_.AllocateChannels(int(levels_.size()));
    for (std::size_t i = 0; i < levels_.size(); ++i) mix_.Volume(int(i), levels_[i].Mixer());
    // Chunks were converted for the old device format; another format needs them decoded again.
    if (rate != rate_ || format != format_ || channels != channels_) {
        chunks_.clear();
        for (const SoundInfo& sound : model_.Loaded())
            if (!sound.music) LoadChunk(sound);
    }
    return true;
}

void MixerAudioBackend::CloseDevice() {
    suspended_ = false;
    if (!open_) return;
    mix_.HaltChannel(-1);
    mix_.HaltMusic();
    stream_.reset();
    chunks_.clear();
    mix_.CloseAudio();
    open_ = false;
}

void MixerAudioBackend::OnSdlEvent(const SDL_Event& event) {
    if (event.type != SDL_AUDIODEVICEADDED && event.type != SDL_AUDIODEVICEREMOVED) return;
    if (event.adevice.iscapture) return;
    // SDL reports removals only for opened devices, and the mixer's is the only output we open.
    // Arrivals come for every output; while ours is open they change nothing.
    if (event.type == SDL_AUDIODEVICEREMOVED && open_) {
        spdlog::warn("Audio device lost; playing silently until one returns");
        CloseDevice();
    } else if (event.type == SDL_AUDIODEVICEADDED && !open_ && !suspended_ && subsystem_) {
        if (OpenDevice()) spdlog::info("Audio device back; sounds reloaded");
    }
}

bool MixerAudioBackend::LoadChunk(const SoundInfo& sound) {
    Mix_Chunk* chunk = mix_.LoadWAV(sound.file.c_str());
    if (!chunk) {
        spdlog::error("Cannot decode sound {} from {}: {}", sound.path, sound.file, SDL_GetError());
        return false;
    }
    chunks_[sound.path] = ChunkPtr(chunk, ChunkFree{&mix_});
    return true;
}

bool MixerAudioBackend::LoadSound(const std::string& resourcePath, const std::string& file, bool music) {
    if (model_.Find(resourcePath)) return true;
    // Decode first, so that the model never lists a sound the device could not take.
    ChunkPtr chunk(nullptr, ChunkFree{&mix_});
    if (!music && open_) {
        chunk.reset(mix_.LoadWAV(file.c_str()));
        if (!chunk) {
            spdlog::error("Cannot decode sound {} from {}: {}", resourcePath, file, SDL_GetError());
            return false;
        }
    }
    if (!model_.LoadSound(resourcePath, file, music)) return false;
    if (chunk) chunks_[resourcePath] = std::move(chunk);
    return true;
}

int MixerAudioBackend::CreateChannel() {
    levels_.emplace_back();
    if (open_) mix_.AllocateChannels(int(levels_.size()));
    return model_.CreateChannel();
}

void MixerAudioBackend::Play(int channel, const std::string& resourcePath, bool loop, float volume,
                             float pitch) {
    model_.Play(channel, resourcePath, loop, volume, pitch);
    if (channel < 0 || channel >= int(levels_.size())) return;
    levels_[std::size_t(channel)].volume = volume;
    Wake();
    const auto chunk = chunks_.find(resourcePath);
    if (!open_ || chunk == chunks_.end()) return;
    mix_.Volume(channel, levels_[std::size_t(channel)].Mixer());
    if (mix_.PlayChannelTimed(channel, chunk->second.get(), loop ? -1 : 0, -1) < 0) {
        spdlog::warn("Cannot play {}: {}", resourcePath, SDL_GetError());
    }
}

void MixerAudioBackend::Stop(int channel) {
    model_.Stop(channel);
    if (open_ && channel >= 0 && channel < int(levels_.size())) mix_.HaltChannel(channel);
}

bool MixerAudioBackend::IsPlaying(int channel) const {
    if (channel < 0 || channel >= int(levels_.size())) return false;
    return open_ ? mix_.Playing(channel) != 0 : model_.IsPlaying(channel);
}

void MixerAudioBackend::SetMute(int channel, bool mute) {
    model_.SetMute(channel, mute);
    if (channel < 0 || channel >= int(levels_.size())) return;
    levels_[std::size_t(channel)].muted = mute;
    if (open_) mix_.Volume(channel, levels_[std::size_t(channel)].Mixer());
}

void MixerAudioBackend::StartStream(const SoundInfo& sound, bool loop) {
    mix_.HaltMusic();
    stream_ = MusicPtr(mix_.LoadMUS(sound.file.c_str()), MusicFree{&mix_});
    if (!stream_) {
        spdlog::error("Cannot stream music {} from {}: {}", sound.path, sound.file, SDL_GetError());
        return;
    }
    mix_.VolumeMusic(musicLevel_.Mixer());
    if (mix_.PlayMusic(stream_.get(), loop ? -1 : 1) != 0) {
        spdlog::warn("Cannot play music {}: {}", sound.path, SDL_GetError());
    }
}

void MixerAudioBackend::PlayMusic(const std::string& resourcePath, bool loop, float volume, float pitch) {
    const SoundInfo* track = model_.Find(resourcePath);
    model_.PlayMusic(resourcePath, loop, volume, pitch);
    if (!track || !track->music) return;
    musicLevel_.volume = volume;
    musicLoop_ = loop;
    Wake();
    if (open_) StartStream(*track, loop);
}

void MixerAudioBackend::StopMusic() {
    model_.StopMusic();
    if (!open_) return;
    mix_.HaltMusic();
    stream_.reset();
}

void MixerAudioBackend::PauseMusic() {
    model_.PauseMusic();
    if (open_) mix_.PauseMusic();
}

void MixerAudioBackend::ResumeMusic() {
    model_.ResumeMusic();
    if (suspended_ && !model_.MusicPath().empty()) {
        // The stream went with the device: start the track again.
        if (const SoundInfo* track = model_.Find(model_.MusicPath()); track && Wake()) StartStream(*track, musicLoop_);
        return;
    }
    if (open_) mix_.ResumeMusic();
}

void MixerAudioBackend::SetMusicMute(bool mute) {
    model_.SetMusicMute(mute);
    musicLevel_.muted = mute;
    if (open_) mix_.VolumeMusic(musicLevel_.Mixer());
}

bool MixerAudioBackend::MusicPlaying() const {
    if (!open_) return model_.MusicPlaying();
    return mix_.PlayingMusic() != 0 && mix_.PausedMusic() == 0;
}

}  // namespace tf
