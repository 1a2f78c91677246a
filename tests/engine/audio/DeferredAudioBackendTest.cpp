#include "engine/audio/DeferredAudioBackend.h"

#include <gtest/gtest.h>

#include "engine/audio/NullAudioBackend.h"
#include "AudioTestFiles.h"

namespace tf {
namespace {

TEST(DeferredAudio, AttachCarriesSoundsChannelsMutesAndMusicOver) {
    test::AudioTestFiles files("deferred");
    DeferredAudioBackend audio;
    ASSERT_TRUE(audio.LoadSound("audio/click", files.Tone("click", 0.2), false));
    ASSERT_TRUE(audio.LoadSound("audio/bg", files.Tone("bg", 2.0), true));
    int a = audio.CreateChannel();
    int b = audio.CreateChannel();
    audio.SetMute(b, true);
    audio.PlayMusic("audio/bg", true, 0.5f, 1);
    audio.PauseMusic();
    audio.Play(a, "audio/click", false, 1, 1);

    auto real = std::make_unique<NullAudioBackend>();
    NullAudioBackend* device = real.get();
    audio.Attach(std::move(real));
    EXPECT_TRUE(audio.Attached());
    EXPECT_EQ(device->Loaded().size(), 2u);
    EXPECT_EQ(device->ChannelCount(), 2);
    EXPECT_EQ(device->MusicPath(), "audio/bg");
    EXPECT_TRUE(device->MusicPaused());
    // What was started before the hand-over is still reported, once, and the replay is not a start.
    auto plays = audio.TakePlays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[0].music);
    EXPECT_EQ(plays[1].path, "audio/click");
    // The game's channel numbers keep working on the device.
    audio.Play(b, "audio/click", false, 1, 1);
    EXPECT_TRUE(audio.IsPlaying(b));
    plays = audio.TakePlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].muted);
    audio.ResumeMusic();
    EXPECT_TRUE(audio.MusicPlaying());
}

}  // namespace
}  // namespace tf
