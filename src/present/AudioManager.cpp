/*
 * Maps AudioType values to loaded sounds and plays them through the Context's audio backend. The
 * constructor loads the table and records each success in AudioDic; playing or stopping by type
 * then looks the path up there, and an empty path means not loaded. Effects share a pool of
 * channels that grows when all are busy, while 3D effects use channel ids supplied by the caller.
 * BGMusicSource is set by the first music call that gets through and gates resuming and muting the
 * music.
 */
#include "present/AudioManager.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"
#include "engine/audio/AudioBackend.h"
#include "profile/PlayerInfo.h"

namespace tf {

namespace {
constexpr const char* kMissing = "===================路径中没有此声音文件  path=";
}

// With no default case, a compiler can warn when a new enumerator lacks a name. A value outside
// the enum falls through to the final "None".
const char* AudioTypeName(AudioType t) {
    switch (t) {
        case AudioType::None: return "None";
        case AudioType::BgMusic: return "BgMusic";
        case AudioType::BgMusic2: return "BgMusic2";
        case AudioType::BgMusic3: return "BgMusic3";
        case AudioType::BgMusic4: return "BgMusic4";
        case AudioType::BgMusic5: return "BgMusic5";
        case AudioType::BgMusic6: return "BgMusic6";
        case AudioType::BgMusic7: return "BgMusic7";
        case AudioType::ButtonClick: return "ButtonClick";
        case AudioType::ButtonClick2: return "ButtonClick2";
        case AudioType::ButtonClick3: return "ButtonClick3";
        case AudioType::Coin: return "Coin";
        case AudioType::Crash: return "Crash";
        case AudioType::singleLine: return "singleLine";
        case AudioType::placeBlock: return "placeBlock";
        case AudioType::multiLine: return "multiLine";
        case AudioType::doubleLine: return "doubleLine";
        case AudioType::blockTap: return "blockTap";
        case AudioType::blockBack: return "blockBack";
        case AudioType::gameOver: return "gameOver";
        case AudioType::newRecord: return "newRecord";
        case AudioType::clear: return "clear";
        case AudioType::combo_5_good: return "combo_5_good";
        case AudioType::combo_7_excellent: return "combo_7_excellent";
        case AudioType::combo_11_unbelivable: return "combo_11_unbelivable";
        case AudioType::readygo: return "readygo";
        case AudioType::clear_row: return "clear_row";
        case AudioType::brick_stop: return "brick_stop";
        case AudioType::end_game: return "end_game";
        case AudioType::Max: return "Max";
    }
    return "None";
}

// Built once on first use. Row order is also load order, and so decides the order of MusicList_.
// The numbers in the file names do not follow the enum: BgMusic plays bg5 and BgMusic6 plays bg2.
// A type without a row, such as BgMusic2, has no path to look up.
const std::vector<std::pair<AudioType, SoudProfile>>& AudioManager::SoundData() {
    using A = AudioType;
    const SoundType M = SoundType::BgMusic, E = SoundType::Audio;
    static const std::vector<std::pair<AudioType, SoudProfile>> table = {
        {A::BgMusic, {"audio/bg5", M}},
        {A::BgMusic3, {"audio/bg3", M}},
        {A::BgMusic4, {"audio/bg4", M}},
        {A::BgMusic6, {"audio/bg2", M}},
        {A::BgMusic7, {"audio/bg1", M}},
        {A::ButtonClick, {"audio/button1", E}},
        {A::ButtonClick2, {"audio/button2", E}},
        {A::ButtonClick3, {"audio/button3", E}},
        {A::Coin, {"audio/coin", E}},
        {A::Crash, {"audio/crash", E}},
        {A::singleLine, {"audio/singleLine", E}},
        {A::doubleLine, {"audio/doubleLine", E}},
        {A::placeBlock, {"audio/placeBlock", E}},
        {A::blockTap, {"audio/blocktap", E}},
        {A::blockBack, {"audio/blockBack", E}},
        {A::multiLine, {"audio/multiLine", E}},
        {A::gameOver, {"audio/gameOver", E}},
        {A::newRecord, {"audio/newrecord", E}},
        {A::clear, {"audio/clear", E}},
        {A::combo_5_good, {"audio/combo_5_good", E}},
        {A::combo_7_excellent, {"audio/combo_7_excellent", E}},
        {A::combo_11_unbelivable, {"audio/combo_11_unbelivable", E}},
        {A::readygo, {"audio/readygo", E}},
        {A::clear_row, {"audio/clear_row", E}},
        {A::brick_stop, {"audio/brick_stop", E}},
        {A::end_game, {"audio/end_game", E}},
    };
    return table;
}

// A sound that is missing or fails to load is logged and skipped, so the rest of the table still
// loads. Its type stays out of AudioDic, which is what lets AddLateSound supply it later.
AudioManager::AudioManager() {
    auto& ctx = Context::Current();
    for (auto& [type, profile] : SoundData()) {
        bool music = profile.type == SoundType::BgMusic;
        auto file = ctx.resources.FindFile(profile.soudPath, {".wav", ".ogg"});
        if (!file || !ctx.audio().LoadSound(profile.soudPath, *file, music)) {
            spdlog::error("{}{}", kMissing, profile.soudPath);
            continue;
        }
        if (AudioDic.count(type)) continue;  // the first one wins
        AudioDic[type] = profile.soudPath;
        // Only loaded tracks enter the list, so PlayMusicRandom does not pick one without a file.
        if (music) MusicList_.push_back(type);
    }
}

bool AudioManager::AddLateSound(const std::string& resourcePath, const std::string& file) {
    for (auto& [type, profile] : SoundData()) {
        // Passes over rows already loaded, so one call fills at most one type.
        if (profile.soudPath != resourcePath || AudioDic.count(type)) continue;
        bool music = profile.type == SoundType::BgMusic;
        if (!Backend().LoadSound(resourcePath, file, music)) return false;
        // Recorded only after the load succeeded; after a failure the type stays unloaded and the
        // call can be repeated.
        AudioDic[type] = resourcePath;
        if (music) MusicList_.push_back(type);
        return true;
    }
    return false;
}

// Taken from the current Context rather than from a static of its own, so a Context must be
// current before any call.
AudioManager& AudioManager::Instance() { return Context::Current().Get<AudioManager>(); }

AudioBackend& AudioManager::Backend() const { return Context::Current().audio(); }

std::string AudioManager::GetAudioClip(AudioType type) const {
    auto it = AudioDic.find(type);
    return it == AudioDic.end() ? "" : it->second;
}

// Uses the first idle channel and adds one only when all are busy. If three effects overlap, the
// pool holds three channels; once one of them ends, the next effect reuses it.
void AudioManager::PlayAudio(AudioType sound, bool loop, float volume, float pitch, bool /*random*/) {
    if (!PlayerInfo::Instance().AudioOn()) return;
    auto& b = Backend();
    Channel* free = nullptr;
    for (auto& ch : SoundSourceList)
        if (!b.IsPlaying(ch.id)) {
            free = &ch;
            break;
        }
    if (!free) {
        SoundSourceList.push_back({b.CreateChannel(), ""});
        // Taken after push_back, because growing the vector can move its elements and invalidate
        // earlier pointers.
        free = &SoundSourceList.back();
    }
    std::string path = GetAudioClip(sound);
    if (path.empty()) {
        spdlog::error("{}Sound/{}", kMissing, AudioTypeName(sound));
        return;
    }
    // StopAudio finds the channel by this path.
    free->path = path;
    b.Play(free->id, path, loop, volume, pitch);
}

// With music switched off this returns before touching anything, so neither the flag nor the
// current track changes.
void AudioManager::PlayMusic(AudioType music, bool loop, float volume, float pitch) {
    if (!PlayerInfo::Instance().MusicOn()) return;
    BGMusicSource = true;
    auto& b = Backend();
    // The old track stops before the new one is looked up, so asking for a track that is not
    // loaded leaves silence.
    b.StopMusic();
    std::string path = GetAudioClip(music);
    if (path.empty()) {
        spdlog::error("{}Sound/{}", kMissing, AudioTypeName(music));
        return;
    }
    b.PlayMusic(path, loop, volume, pitch);
    // Set only once a path was found and handed to the backend.
    currentPlayingBGMusic = music;
}

void AudioManager::PlayMusicRandom() {
    // An empty list has no valid index to draw.
    if (MusicList_.empty()) return;
    int i = Context::Current().RandomRange(0, static_cast<int>(MusicList_.size()));
    spdlog::info("~~~~~~~~~~~~~~~~~~~~~~~~~~~rat:{}", i);
    PlayMusic(MusicList_[static_cast<size_t>(i)], true, 0.5f, 1.0f);
}

void AudioManager::StopMusic() {
    // Stopping or pausing also sets the flag, so a later resume or mute reaches the backend even
    // if this class has not started a track. currentPlayingBGMusic keeps its value.
    BGMusicSource = true;
    Backend().StopMusic();
}

void AudioManager::PauseMusic() {
    BGMusicSource = true;
    Backend().PauseMusic();
}

// Does nothing until a play, stop or pause call has set the flag. The arguments are ignored, so
// music resumes with the settings it had.
void AudioManager::UnPauseMusic(bool /*loop*/, float /*volume*/, float /*pitch*/) {
    if (BGMusicSource) Backend().ResumeMusic();
}

// Max stops each channel of the effect pool. Any other type stops at most one match in each list:
// if Coin sounds on two pool channels, one call ends the first and leaves the second playing.
void AudioManager::StopAudio(AudioType type) {
    auto& b = Backend();
    if (type == AudioType::Max) {
        for (auto& ch : SoundSourceList) b.Stop(ch.id);
        return;
    }
    // An unloaded type returns here; otherwise its empty path would be compared with channels that
    // have no path yet.
    std::string path = GetAudioClip(type);
    if (path.empty()) return;
    for (auto& ch : SoundSourceList)
        if (b.IsPlaying(ch.id) && ch.path == path) {
            b.Stop(ch.id);
            break;
        }
    // Searched even when the pool had a match, because the two lists are independent.
    for (auto& ch : SoundSourceList3D)
        if (b.IsPlaying(ch.id) && ch.path == path) {
            b.Stop(ch.id);
            break;
        }
}

// The caller owns the choice of channel, and whatever id it passes is played on directly. The list
// remembers the last path for each id so that StopAudio and Mute can reach it.
void AudioManager::PlayAudio3D(int channel, AudioType sound, bool loop, float volume, float pitch) {
    std::string path = GetAudioClip(sound);
    if (path.empty()) return;
    Backend().Play(channel, path, loop, volume, pitch);
    // Updates a known id in place, so each channel appears once in the list.
    for (auto& ch : SoundSourceList3D)
        if (ch.id == channel) {
            ch.path = path;
            return;
        }
    SoundSourceList3D.push_back({channel, path});
}

// Reaches the channels known at the time of the call; the music is included only once the flag is
// set.
void AudioManager::Mute(bool isMute) {
    spdlog::info("Mute is :{}", isMute);
    auto& b = Backend();
    if (BGMusicSource) b.SetMusicMute(isMute);
    for (auto& ch : SoundSourceList) b.SetMute(ch.id, isMute);
    for (auto& ch : SoundSourceList3D) b.SetMute(ch.id, isMute);
}

}  // namespace tf
