/*
 * Forwards audio calls to an inner backend, which starts as the null one and is swapped at most
 * once for a real one. Channels, mutes and music state are mirrored here because Attach must
 * rebuild them on the new backend. Starting an effect or music, or resuming paused music, goes
 * through OpenNow first, so the sound that triggers the opening already reaches the new backend.
 */
#include "engine/audio/DeferredAudioBackend.h"

#include "engine/audio/NullAudioBackend.h"

namespace tf {

DeferredAudioBackend::DeferredAudioBackend() : inner_(std::make_unique<NullAudioBackend>()) {}

void DeferredAudioBackend::Attach(std::unique_ptr<AudioBackend> real) {
    opener_ = nullptr;
    // Set even for a null backend, so a later OpenOnFirstSound is ignored.
    attached_ = true;
    if (!real) return;
    for (auto& s : inner_->Loaded()) real->LoadSound(s.path, s.file, s.music);
    // Callers hold indexes into channels_, not backend handles. Channel 2 stays 2 for them while
    // its inner handle is replaced.
    for (auto& ch : channels_) {
        ch.inner = real->CreateChannel();
        real->SetMute(ch.inner, ch.muted);
    }
    if (music_.playing) {
        real->PlayMusic(music_.path, music_.loop, music_.volume, 1);
        if (music_.paused) real->PauseMusic();
    }
    real->SetMusicMute(music_.muted);
    // Plays recorded by the stand-in still belong to the record.
    auto plays = inner_->TakePlays();
    handedOverPlays_.insert(handedOverPlays_.end(), plays.begin(), plays.end());
    inner_ = std::move(real);
    // The replay of the music above is not a new start.
    inner_->TakePlays();
}

void DeferredAudioBackend::OpenOnFirstSound(Opener open) {
    if (attached_) return;
    opener_ = std::move(open);
    if (music_.playing && !music_.paused) OpenNow();
}

void DeferredAudioBackend::OpenNow() {
    if (!opener_) return;
    // The opener leaves the member before it runs, so it cannot be called a second time.
    Opener open = std::move(opener_);
    opener_ = nullptr;
    Attach(open());
}

bool DeferredAudioBackend::LoadSound(const std::string& resourcePath, const std::string& file, bool music) {
    return inner_->LoadSound(resourcePath, file, music);
}

int DeferredAudioBackend::CreateChannel() {
    channels_.push_back({inner_->CreateChannel(), false});
    return static_cast<int>(channels_.size()) - 1;
}

void DeferredAudioBackend::Play(int channel, const std::string& resourcePath, bool loop, float volume, float pitch) {
    OpenNow();
    inner_->Play(Inner(channel), resourcePath, loop, volume, pitch);
}

void DeferredAudioBackend::SetMute(int channel, bool mute) {
    if (channel >= 0 && channel < static_cast<int>(channels_.size())) channels_[channel].muted = mute;
    inner_->SetMute(Inner(channel), mute);
}

void DeferredAudioBackend::PlayMusic(const std::string& resourcePath, bool loop, float volume, float pitch) {
    OpenNow();
    // Playing becomes true and paused false; the mute carries over, since it belongs to the music
    // channel and not to the track.
    music_ = {resourcePath, loop, true, false, music_.muted, volume};
    inner_->PlayMusic(resourcePath, loop, volume, pitch);
}

void DeferredAudioBackend::StopMusic() {
    music_.playing = false;
    music_.paused = false;
    inner_->StopMusic();
}

void DeferredAudioBackend::PauseMusic() {
    if (music_.playing) music_.paused = true;
    inner_->PauseMusic();
}

void DeferredAudioBackend::ResumeMusic() {
    // Runs while paused is still true: Attach then starts the track paused on the new backend, and
    // the ResumeMusic call below sets it going.
    if (music_.playing && music_.paused) OpenNow();
    music_.paused = false;
    inner_->ResumeMusic();
}

void DeferredAudioBackend::SetMusicMute(bool mute) {
    music_.muted = mute;
    inner_->SetMusicMute(mute);
}

std::vector<PlayRecord> DeferredAudioBackend::TakePlays() {
    // Plays from before the swap are older, so they go first to keep the record oldest first.
    auto plays = std::move(handedOverPlays_);
    handedOverPlays_.clear();
    auto more = inner_->TakePlays();
    plays.insert(plays.end(), more.begin(), more.end());
    return plays;
}

}  // namespace tf
