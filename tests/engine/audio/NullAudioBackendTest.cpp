/*
 * Checks the backend that needs no device: a sound is a length read from its file, and it runs on
 * the time passed to Advance. The fixture loads two effects and one music track; the tests start
 * them, step time and look at channel and music state. TakePlays hands over the record of starts
 * and empties it, so a test sees what began since the last take.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "AudioTestFiles.h"
#include "engine/audio/NullAudioBackend.h"

namespace tf {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class NullAudio : public ::testing::Test {
  protected:
    NullAudio() : files("null-audio") {
        // The order of these loads fixes the indices the Loaded test uses: half is 0, tick is 1,
        // song is 2.
        EXPECT_TRUE(audio.LoadSound("audio/half", files.Tone("half", 0.5), false));
        EXPECT_TRUE(audio.LoadSound("audio/tick", files.Tone("tick", 0.1), false));
        EXPECT_TRUE(audio.LoadSound("audio/song", files.Tone("song", 2.0), true));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) audio.Advance(kFrame);
    }

    // Declared before audio, so the folder is removed only after the backend that was given paths
    // in it is gone.
    test::AudioTestFiles files;
    NullAudioBackend audio;
};

TEST_F(NullAudio, ReportsWhatLoadedWithLengthsInLoadOrder) {
    const auto loaded = audio.Loaded();
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0].path, "audio/half");
    EXPECT_EQ(loaded[0].file, files.Path("half"));
    EXPECT_DOUBLE_EQ(loaded[0].seconds, 0.5);
    EXPECT_FALSE(loaded[0].music);
    // Exact because 0.1 s at 22050 Hz is 2205 whole samples.
    EXPECT_DOUBLE_EQ(loaded[1].seconds, 0.1);
    EXPECT_EQ(loaded[2].path, "audio/song");
    EXPECT_DOUBLE_EQ(loaded[2].seconds, 2.0);
    EXPECT_TRUE(loaded[2].music);
}

TEST_F(NullAudio, MissingOrBrokenFilesDoNotLoadAndAPathKeepsItsFirstSound) {
    EXPECT_FALSE(audio.LoadSound("audio/none", files.Path("does-not-exist"), false));
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadSound reads it.
    std::ofstream(files.Path("garbage")) << "this is not a sound";
    EXPECT_FALSE(audio.LoadSound("audio/garbage", files.Path("garbage"), false));
    // A second load under a known path reports success but changes nothing: the length stays 0.5
    // s, not 1.5 s.
    EXPECT_TRUE(audio.LoadSound("audio/half", files.Tone("longer", 1.5), false));
    EXPECT_EQ(audio.Loaded().size(), 3u);
    EXPECT_DOUBLE_EQ(audio.Find("audio/half")->seconds, 0.5);
    EXPECT_EQ(audio.Find("audio/none"), nullptr);
}

TEST_F(NullAudio, OneShotHoldsItsChannelForExactlyItsLengthOfGameTime) {
    const int channel = audio.CreateChannel();
    audio.Play(channel, "audio/half", false, 1.0f, 1.0f);
    EXPECT_TRUE(audio.IsPlaying(channel));
    // Thirty additions of 1/60 need not sum to exactly 0.5, yet the channel must be busy after
    // frame 29 and free after frame 30, so the end may not slip by a frame through rounding.
    Frames(29);
    EXPECT_TRUE(audio.IsPlaying(channel)) << "0.483 s into a 0.5 s sound";
    Frames(1);
    EXPECT_FALSE(audio.IsPlaying(channel)) << "30 frames are 0.5 s";
    audio.Play(channel, "audio/tick", false, 1.0f, 1.0f);
    // One step as long as the sound ends it; the end counts as reached, not as still playing.
    audio.Advance(0.1);
    EXPECT_FALSE(audio.IsPlaying(channel));
}

TEST_F(NullAudio, ChannelsAreIndependentAndLoopsPlayUntilStopped) {
    const int a = audio.CreateChannel(), b = audio.CreateChannel();
    audio.Play(a, "audio/tick", true, 1.0f, 1.0f);
    audio.Play(b, "audio/tick", false, 1.0f, 1.0f);
    // Ten seconds, a hundred lengths of the tick.
    Frames(600);
    EXPECT_TRUE(audio.IsPlaying(a));
    EXPECT_FALSE(audio.IsPlaying(b));
    audio.Stop(a);
    EXPECT_FALSE(audio.IsPlaying(a));
}

TEST_F(NullAudio, MutedChannelKeepsTimeAndIsRecordedAsUnheard) {
    const int channel = audio.CreateChannel();
    audio.SetMute(channel, true);
    audio.Play(channel, "audio/half", false, 0.5f, 1.0f);
    EXPECT_TRUE(audio.IsPlaying(channel));
    // Thirty frames are the full 0.5 s, so a muted sound holds its channel as long as a heard one.
    Frames(30);
    EXPECT_FALSE(audio.IsPlaying(channel));
    const auto plays = audio.TakePlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].muted);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
}

TEST_F(NullAudio, RefusedPlaysLeaveChannelsFreeAndUnrecorded) {
    const int channel = audio.CreateChannel();
    // Each call is refused for its own reason: an unknown path, a music track played as an effect,
    // a channel never created, a negative channel, and an effect played as music.
    audio.Play(channel, "audio/unknown", false, 1.0f, 1.0f);
    audio.Play(channel, "audio/song", false, 1.0f, 1.0f);
    audio.Play(channel + 5, "audio/half", false, 1.0f, 1.0f);
    audio.Play(-1, "audio/half", false, 1.0f, 1.0f);
    audio.PlayMusic("audio/half", true, 1.0f, 1.0f);
    // Stop and SetMute must also put up with channels that do not exist.
    audio.Stop(42);
    audio.SetMute(-3, true);
    EXPECT_FALSE(audio.IsPlaying(channel));
    EXPECT_FALSE(audio.IsPlaying(channel + 5));
    EXPECT_FALSE(audio.MusicPlaying());
    EXPECT_TRUE(audio.TakePlays().empty());
}

TEST_F(NullAudio, MusicStopsAtItsEndUnlessLoopingAndPauseHoldsItsTime) {
    audio.PlayMusic("audio/song", false, 0.5f, 1.0f);
    // Uses up 1 s of the 2 s track. The 600 frames during the pause count for nothing, so 60 more
    // frames finish it.
    Frames(60);
    audio.PauseMusic();
    EXPECT_FALSE(audio.MusicPlaying());
    EXPECT_TRUE(audio.MusicPaused());
    Frames(600);
    audio.ResumeMusic();
    EXPECT_TRUE(audio.MusicPlaying());
    Frames(59);
    EXPECT_TRUE(audio.MusicPlaying()) << "1 s before and 59 frames after the pause of a 2 s track";
    Frames(1);
    EXPECT_FALSE(audio.MusicPlaying());

    audio.PlayMusic("audio/song", true, 0.5f, 1.0f);
    Frames(600);
    EXPECT_TRUE(audio.MusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicPlaying());
    // Stopping leaves neither a playing nor a paused track behind.
    EXPECT_FALSE(audio.MusicPaused());
}

TEST_F(NullAudio, TakePlaysReturnsStartsInOrderOnce) {
    const int channel = audio.CreateChannel();
    // Applies to music only: the song is recorded as muted, the effects after it are not.
    audio.SetMusicMute(true);
    audio.PlayMusic("audio/song", true, 0.4f, 1.0f);
    audio.Play(channel, "audio/tick", false, 1.0f, 1.0f);
    // Starts on a channel that is still busy with the tick; both starts are recorded.
    audio.Play(channel, "audio/half", true, 0.5f, 1.0f);
    const auto plays = audio.TakePlays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].path, "audio/song");
    EXPECT_TRUE(plays[0].music);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_TRUE(plays[0].muted);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
    EXPECT_EQ(plays[1].path, "audio/tick");
    EXPECT_FALSE(plays[1].music);
    EXPECT_FALSE(plays[1].muted);
    EXPECT_EQ(plays[2].path, "audio/half");
    EXPECT_TRUE(plays[2].loop);
    EXPECT_TRUE(audio.TakePlays().empty());
}

TEST_F(NullAudio, RecordKeepsOnlyTheNewestStartsWhenNobodyTakesThem) {
    const int channel = audio.CreateChannel();
    // Ten starts too many here and one more below, so the eleven oldest must go. The last has a
    // volume of its own, which proves that the newest is kept.
    for (std::size_t i = 0; i < NullAudioBackend::kMaxRecords + 10; ++i) {
        audio.Play(channel, i % 2 ? "audio/tick" : "audio/half", false, 1.0f, 1.0f);
    }
    audio.Play(channel, "audio/tick", false, 0.25f, 1.0f);
    const auto plays = audio.TakePlays();
    ASSERT_EQ(plays.size(), NullAudioBackend::kMaxRecords);
    EXPECT_FLOAT_EQ(plays.back().volume, 0.25f);
}

TEST_F(NullAudio, NonsenseTimeStepsAreIgnored) {
    const int channel = audio.CreateChannel();
    audio.Play(channel, "audio/half", false, 1.0f, 1.0f);
    // Counted as time, a negative step would lengthen the sound, NaN would spoil every later
    // comparison and infinity would end it at once. The 0.5 s step below then ends it exactly, so
    // none of them left a trace.
    audio.Advance(-10.0);
    audio.Advance(std::numeric_limits<double>::quiet_NaN());
    audio.Advance(std::numeric_limits<double>::infinity());
    EXPECT_TRUE(audio.IsPlaying(channel));
    audio.Advance(0.5);
    EXPECT_FALSE(audio.IsPlaying(channel));
}

}  // namespace
}  // namespace tf
