#pragma once
#include <cstddef>
#include <deque>
#include <map>

#include "engine/audio/AudioBackend.h"

namespace tf {

// Plays nothing but keeps time like a device: a one-shot sound occupies its channel for its length
// of game time (driven by Advance), so headless runs free channels exactly as a player would hear.
class NullAudioBackend : public AudioBackend {
  public:
    bool LoadSound(const std::string& resourcePath, const std::string& file, bool music) override;
    std::vector<SoundInfo> Loaded() const override { return sounds_; }
    const SoundInfo* Find(const std::string& resourcePath) const;

    int CreateChannel() override;
    int ChannelCount() const { return int(channels_.size()); }
    void Play(int channel, const std::string& resourcePath, bool loop, float volume, float pitch) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetMute(int channel, bool mute) override;

    void PlayMusic(const std::string& resourcePath, bool loop, float volume, float pitch) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicMute(bool mute) override { music_.muted = mute; }
    bool MusicPlaying() const override { return music_.playing && !music_.paused; }
    // The track started last (empty before any), and whether it is paused rather than stopped.
    const std::string& MusicPath() const { return music_.path; }
    bool MusicPaused() const { return music_.playing && music_.paused; }

    void Advance(double seconds) override;
    void OnSdlEvent(const SDL_Event&) override {}

    std::vector<PlayRecord> TakePlays() override;

    // Older records are dropped beyond this, so a long run that nobody asks keeps a small footprint.
    static constexpr std::size_t kMaxRecords = 1024;

  private:
    struct Voice {
        std::string path;
        bool loop = false;
        bool muted = false;
        bool playing = false;
        bool paused = false;
        double remaining = 0.0;
    };

    Voice* VoiceAt(int channel);
    const Voice* VoiceAt(int channel) const;
    static void Start(Voice& voice, const SoundInfo& sound, bool loop);
    static void Tick(Voice& voice, double seconds);
    void Record(PlayRecord record);

    std::vector<SoundInfo> sounds_;
    std::map<std::string, std::size_t> index_;
    std::vector<Voice> channels_;
    Voice music_;
    std::deque<PlayRecord> plays_;
};

}  // namespace tf
