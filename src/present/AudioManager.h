#pragma once
#include <map>
#include <string>
#include <vector>

#include "present/AudioType.h"

namespace tf {

class AudioBackend;
class Context;

// One row of the sound table.
struct SoudProfile {
    std::string soudPath;
    SoundType type = SoundType::Audio;
};

// Plays effects on channels that grow as needed and one music track, named by AudioType. Effects
// follow the profile's AudioOn, music its MusicOn.
class AudioManager {
public:
    // Loads the sound table through the Context's resources and audio backend.
    AudioManager();
    static AudioManager& Instance();
    // The table, in its order.
    static const std::vector<std::pair<AudioType, SoudProfile>>& SoundData();

    void PlayAudio(AudioType sound, bool loop = false, float volume = 1, float pitch = 1, bool random = false);
    void PlayMusic(AudioType music, bool loop = true, float volume = 1, float pitch = 1);
    void PlayMusicRandom();
    void StopMusic();
    void PauseMusic();
    void UnPauseMusic(bool loop, float volume, float pitch);
    void StopAudio(AudioType type);
    void PlayAudio3D(int channel, AudioType sound, bool loop, float volume, float pitch);
    void Mute(bool isMute);
    // Takes a sound of the table whose file appeared after start (the browser renders its music
    // once the game runs). False when the path is not in the table, is loaded already, or fails.
    bool AddLateSound(const std::string& resourcePath, const std::string& file);
    // The loaded sound's resource path, or "" when it did not load.
    std::string GetAudioClip(AudioType type) const;

    const std::vector<AudioType>& MusicList() const { return MusicList_; }
    size_t EffectChannelCount() const { return SoundSourceList.size(); }
    AudioType currentPlayingBGMusic = AudioType::None;

private:
    struct Channel {
        int id;
        std::string path;
    };
    AudioBackend& Backend() const;
    std::map<AudioType, std::string> AudioDic;
    std::vector<AudioType> MusicList_;
    bool BGMusicSource = false;  // the music channel exists
    std::vector<Channel> SoundSourceList;
    std::vector<Channel> SoundSourceList3D;
};

}  // namespace tf
