#include "engine/audio/NullAudioBackend.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/audio/WavFile.h"

namespace tf {

namespace {
// Frame steps of 1/60 s summed in floating point land a hair short of a sound's length.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

bool NullAudioBackend::LoadSound(const std::string& resourcePath, const std::string& file, bool music) {
    if (index_.count(resourcePath)) return true;
    const auto format = WavFile::ReadFormat(file);
    if (!format) return false;
    index_[resourcePath] = sounds_.size();
    sounds_.push_back(SoundInfo{resourcePath, file, format->Seconds(), music});
    return true;
}

const SoundInfo* NullAudioBackend::Find(const std::string& resourcePath) const {
    const auto it = index_.find(resourcePath);
    return it == index_.end() ? nullptr : &sounds_[it->second];
}

int NullAudioBackend::CreateChannel() {
    channels_.emplace_back();
    return int(channels_.size()) - 1;
}

NullAudioBackend::Voice* NullAudioBackend::VoiceAt(int channel) {
    if (channel < 0 || channel >= int(channels_.size())) {
        spdlog::warn("No audio channel {}", channel);
        return nullptr;
    }
    return &channels_[std::size_t(channel)];
}

const NullAudioBackend::Voice* NullAudioBackend::VoiceAt(int channel) const {
    if (channel < 0 || channel >= int(channels_.size())) return nullptr;
    return &channels_[std::size_t(channel)];
}

void NullAudioBackend::Start(Voice& voice, const SoundInfo& sound, bool loop) {
    voice.path = sound.path;
    voice.loop = loop;
    voice.playing = true;
    voice.paused = false;
    voice.remaining = sound.seconds;
}

void NullAudioBackend::Tick(Voice& voice, double seconds) {
    if (!voice.playing || voice.paused || voice.loop) return;
    voice.remaining -= seconds;
    if (voice.remaining <= kTimeEpsilon) voice.playing = false;
}

void NullAudioBackend::Play(int channel, const std::string& resourcePath, bool loop, float volume, float) {
    Voice* voice = VoiceAt(channel);
    if (!voice) return;
    const SoundInfo* sound = Find(resourcePath);
    if (!sound || sound->music) {
        spdlog::warn("No sound effect loaded as {}", resourcePath);
        return;
    }
    Start(*voice, *sound, loop);
    Record(PlayRecord{resourcePath, volume, loop, false, voice->muted});
}

void NullAudioBackend::Stop(int channel) {
    if (Voice* voice = VoiceAt(channel)) voice->playing = false;
}

bool NullAudioBackend::IsPlaying(int channel) const {
    const Voice* voice = VoiceAt(channel);
    return voice && voice->playing;
}

void NullAudioBackend::SetMute(int channel, bool mute) {
    if (Voice* voice = VoiceAt(channel)) voice->muted = mute;
}

void NullAudioBackend::PlayMusic(const std::string& resourcePath, bool loop, float volume, float) {
    const SoundInfo* sound = Find(resourcePath);
    if (!sound || !sound->music) {
        spdlog::warn("No music loaded as {}", resourcePath);
        return;
    }
    Start(music_, *sound, loop);
    Record(PlayRecord{resourcePath, volume, loop, true, music_.muted});
}

void NullAudioBackend::StopMusic() {
    music_.playing = false;
    music_.paused = false;
}

void NullAudioBackend::PauseMusic() {
    if (music_.playing) music_.paused = true;
}

void NullAudioBackend::ResumeMusic() {
    music_.paused = false;
}

void NullAudioBackend::Advance(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    for (Voice& voice : channels_) Tick(voice, seconds);
    Tick(music_, seconds);
}

void NullAudioBackend::Record(PlayRecord record) {
    if (plays_.size() >= kMaxRecords) plays_.pop_front();
    plays_.push_back(std::move(record));
}

std::vector<PlayRecord> NullAudioBackend::TakePlays() {
    std::vector<PlayRecord> taken(plays_.begin(), plays_.end());
    plays_.clear();
    return taken;
}

}  // namespace tf
