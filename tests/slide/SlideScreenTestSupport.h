#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "profile/DataConfigManager.h"
#include "profile/PlayerInfo.h"
#include "progress/ProgressSetup.h"
#include "services/OrvaneSdkController.h"
#include "services/OrvaneSdkManager.h"
#include "shell/ShellSetup.h"
#include "slide/Brick.h"
#include "slide/GamePlaySlideUI.h"
#include "slide/SlideSetup.h"
#include "slide/SlideTestSupport.h"
#include "support/TestContext.h"
#include "ui/UIManager.h"

namespace tf::test {
namespace {

// The real layouts and text table, the shell, the economy popups and the slide game registered,
// the main scene running, and the slide screen opened with the tutorial done.
class SlideScreenTest : public ContextTest {
  protected:
    void SetUp() override {
        UseGameData();
        DataConfigManager::Instance().configSource = [] {
            return std::string(
                R"({"leadboard":true,"rate":false,"share":true,"moregames":false,"channel":"GOOGLE"})");
        };
        RegisterShell(*ctx);
        RegisterProgress(*ctx);
        RegisterSlide(*ctx);
        ASSERT_TRUE(ctx->scenes.Load("MainScene"));
        Frames(1);
        ui = UIManager::Find();
        ASSERT_NE(ui, nullptr);
        PlayerInfo::Instance().HasSlideGuid(guided);
        ui->PushScreen(UIScreens::GamePlaySlideUI);
        game = GamePlaySlideUI::Instance();
        ASSERT_NE(game, nullptr);
        Frames(1);
        Played();
    }

    StubHost& host() { return OrvaneSdkManager::Instance().Stub(); }
    // The host reports the end of a rewarded video.
    void VideoEnds(bool success) { OrvaneSdkController::Receive("OnVideoADCallBack", success ? "1" : "0"); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    UIScreens Current() const {
        BaseUI* c = ui->CurrentScreen();
        return c ? c->ID : UIScreens::NONEUI;
    }
    bool IsOpen(UIScreens id) {
        BaseUI* s = ui->Get(id);
        return s && s->isShow;
    }
    Node* NodeAt(UIScreens id, const std::string& path) {
        BaseUI* s = ui->Get(id);
        return s ? s->node().Find(path) : nullptr;
    }
    std::string TextAt(UIScreens id, const std::string& path) {
        Node* n = NodeAt(id, path);
        Text* t = n ? n->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no label at " + path + ">";
    }
    void Press(UIScreens id, const std::string& path) {
        Node* n = NodeAt(id, path);
        Button* b = n ? n->GetComponent<Button>() : nullptr;
        ASSERT_NE(b, nullptr) << ScreenName(id) << "/" << path;
        b->SimulateClick();
    }
    void PressBack() {
        ctx->input.QueueKey(Key::Back, true);
        Frames(1);
        ctx->input.QueueKey(Key::Back, false);
        Frames(1);
    }
    void PressKey(Key key) {
        ctx->input.QueueKey(key, true);
        Frames(1);
        ctx->input.QueueKey(key, false);
        Frames(1);
    }
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (auto& p : ctx->audio().TakePlays()) out.push_back(p.path);
        return out;
    }
    static int Count(const std::vector<std::string>& sounds, const std::string& path) {
        int n = 0;
        for (const auto& s : sounds) n += s == path ? 1 : 0;
        return n;
    }

    // Puts a drawn board on the screen, at rest, with no cycle running.
    SlidePicture Load(const std::vector<std::string>& rowsTopFirst) {
        SlidePicture p(rowsTopFirst);
        game->LoadBoard(p.board);
        return p;
    }
    Brick& View(const SlidePicture& p, char letter) {
        Brick* b = game->BrickView(p.Id(letter));
        EXPECT_NE(b, nullptr) << letter;
        return *b;
    }
    // A drag of the brick, in the brick area's space: pressed at its centre, let go at `releaseX`
    // (the brick's displayed x at the release).
    void Slide(Brick& b, float releaseX) {
        float cx = b.DisplayedX() + 30, cy = b.DisplayedY() + 30;
        ASSERT_TRUE(b.Press({cx, cy}));
        b.DragTo({releaseX + 30, cy});
        b.Release();
    }
    // Every live brick view stands for a brick of the board, at its cell, and the other way round.
    void ExpectViewsMatchTheBoard() {
        Node* holder = game->node().Find(GamePlaySlideUI::kBricks);
        ASSERT_NE(holder, nullptr);
        size_t views = 0;
        for (const auto& child : holder->Children()) {
            auto* b = child->GetComponent<Brick>();
            if (!b || b->startDestroy || child->IsDestroyed()) continue;
            ++views;
            const BrickData* d = game->Board().Find(b->id);
            ASSERT_NE(d, nullptr) << child->Name() << " has no brick on the board";
            EXPECT_EQ(child->Name(), Brick::NameFor(d->x, d->y));
            EXPECT_FLOAT_EQ(b->DisplayedX(), 60.0f * d->x);
            EXPECT_FLOAT_EQ(b->DisplayedY(), 60.0f * d->y);
        }
        EXPECT_EQ(views, game->Board().Bricks().size());
        EXPECT_FALSE(game->Board().Overlaps());
    }

    // The tutorial flag the screen first opens with.
    int guided = 1;
    UIManager* ui = nullptr;
    GamePlaySlideUI* game = nullptr;
};

}  // namespace
}  // namespace tf::test
