/*
 * Checks a backend that accepts calls before a device exists and passes its state on once there is
 * one, either through Attach or through an opener given to OpenOnFirstSound. A NullAudioBackend
 * plays the device, and a raw pointer taken before ownership moves lets the tests see what reached
 * it. Sounds are loaded and channels made on the front object first, then the hand-over is caused,
 * and both sides are compared.
 */
#include "engine/audio/DeferredAudioBackend.h"

#include <gtest/gtest.h>

#include <functional>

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
    // Taken before the move, because the device is inspected after audio has become its owner.
    NullAudioBackend* device = real.get();
    audio.Attach(std::move(real));
    EXPECT_TRUE(audio.Attached());
    EXPECT_EQ(device->Loaded().size(), 2u);
    EXPECT_EQ(device->ChannelCount(), 2);
    EXPECT_EQ(device->MusicPath(), "audio/bg");
    EXPECT_TRUE(device->MusicPaused());
    // What was started before the hand-over is still reported, once, and the replay is not a start.
    auto plays = audio.TakePlays();
    // Both starts come back in call order, the music first although it was paused before the
    // hand-over.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[0].music);
    EXPECT_EQ(plays[1].path, "audio/click");
    // The game's channel numbers keep working on the device.
    audio.Play(b, "audio/click", false, 1, 1);
    EXPECT_TRUE(audio.IsPlaying(b));
    // The earlier take emptied the record, so only the play on b is left. It is marked muted
    // because the mute set before Attach still holds.
    plays = audio.TakePlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].muted);
    audio.ResumeMusic();
    EXPECT_TRUE(audio.MusicPlaying());
}

// The sound library is opened by the first sound, not by the first frame: loading it maps some forty
// libraries into a game that may stay silent.
TEST(DeferredAudio, OpensTheDeviceOnlyWhenASoundFirstStarts) {
    test::AudioTestFiles files("deferred-open");
    using Step = std::function<void(DeferredAudioBackend&, int channel)>;
    // `before` runs while no opener is set, `trigger` after the calls that must not open anything.
    struct Case {
        const char* what;
        Step before, trigger;
    };
    const Step nothing = [](DeferredAudioBackend&, int) {};
    const Case cases[] = {
        {"an effect", nothing, [](DeferredAudioBackend& a, int ch) { a.Play(ch, "audio/click", false, 1, 1); }},
        {"music", nothing, [](DeferredAudioBackend& a, int) { a.PlayMusic("audio/bg", true, 0.5f, 1); }},
        {"paused music resumed",
         [](DeferredAudioBackend& a, int) {
             // Paused before the opener is set, so arming finds no sounding music and ResumeMusic
             // becomes the first sound.
             a.PlayMusic("audio/bg", true, 0.5f, 1);
             a.PauseMusic();
         },
         [](DeferredAudioBackend& a, int) { a.ResumeMusic(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeferredAudioBackend audio;
        ASSERT_TRUE(audio.LoadSound("audio/click", files.Tone("click", 0.2), false));
        ASSERT_TRUE(audio.LoadSound("audio/bg", files.Tone("bg", 2.0), true));
        const int channel = audio.CreateChannel();
        c.before(audio, channel);
        int opened = 0;
        NullAudioBackend* device = nullptr;
        // Counting the calls shows both that arming alone opens nothing and that later sounds do
        // not open a second device.
        audio.OpenOnFirstSound([&] {
            ++opened;
            auto real = std::make_unique<NullAudioBackend>();
            device = real.get();
            return real;
        });
        // Loading, channels, mutes, stopping an effect and time passing need no device.
        ASSERT_TRUE(audio.LoadSound("audio/late", files.Tone("late", 0.2), false));
        audio.CreateChannel();
        audio.SetMute(channel, true);
        audio.SetMusicMute(true);
        audio.Stop(channel);
        audio.PauseMusic();
        audio.Advance(1.0);
        EXPECT_FALSE(audio.IsPlaying(channel));
        EXPECT_EQ(opened, 0);

        c.trigger(audio, channel);
        ASSERT_EQ(opened, 1);
        EXPECT_TRUE(audio.Attached());
        // Three sounds are click, bg and late, and two channels are one made before arming and one
        // after, so state from both periods has to reach the device.
        EXPECT_EQ(device->Loaded().size(), 3u);
        EXPECT_EQ(device->ChannelCount(), 2);
        audio.Play(channel, "audio/click", false, 1, 1);
        audio.PlayMusic("audio/bg", true, 0.5f, 1);
        EXPECT_EQ(opened, 1) << "opened once";
        // The mutes set above are still on; a muted sound counts as playing all the same. The
        // first channel the game made is number 0 on the device.
        EXPECT_TRUE(device->IsPlaying(0)) << "the game's channel plays on the device";
        EXPECT_TRUE(device->MusicPlaying());
    }
}

TEST(DeferredAudio, MusicPlayingWhenArmedOpensAtOnce) {
    test::AudioTestFiles files("deferred-music");
    DeferredAudioBackend audio;
    ASSERT_TRUE(audio.LoadSound("audio/bg", files.Tone("bg", 2.0), true));
    audio.PlayMusic("audio/bg", true, 0.5f, 1);
    NullAudioBackend* device = nullptr;
    // No sound is started after this call, so the opener has to run inside it for the device
    // pointer to be set.
    audio.OpenOnFirstSound([&] {
        auto real = std::make_unique<NullAudioBackend>();
        device = real.get();
        return real;
    });
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->MusicPlaying());
}

// No library or no device: the first sound finds nothing to open and the game plays on, silently,
// its channels still keeping game time; nobody tries again on every sound.
TEST(DeferredAudio, NothingToOpenStaysSilentOnGameTime) {
    test::AudioTestFiles files("deferred-none");
    DeferredAudioBackend audio;
    ASSERT_TRUE(audio.LoadSound("audio/click", files.Tone("click", 0.5), false));
    const int channel = audio.CreateChannel();
    int opened = 0;
    audio.OpenOnFirstSound([&]() -> std::unique_ptr<AudioBackend> {
        ++opened;
        return nullptr;
    });
    audio.Play(channel, "audio/click", false, 1, 1);
    // Attached even though the opener returned null: the attempt is over, and that is what stops
    // the second Play below from opening again.
    EXPECT_TRUE(audio.Attached());
    EXPECT_TRUE(audio.IsPlaying(channel));
    // 0.6 s outlasts the 0.5 s click, so the channel is freed by game time alone.
    audio.Advance(0.6);
    EXPECT_FALSE(audio.IsPlaying(channel));
    audio.Play(channel, "audio/click", false, 1, 1);
    EXPECT_EQ(opened, 1);
    // Starts are recorded without a device too, one for each Play.
    EXPECT_EQ(audio.TakePlays().size(), 2u);
}

}  // namespace
}  // namespace tf
