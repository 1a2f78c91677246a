#pragma once
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace tf {

struct SoundInfo {
    std::string path;  // resource path, e.g. "audio/coin"
    std::string file;  // where it was loaded from
    double seconds = 0.0;
    bool music = false;
};

// One start of a sound, as the headless driver reports it.
struct PlayRecord {
    std::string path;
    float volume = 1.0f;
    bool loop = false;
    bool music = false;
    bool muted = false;  // started on a muted channel: nobody heard it
};

// Plays loaded sounds on effect channels (integer handles from CreateChannel) and on one music
// channel. Effects are held in memory; music is streamed from its file while it plays.
//
// Pitch is accepted and ignored: the mixer has no resampling per channel, and the game only ever
// asks for pitch 1.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // False, with a log line, when the file is missing or unreadable. Loading a path again keeps
    // the first sound.
    virtual bool LoadSound(const std::string& resourcePath, const std::string& file, bool music) = 0;
    // In load order.
    virtual std::vector<SoundInfo> Loaded() const = 0;

    virtual int CreateChannel() = 0;
    virtual void Play(int channel, const std::string& resourcePath, bool loop, float volume, float pitch) = 0;
    virtual void Stop(int channel) = 0;
    // A muted channel keeps playing silently, as a real source does.
    virtual bool IsPlaying(int channel) const = 0;
    virtual void SetMute(int channel, bool mute) = 0;

    virtual void PlayMusic(const std::string& resourcePath, bool loop, float volume, float pitch) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void SetMusicMute(bool mute) = 0;
    // False while paused.
    virtual bool MusicPlaying() const = 0;

    // Game time passing; the frame loop calls it every frame.
    virtual void Advance(double seconds) = 0;
    // Audio device arrivals and removals, forwarded by the host loop.
    virtual void OnSdlEvent(const SDL_Event& event) = 0;

    // What was started since the last call, oldest first; clears the record.
    virtual std::vector<PlayRecord> TakePlays() = 0;
};

// The null backend for headless runs, and also when no audio device can be opened.
std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless);

}  // namespace tf
