/*
 * Runs the SDL mixer backend through playback, loss and return of the device, closing on silence,
 * and failure to open. The fixture selects the SDL driver through the environment and supplies a
 * backend with two sounds loaded; made-up SDL events and Advance calls then take the place of
 * hardware changes and passing time. The factory tests do without the fixture: they set the
 * environment themselves and check which backend comes back and what is logged.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioTestFiles.h"
#include "support/LogCapture.h"
#include "engine/audio/MixerAudioBackend.h"

namespace tf {
namespace {

// The dummy driver consumes sound in real time without hardware, so the real mixer runs anywhere.
class MixerAudio : public ::testing::Test {
  protected:
    // Set before any Open, since SDL looks the driver name up when its audio starts. The
    // destructor unsets it so that later tests in the process do not inherit it.
    MixerAudio() : files("mixer-audio") { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~MixerAudio() override { ::unsetenv("SDL_AUDIODRIVER"); }

    // Returns null when opening fails, and each caller must check for it. The skip cannot live
    // here, because GTEST_SKIP returns from the function it stands in and would not end the test.
    std::unique_ptr<MixerAudioBackend> OpenOrSkip() {
        auto audio = MixerAudioBackend::Open();
        if (audio) {
            EXPECT_TRUE(audio->LoadSound("audio/long", files.Tone("long", 3.0), false));
            EXPECT_TRUE(audio->LoadSound("audio/song", files.Tone("song", 4.0), true));
        }
        return audio;
    }

    // Only the type and the capture flag are filled in; the other fields stay zero.
    static SDL_Event DeviceEvent(Uint32 type, bool capture) {
        SDL_Event event{};
        event.type = type;
        event.adevice.iscapture = capture ? 1 : 0;
        return event;
    }

    test::AudioTestFiles files;
};

TEST_F(MixerAudio, PlaysEffectsAndStreamsMusic) {
    auto audio = OpenOrSkip();
    if (!audio) GTEST_SKIP() << "SDL cannot open even its dummy audio driver";
    // A failed load returns false and adds no entry, so the list still holds the fixture's two
    // sounds.
    EXPECT_FALSE(audio->LoadSound("audio/none", files.Path("missing"), false));
    ASSERT_EQ(audio->Loaded().size(), 2u);
    EXPECT_DOUBLE_EQ(audio->Loaded()[0].seconds, 3.0);

    const int channel = audio->CreateChannel();
    audio->Play(channel, "audio/long", false, 0.8f, 1.0f);
    EXPECT_TRUE(audio->IsPlaying(channel));
    // Muting changes what is heard, not whether the channel is busy; only Stop frees it here.
    audio->SetMute(channel, true);
    EXPECT_TRUE(audio->IsPlaying(channel));
    audio->Stop(channel);
    EXPECT_FALSE(audio->IsPlaying(channel));

    audio->PlayMusic("audio/song", true, 0.5f, 1.0f);
    EXPECT_TRUE(audio->MusicPlaying());
    audio->PauseMusic();
    EXPECT_FALSE(audio->MusicPlaying());
    audio->ResumeMusic();
    EXPECT_TRUE(audio->MusicPlaying());
    audio->PauseMusic();
    audio->PlayMusic("audio/song", false, 0.5f, 1.0f);
    EXPECT_TRUE(audio->MusicPlaying()) << "a new track is not born paused";
    audio->StopMusic();
    EXPECT_FALSE(audio->MusicPlaying());

    const auto plays = audio->TakePlays();
    // Three starts: the effect, the looping song and the song started again. Muting and resuming
    // add none.
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].path, "audio/long");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);
    EXPECT_EQ(plays[1].path, "audio/song");
    EXPECT_TRUE(plays[1].music);
}

TEST_F(MixerAudio, LosingTheDeviceGoesSilentOnGameTimeAndItsReturnReloadsEverything) {
    auto audio = OpenOrSkip();
    if (!audio) GTEST_SKIP() << "SDL cannot open even its dummy audio driver";
    const int channel = audio->CreateChannel();
    audio->PlayMusic("audio/song", true, 0.5f, 1.0f);

    audio->OnSdlEvent(DeviceEvent(SDL_AUDIODEVICEREMOVED, true));
    EXPECT_TRUE(audio->DeviceOpen()) << "a microphone going away is not our concern";
    audio->OnSdlEvent(DeviceEvent(SDL_AUDIODEVICEREMOVED, false));
    ASSERT_FALSE(audio->DeviceOpen());
    // Music that was playing when the device went is still reported as playing.
    EXPECT_TRUE(audio->MusicPlaying());
    audio->Play(channel, "audio/long", false, 1.0f, 1.0f);
    EXPECT_TRUE(audio->IsPlaying(channel));
    // Exactly the length of audio/long, which began after the loss, so game time alone must end
    // it.
    audio->Advance(3.0);
    EXPECT_FALSE(audio->IsPlaying(channel)) << "without a device the channel frees after the sound's length";
    EXPECT_TRUE(audio->LoadSound("audio/late", files.Tone("late", 1.0), false));

    audio->OnSdlEvent(DeviceEvent(SDL_AUDIODEVICEADDED, false));
    ASSERT_TRUE(audio->DeviceOpen());
    EXPECT_TRUE(audio->MusicPlaying()) << "the looping track resumes on the new device";
    audio->Play(channel, "audio/late", false, 1.0f, 1.0f);
    EXPECT_TRUE(audio->IsPlaying(channel)) << "sounds loaded while silent are decoded on return";
    // The song, audio/long and audio/late. Resuming the track on the new device is not recorded as
    // a start.
    EXPECT_EQ(audio->TakePlays().size(), 3u);
}

TEST_F(MixerAudio, SilenceClosesTheDeviceAndTheNextSoundOpensItAgain) {
    auto audio = OpenOrSkip();
    if (!audio) GTEST_SKIP() << "SDL cannot open even its dummy audio driver";
    const int channel = audio->CreateChannel();
    audio->Play(channel, "audio/long", false, 1.0f, 1.0f);
    audio->Advance(0.5);
    EXPECT_TRUE(audio->DeviceOpen()) << "a sound is playing";
    audio->Stop(channel);
    // The silence limit is pinned between two steps: 0.1 s keeps the device, and another 0.2 s,
    // 0.3 s in total, closes it.
    audio->Advance(0.1);
    EXPECT_TRUE(audio->DeviceOpen()) << "a moment of silence keeps it";
    audio->Advance(0.2);
    EXPECT_FALSE(audio->DeviceOpen()) << "an open device wakes its thread for every buffer of silence";
    EXPECT_TRUE(audio->Suspended());
    // The same event reopens a device that was lost, as the test above shows, but not one closed
    // for silence.
    audio->OnSdlEvent(DeviceEvent(SDL_AUDIODEVICEADDED, false));
    EXPECT_FALSE(audio->DeviceOpen()) << "a device arriving does not wake a silent game";

    audio->Play(channel, "audio/long", false, 1.0f, 1.0f);
    EXPECT_TRUE(audio->DeviceOpen());
    EXPECT_TRUE(audio->IsPlaying(channel)) << "the decoded sounds were kept";
    audio->Stop(channel);
    audio->Advance(0.3);
    ASSERT_FALSE(audio->DeviceOpen());
    audio->PlayMusic("audio/song", true, 0.5f, 1.0f);
    EXPECT_TRUE(audio->MusicPlaying());
    // Well past the 0.3 s that closed the device before, so it is the music that keeps it open.
    audio->Advance(1.0);
    EXPECT_TRUE(audio->DeviceOpen()) << "music keeps the device open";
}

TEST(AudioBackendFactory, HeadlessAndDeviceLessRunsGetTheNullBackend) {
    // Passing true asks for the null backend directly. Passing false tries the real one, which
    // fails below on a driver name SDL does not know, and the factory must still return a usable
    // object.
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(CreateAudioBackend(true).get()), nullptr);
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto fallback = CreateAudioBackend(false);
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(fallback.get()), nullptr);
}

// The mixer is opened at run time; a system without it plays on silently after one line saying so.
TEST(AudioBackendFactory, AMissingMixerLibraryIsOneLogLineAndSilence) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::CapturedLog log;
    // The library name is passed in so that loading fails on a system that has the mixer too.
    EXPECT_EQ(MixerAudioBackend::Open("libtenfold-no-such-mixer.so.0"), nullptr);
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(log.Lines().size(), 1u) << log.Text();
    EXPECT_EQ(log.Count("libtenfold-no-such-mixer.so.0 cannot be loaded"), 1) << log.Text();
}

// ALSA by itself prints eight lines for one missing card; the player reads one line from the game.
TEST(AudioBackendFactory, AMissingSoundCardIsOneLogLineAndNothingElse) {
    // SDL_WasInit(0) returns the mask of all running subsystems, so this initialises SDL only when
    // none is up, and flag 0 starts none.
    if (!SDL_WasInit(0)) SDL_Init(0);
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::setenv("AUDIODEV", "tenfold_no_such_pcm", 1);
    test::CapturedLog log;
    // ALSA writes to stderr by itself, past the game's log, so both are captured. The capture ends
    // before the skips below, which return early.
    testing::internal::CaptureStderr();
    auto audio = MixerAudioBackend::Open();
    std::string stderrText = testing::internal::GetCapturedStderr();
    ::unsetenv("AUDIODEV");
    ::unsetenv("SDL_AUDIODRIVER");
    // Neither skip is a failure: either ALSA accepted the made-up device name, or this SDL has no
    // such driver and there is no ALSA output to judge.
    if (audio) GTEST_SKIP() << "ALSA opened a device named tenfold_no_such_pcm";
    if (log.Count("Audio is unavailable") > 0) GTEST_SKIP() << "this SDL has no ALSA driver: " << log.Text();
    EXPECT_EQ(stderrText.find("ALSA lib"), std::string::npos) << stderrText;
    EXPECT_EQ(log.Count("No audio device"), 1) << log.Text();
}

}  // namespace
}  // namespace tf
