/*
 * Builds a card for each world with its progress and leads on to the level list of the one chosen.
 * Start creates the cards and keeps their handles in buttons_, by which Focus moves one shared
 * ring. Taps and keys both end in Choose, which stores chosenWorld before the level scene is asked
 * for. After a Choose or a Back, leaving_ makes further ones do nothing.
 */
#include "jigsaw/SelectWorld.h"

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "jigsaw/Const.h"
#include "jigsaw/DialogHost.h"
#include "jigsaw/GameState.h"
#include "jigsaw/JigsawWidgets.h"
#include "present/AudioManager.h"

namespace tf::jigsaw {

void SelectWorld::Start() {
    auto& state = GameState::Get();
    if (Button* back =
            node().Find("TopBar/Back") ? node().Find("TopBar/Back")->GetComponent<Button>() : nullptr)
        back->clicked.Subscribe([this] { Back(); }, this);
    auto refreshHints = [this] {
        if (Node* n = node().Find("TopBar/Hints/Count"))
            if (auto* t = n->GetComponent<Text>()) t->text = std::to_string(GameState::Get().hint.GetValue());
    };
    refreshHints();
    state.hint.onValueChanged.Subscribe(refreshHints, this);

    Node* list = node().Find("Worlds");
    if (!list) return;
    Image* ring = AddImage(list, "Focus", {688, 212}, {0, 0}, "panel", "#3B82F6");
    focus_ = ring->node().Handle();
    for (int w = 1; w <= Const::MAX_WORLD; ++w) {
        // Cards sit 220 apart from the top down: world 1 at 330, world 4 at 330 - 660 = -330.
        float y = 330.0f - static_cast<float>(w - 1) * 220.0f;
        Button* b = AddButton(list, "World_" + std::to_string(w), {672, 196}, {0, y}, "panel", "#FFFFFF",
                              [this, w] { Choose(w); });
        Node& card = b->node();
        AddImage(&card, "Picture", {150, 150}, {-236, 0}, "jigsaw_world_" + std::to_string(w));
        std::string name = Const::WORLD_NAME[static_cast<size_t>(w - 1)];
        Text* title = AddText(&card, "Name", {380, 56}, {40, 40}, Tr("Jigsaw.SelectWorld." + name), 40,
                              "#2B2F3A", true);
        title->hAlign = HAlign::Left;
        // The highest unlocked level is not finished yet, hence the -1: level 8 unlocked means 7
        // done. The cap keeps a larger stored value from counting more than MAX_LEVEL.
        int done = std::min(GameState::UnlockedLevel(w), Const::MAX_LEVEL + 1) - 1;
        Text* count =
            AddText(&card, "Count", {380, 40}, {40, -14}, std::to_string(done) + "/60", 30, "#7A8194", true);
        count->hAlign = HAlign::Left;
        AddImage(&card, "Bar", {380, 18}, {40, -58}, "bar_bg", "#D9DEE8")->type = Image::Type::Sliced;
        Image* fill = AddImage(&card, "Fill", {380, 18}, {40, -58}, "bar_fill", "#4CC38A");
        fill->type = Image::Type::Sliced;
        // With 30 of 60 levels done the fill is 190 wide; with none it keeps a stub of 18.
        fill->node().SetSize({std::max(18.0f, 380.0f * static_cast<float>(done) / Const::MAX_LEVEL), 18});
        // Holds the fill's left edge on the bar's own, 40 - 190 = -150: a fill 190 wide gets its
        // centre at -150 + 95 = -55.
        fill->node().anchoredPosition = {40 - 190 + fill->node().Size().x / 2, -58};
        AddImage(&card, "Arrow", {30, 30}, {290, 0}, "icon_right", "#B8BFCC");
        buttons_.push_back(card.Handle());
    }
    // Worlds count from 1 and buttons_ from 0, so world 3 focuses index 2.
    Focus(state.chosenWorld - 1);
}

void SelectWorld::Focus(int index) {
    focused_ = std::clamp(index, 0, static_cast<int>(buttons_.size()) - 1);
    if (Node* ring = focus_.Get())
        if (Node* b = buttons_[static_cast<size_t>(focused_)].Get())
            ring->anchoredPosition = b->anchoredPosition;
}

void SelectWorld::Update(float) {
    auto& input = Context::Current().input;
    auto* host = node().Find("Dialogs") ? node().Find("Dialogs")->GetComponent<DialogHost>() : nullptr;
    if (input.GetKeyDown(Key::Back)) {
        if (host && host->Current())
            host->Current()->OnBack();
        else
            Back();
        return;
    }
    // An open dialog keeps the arrows and Enter from reaching the cards behind it.
    if (host && host->Current()) return;
    if (input.GetKeyDown(Key::Up)) Focus(focused_ - 1);
    if (input.GetKeyDown(Key::Down)) Focus(focused_ + 1);
    if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space)) Choose(focused_ + 1);
}

void SelectWorld::Choose(int world) {
    if (leaving_) return;
    leaving_ = true;
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick);
    GameState::Get().chosenWorld = world;
    GoToScene("SelectLevel");
}

void SelectWorld::Back() {
    if (leaving_) return;
    leaving_ = true;
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick3);
    GoToScene("MainScene");
}

void SelectWorld::OnDestroy() {
    // The handler captures this, so it must not stay subscribed once this component is gone.
    GameState::Get().hint.onValueChanged.UnsubscribeOwner(this);
}

}  // namespace tf::jigsaw
