#pragma once
#include <map>
#include <memory>

#include "engine/audio/NullAudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace tf {

struct MixerLibrary;

// SDL2_mixer on the default output device. Effects are decoded into chunks at load; music is
// opened as a stream only while it plays. The game-time model of NullAudioBackend runs alongside
// and answers while the device is gone, so losing the device only silences the game.
class MixerAudioBackend : public AudioBackend {
  public:
    // Nullptr, with a log line, when the mixer library, the audio subsystem or the default device
    // cannot be opened. `library` replaces the mixer's file name (tests name a missing one).
    static std::unique_ptr<MixerAudioBackend> Open(const char* library = nullptr);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool LoadSound(const std::string& resourcePath, const std::string& file, bool music) override;
    std::vector<SoundInfo> Loaded() const override { return model_.Loaded(); }

    int CreateChannel() override;
    void Play(int channel, const std::string& resourcePath, bool loop, float volume, float pitch) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetMute(int channel, bool mute) override;

    void PlayMusic(const std::string& resourcePath, bool loop, float volume, float pitch) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicMute(bool mute) override;
    bool MusicPlaying() const override;

    // Also closes the device after a moment of silence: an open device wakes its thread for every
    // buffer even when it only plays silence. The next sound opens it again.
    void Advance(double seconds) override;
    void OnSdlEvent(const SDL_Event& event) override;

    std::vector<PlayRecord> TakePlays() override { return model_.TakePlays(); }

    bool DeviceOpen() const { return open_; }
    bool Suspended() const { return suspended_; }

  private:
    struct Level {
        float volume = 1.0f;
        bool muted = false;
        int Mixer() const;
    };
    struct ChunkFree {
        const MixerLibrary* mix;  // value-initialised (null) in an empty pointer
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicFree {
        const MixerLibrary* mix;  // value-initialised (null) in an empty pointer
        void operator()(Mix_Music* music) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;
    using MusicPtr = std::unique_ptr<Mix_Music, MusicFree>;

    explicit MixerAudioBackend(const MixerLibrary& mix) : mix_(mix) {}
    bool OpenDevice();
    void CloseDevice();
    bool LoadChunk(const SoundInfo& sound);
    void StartStream(const SoundInfo& sound, bool loop);
    bool AnythingPlaying() const;
    void Suspend();
    bool Wake();

    const MixerLibrary& mix_;
    NullAudioBackend model_;
    std::map<std::string, ChunkPtr> chunks_;
    MusicPtr stream_;
    std::vector<Level> levels_;
    Level musicLevel_;
    bool musicLoop_ = false;
    bool subsystem_ = false;
    bool open_ = false;
    bool suspended_ = false;  // closed while silent; the decoded chunks are kept
    double quiet_ = 0;
    uint16_t format_ = 0;
    int channels_ = 0, rate_ = 0;
};

}  // namespace tf
