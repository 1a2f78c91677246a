/*
 * Checks how the audio manager turns sound types into playback, using the real sound table and a
 * backend that makes no noise but remembers what it was told. Requests go in through the manager;
 * the results are read from the context's list of plays, from the backend's state and from the
 * manager's channel count. The manager is a shared instance, while the plays are emptied each time
 * they are taken.
 */
#include "present/AudioManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/NullAudioBackend.h"
#include "profile/PlayerInfo.h"
#include "support/TestContext.h"

namespace tf {
namespace {

class Audio : public test::ContextTest {
protected:
    void SetUp() override {
        UseGameData();
        audio = &AudioManager::Instance();
        // The cast gives access to queries that the general audio interface may lack; the
        // assertion stops a test early if another backend is in use.
        backend = dynamic_cast<NullAudioBackend*>(&ctx->audio());
        ASSERT_NE(backend, nullptr);
    }
    AudioManager* audio = nullptr;
    NullAudioBackend* backend = nullptr;
};

TEST_F(Audio, EveryRowOfTheSoundTableLoads) {
    auto loaded = ctx->audio().Loaded();
    ASSERT_EQ(loaded.size(), 26u);
    ASSERT_EQ(AudioManager::SoundData().size(), 26u);
    for (auto& [type, row] : AudioManager::SoundData()) {
        EXPECT_EQ(audio->GetAudioClip(type), row.soudPath) << AudioTypeName(type);
        auto* info = backend->Find(row.soudPath);
        ASSERT_NE(info, nullptr) << row.soudPath;
        // Music has to last over 20 seconds and an effect over 0.04, which catches files that load
        // but hold next to nothing.
        EXPECT_GT(info->seconds, row.type == SoundType::BgMusic ? 20.0 : 0.04) << row.soudPath;
    }
    EXPECT_EQ(audio->MusicList().size(), 5u);
    EXPECT_EQ(audio->GetAudioClip(AudioType::BgMusic2), "");  // no row
}

TEST_F(Audio, EffectsFollowAudioOnAndMusicFollowsMusicOn) {
    PlayerInfo::Instance().AudioOn(false);
    audio->PlayAudio(AudioType::ButtonClick);
    EXPECT_EQ(audio->EffectChannelCount(), 0u);  // no channel is even created
    audio->PlayMusic(AudioType::BgMusic3, true, 1, 1);
    // Taking the plays here clears them, so the last check sees only the request made with music
    // off.
    auto plays = ctx->audio().TakePlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].music);
    PlayerInfo::Instance().MusicOn(false);
    audio->PlayMusic(AudioType::BgMusic7, true, 0.5f, 1);
    EXPECT_TRUE(ctx->audio().TakePlays().empty());
}

TEST_F(Audio, ChannelsGrowToTheOverlapAndAreReused) {
    // Ten plays without a frame in between all overlap, so each needs its own channel.
    for (int i = 0; i < 10; ++i) audio->PlayAudio(AudioType::Coin);
    EXPECT_EQ(audio->EffectChannelCount(), 10u);
    Frames(120);  // all finished
    for (int i = 0; i < 3; ++i) audio->PlayAudio(AudioType::ButtonClick);
    EXPECT_EQ(audio->EffectChannelCount(), 10u);
    // Nothing was taken earlier in the test, so this counts 10 coins plus 3 clicks.
    EXPECT_EQ(ctx->audio().TakePlays().size(), 13u);
}

TEST_F(Audio, MusicReplacesAndStopAllSparesIt) {
    audio->PlayMusic(AudioType::BgMusic3, true, 1, 1);
    audio->PlayMusic(AudioType::BgMusic7, true, 0.5f, 1);
    EXPECT_EQ(backend->MusicPath(), "audio/bg1");
    EXPECT_EQ(audio->currentPlayingBGMusic, AudioType::BgMusic7);
    audio->PlayAudio(AudioType::Crash, false, 0.5f);
    // Passing Max stops effects as a group and leaves the music running.
    audio->StopAudio(AudioType::Max);
    EXPECT_TRUE(backend->MusicPlaying());
    audio->Mute(true);
    audio->PlayMusicRandom();
    std::set<std::string> music;
    // The pick is random, so the test accepts the path of any listed track.
    for (auto t : audio->MusicList()) music.insert(audio->GetAudioClip(t));
    EXPECT_TRUE(music.count(backend->MusicPath()));
}

}  // namespace
}  // namespace tf
