#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace tf {

// Stands in for the real device until it is opened: the game starts on a silent backend (opening
// a sound device can take a tenth of a second, longer than a first frame may wait) and Attach hands
// everything over later: the loaded sounds, the channels and their mutes, the music where it is.
class DeferredAudioBackend : public AudioBackend {
public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;

    DeferredAudioBackend();
    // Replaces the stand-in with `real`, carrying the state over. Playing effects are not resumed.
    // A null `real` leaves the stand-in, silent, for good.
    void Attach(std::unique_ptr<AudioBackend> real);
    bool Attached() const { return attached_; }
    // Calls `open` once, and attaches what it returns, when a sound or music first starts: at once
    // if music is already playing. A game that never makes a sound never loads the sound library.
    void OpenOnFirstSound(Opener open);

    bool LoadSound(const std::string& resourcePath, const std::string& file, bool music) override;
    std::vector<SoundInfo> Loaded() const override { return inner_->Loaded(); }
    int CreateChannel() override;
    void Play(int channel, const std::string& resourcePath, bool loop, float volume, float pitch) override;
    void Stop(int channel) override { inner_->Stop(Inner(channel)); }
    bool IsPlaying(int channel) const override { return inner_->IsPlaying(Inner(channel)); }
    void SetMute(int channel, bool mute) override;
    void PlayMusic(const std::string& resourcePath, bool loop, float volume, float pitch) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicMute(bool mute) override;
    bool MusicPlaying() const override { return inner_->MusicPlaying(); }
    void Advance(double seconds) override { inner_->Advance(seconds); }
    void OnSdlEvent(const SDL_Event& event) override { inner_->OnSdlEvent(event); }
    std::vector<PlayRecord> TakePlays() override;

private:
    void OpenNow();
    int Inner(int channel) const {
        return channel >= 0 && channel < static_cast<int>(channels_.size()) ? channels_[channel].inner : -1;
    }
    struct Channel {
        int inner;
        bool muted;
    };
    struct Music {
        std::string path;
        bool loop = false, playing = false, paused = false, muted = false;
        float volume = 1;
    };
    std::unique_ptr<AudioBackend> inner_;
    std::vector<Channel> channels_;
    Music music_;
    std::vector<PlayRecord> handedOverPlays_;
    Opener opener_;
    bool attached_ = false;
};

}  // namespace tf
