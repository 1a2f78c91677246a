/*
 * Checks that killing a process in the middle of its writes loses no committed frame and leaves no
 * partial one. A forked child commits frame after frame and reports each through a pipe until the
 * parent kills it, and the parent then reopens the file and counts keys. Four rounds run on the
 * same file, so each also starts from what the previous kill left behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/store/Preferences.h"
#include "engine/store/PreferencesTestSupport.h"

namespace tf {
namespace {

// Fresh keys belong to one frame and show whether it landed. Shared keys are overwritten by every
// frame and show which one landed last.
constexpr int kFreshKeysPerFrame = 200;
constexpr int kSharedKeys = 100;

std::string FrameKey(int frame, int j) {
    return "frame" + std::to_string(frame) + "/" + std::to_string(j);
}
std::string SharedKey(int j) {
    return "shared/" + std::to_string(j);
}
std::string FrameText(int frame) {
    return "written by frame " + std::to_string(frame);
}

// Plays frames like the game loop does, reporting each frame whose Commit returned. Never returns.
[[noreturn]] void PlayFrames(const std::string& file, int firstFrame, int reportFd) {
    auto prefs = Preferences::OpenSqlite(file);
    for (int frame = firstFrame;; ++frame) {
        // The value encodes frame and index, so a key holding another frame's data is noticed.
        // Frames from 300000 on give values just above 300 million, which fit a 32-bit int.
        for (int j = 0; j < kFreshKeysPerFrame; ++j) prefs->SetInt(FrameKey(frame, j), frame * 1000 + j);
        for (int j = 0; j < kSharedKeys; ++j) prefs->SetString(SharedKey(j), FrameText(frame));
        prefs->SetFloat("progress", frame + 0.5f);
        // _exit ends the child without running the exit handlers it inherited from the test
        // process.
        if (!prefs->Commit()) _exit(2);
        // Reported only after Commit has returned, so every frame the parent reads is one the file
        // must still hold.
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(3);
    }
}

// Kills a child playing frames once it has reported `framesBeforeKill` of them (plus a small delay,
// so the kill lands at a different point of a frame each round). Returns the last reported frame.
int PlayAndKill(const std::string& file, int firstFrame, int framesBeforeKill, int delayMicros) {
    int report[2];
    if (pipe(report) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        PlayFrames(file, firstFrame, report[1]);
    }
    // The parent has to drop its own write end, or read would never see end of file after the
    // child dies.
    close(report[1]);
    int last = firstFrame - 1;
    int frame;
    while (read(report[0], &frame, sizeof frame) == sizeof frame) {
        last = frame;
        // Equality sends the kill just once. The loop then goes on draining reports written before
        // the child died, so the last frame may lie beyond the requested count.
        if (frame - firstFrame + 1 == framesBeforeKill) {
            usleep(delayMicros);
            kill(child, SIGKILL);
        }
    }
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended otherwise, status " << status;
    return last;
}

// Absent keys are only left out of the count; the caller decides whether none, some or all should
// be there.
int CountFrameKeys(const Preferences& prefs, int frame, bool checkValues) {
    int present = 0;
    for (int j = 0; j < kFreshKeysPerFrame; ++j) {
        if (!prefs.HasKey(FrameKey(frame, j))) continue;
        ++present;
        if (checkValues) {
            EXPECT_EQ(prefs.GetInt(FrameKey(frame, j)), frame * 1000 + j);
        }
    }
    return present;
}

TEST(PreferencesCrash, KilledMidBurstKeepsEveryCommittedFrameAndAnIntactFile) {
    test::TempFolder folder;
    const std::string file = (folder.Path() / "prefs.db").string();
    // Each pair holds the frames to wait for and the extra delay in microseconds.
    const int rounds[][2] = {{5, 0}, {12, 150}, {20, 400}, {30, 900}};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The wide gap keeps frame numbers of different rounds apart, so keys from an earlier
        // round are not counted in this one.
        const int first = round * 100000;
        const int last = PlayAndKill(file, first, rounds[round][0], rounds[round][1]);
        ASSERT_GE(last, first + rounds[round][0] - 1);

        EXPECT_EQ(test::RunSql(file, "PRAGMA integrity_check"), "ok\n");
        auto prefs = Preferences::OpenSqlite(file);
        EXPECT_TRUE(prefs->IsPersisting());
        EXPECT_TRUE(test::MovedAside(folder.Path()).empty());

        for (int frame = first; frame <= last; ++frame) {
            ASSERT_EQ(CountFrameKeys(*prefs, frame, true), kFreshKeysPerFrame) << "frame " << frame;
        }
        // The frame in flight at the kill is one transaction: all of it or none of it.
        const int inFlight = CountFrameKeys(*prefs, last + 1, true);
        EXPECT_TRUE(inFlight == 0 || inFlight == kFreshKeysPerFrame)
            << inFlight << " keys of the frame in flight";
        // The child may die after its commit but before its report, so one unreported frame can be
        // complete and then owns the shared keys.
        const int newest = inFlight ? last + 1 : last;
        for (int j = 0; j < kSharedKeys; ++j) {
            ASSERT_EQ(prefs->GetString(SharedKey(j)), FrameText(newest)) << SharedKey(j);
        }
        EXPECT_EQ(prefs->GetFloat("progress"), newest + 0.5f);
        // A frame starts only once the previous one has been reported, so at most one can exist
        // beyond the last report.
        EXPECT_EQ(CountFrameKeys(*prefs, last + 2, false), 0);
    }
}

}  // namespace
}  // namespace tf
