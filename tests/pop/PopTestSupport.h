/*
 * Support for testing the pop rules without drawing or playing anything. A test sets up a board
 * with Play, acts on the game, lets time run with Seconds, then reads the outcome in three places:
 * the board through Rows, the view calls in the recorder, and the clip paths through Sounds.
 * Picture and Rows share one text form, so boards go in and come out as strings. The recorder only
 * appends and counts, so its lists hold calls in the order they came and build up over the whole
 * test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pop/DataManager.h"
#include "pop/GameManager.h"
#include "present/AudioManager.h"
#include "profile/PlayerInfo.h"
#include "shell/ShellSetup.h"
#include "support/TestContext.h"

namespace tf::test {

// Records what the rules ask a view to show.
class RecordingView : public PopView {
  public:
    struct CountUp {
        int from, to;
    };
    void Combo(int picture) override { combos.push_back(picture); }
    void ScoreCountUp(int from, int to) override { countUps.push_back({from, to}); }
    void ScoreShown(int score) override { shown.push_back(score); }
    void PassBanner() override { ++banners; }
    // Hiding the panel leaves no trace, so the size of rewardCoins is the number of times it was
    // shown.
    void RewardPanel(bool shown, const std::string& coins) override {
        if (shown) rewardCoins.push_back(coins);
    }
    void BonusLabel(int value) override { bonusLabels.push_back(value); }
    void StarRemoved(const Star&) override { ++removed; }
    void FloatingScore(int x, int y, int score, bool first) override {
        floats.push_back({x, y, score, first});
    }
    void OpenPicker(int x, int y) override { pickers.push_back({x, y}); }
    void GroupPreview(int stars, int points) override { previews.push_back({stars, points}); }

    struct Float {
        int x, y, score;
        bool first;
    };
    std::vector<int> combos, shown, bonusLabels;
    std::vector<CountUp> countUps;
    std::vector<std::string> rewardCoins;
    std::vector<Float> floats;
    std::vector<std::pair<int, int>> pickers, previews;
    int banners = 0, removed = 0;
};

// The rules on a bare Context with the real text table, the tutorial done and a board in play.
class PopRulesTest : public ContextTest {
  protected:
    // The text table and the player's progress are put in place before the game is constructed, so
    // the game can rely on both from its first line.
    void SetUp() override {
        UseGameData();
        EnsureLocalization(*ctx);
        PlayerInfo::Instance().PopPlayedBefore(3);
        game = std::make_unique<GameManager>(*ctx);
        game->SetView(&view);
    }
    // Drops the game while the view and the context it was given still exist.
    void TearDown() override { game.reset(); }

    // Rows top first; the last row is y = 0. '.' is empty, a digit a star of that colour.
    static std::vector<GameManager::StarRecord> Picture(const std::vector<std::string>& rows) {
        // The row index is flipped into y: {"1.", "23"} has h = 2, so colour 1 lands at (0, 1),
        // colour 2 at (0, 0) and colour 3 at (1, 0).
        std::vector<GameManager::StarRecord> out;
        const int h = static_cast<int>(rows.size());
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < static_cast<int>(rows[r].size()); ++x)
                if (rows[r][x] != '.') out.push_back({x, h - 1 - r, rows[r][x] - '0'});
        return out;
    }
    // The board as a picture of `height` rows, top first.
    std::vector<std::string> Rows(int height = 10) const {
        std::vector<std::string> rows;
        for (int y = height - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < 10; ++x) {
                Star* s = game->At(x, y);
                row += s ? static_cast<char>('0' + s->color) : '.';
            }
            while (!row.empty() && row.back() == '.') row.pop_back();
            // Dots at the right end have been cut, so an empty row is "" and expected rows must be
            // written without trailing dots.
            rows.push_back(row);
        }
        return rows;
    }
    void Play(const std::vector<std::string>& rows) {
        game->SetBoard(Picture(rows));
        game->gameState = emGameState::GamePlay;
    }
    // Steps 60 frames for one second; adding 0.5 rounds to the nearest frame, so 0.7 gives 42 even
    // if the product falls just short.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Taking the plays also empties the list, so a second call returns only what has started since
    // the first.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (auto& p : ctx->audio().TakePlays()) out.push_back(p.path);
        return out;
    }
    static std::string Clip(AudioType t) { return AudioManager::Instance().GetAudioClip(t); }

    DataManager& data() { return DataManager::GetInstance(); }
    // Declared before game so that it is destroyed after it, since the game is handed its address.
    RecordingView view;
    std::unique_ptr<GameManager> game;
};

}  // namespace tf::test
