/*
 * Shows the levels of the chosen world a page at a time and opens the one picked by tap or key.
 * Start reads how far the world is unlocked and wires the controls; ShowPage rebuilds the level
 * buttons for a page, and Focus moves the highlight. These two call each other and settle because
 * focused_ is brought onto page_ before the ring is placed. Open and Back share leaving_, so at
 * most one of them starts a scene change.
 */
#include "jigsaw/SelectLevel.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "jigsaw/Const.h"
#include "jigsaw/DialogHost.h"
#include "jigsaw/GameLevel.h"
#include "jigsaw/GameState.h"
#include "jigsaw/JigsawWidgets.h"
#include "present/AudioManager.h"
#include "ui/Toast.h"

namespace tf::jigsaw {

namespace {
constexpr int kColumns = 4;

Button* ButtonAt(Node& root, const std::string& path) {
    Node* n = root.Find(path);
    return n ? n->GetComponent<Button>() : nullptr;
}
}  // namespace

void SelectLevel::Start() {
    auto& state = GameState::Get();
    int w = state.chosenWorld;
    unlocked_ = GameState::UnlockedLevel(w);
    // The world is clamped to 1..4 before it becomes an index, so 0 reads the first name and 9 the
    // fourth.
    if (Node* t = node().Find("TopBar/Title"))
        if (auto* text = t->GetComponent<Text>())
            text->text = Tr(std::string("Jigsaw.SelectWorld.") +
                            Const::WORLD_NAME[static_cast<size_t>(std::clamp(w, 1, 4) - 1)]);
    if (Button* b = ButtonAt(node(), "TopBar/Back")) b->clicked.Subscribe([this] { Back(); }, this);
    if (Button* b = ButtonAt(node(), "Pager/Prev"))
        b->clicked.Subscribe([this] { ShowPage(page_ - 1); }, this);
    if (Button* b = ButtonAt(node(), "Pager/Next"))
        b->clicked.Subscribe([this] { ShowPage(page_ + 1); }, this);
    auto refreshHints = [this] {
        if (Node* n = node().Find("TopBar/Hints/Count"))
            if (auto* t = n->GetComponent<Text>()) t->text = std::to_string(GameState::Get().hint.GetValue());
    };
    refreshHints();
    state.hint.onValueChanged.Subscribe(refreshHints, this);
    if (Node* page = node().Find("Page"))
        if (auto* hit = page->GetComponent<HitArea>()) {
            // A swipe turns the page, also when it starts on a level button.
            hit->takesChildDrags = true;
            hit->onEndDrag = [this](const PointerEvent& e) {
                // Pressed at x 400 and released at 300 gives dx -100 and the next page; 80 or less
                // either way does nothing.
                float dx = e.position.x - e.pressPosition.x;
                if (dx < -80) ShowPage(page_ + 1);
                if (dx > 80) ShowPage(page_ - 1);
            };
        }
    // Completing the last level unlocks MAX_LEVEL + 1, which has no button, hence the clamp.
    focused_ = std::clamp(unlocked_, 1, Const::MAX_LEVEL);
    ShowPage(GameState::PageFor(unlocked_));
}

void SelectLevel::ShowPage(int page) {
    int pages = Const::MAX_LEVEL / Const::LEVELS_PER_PAGE;
    page_ = std::clamp(page, 0, pages - 1);
    Node* list = node().Find("Page/Levels");
    if (!list) return;
    // Focus looks up its ring and buttons by name in this list and must not find those of the page
    // before.
    for (auto& c : list->Children()) {
        c->SetName("");  // gone from name lookups at once; destroyed at the end of the frame
        c->Destroy();
    }
    Image* ring = AddImage(list, "Focus", {136, 120}, {0, 0}, "jigsaw_highlight", "#FFFFFF");
    ring->node().SetActive(false);
    for (int i = 0; i < Const::LEVELS_PER_PAGE; ++i) {
        int level = i + Const::LEVELS_PER_PAGE * page_ + 1;
        int col = i % kColumns, row = i / kColumns;
        // The columns are centred on x 0 and the odd ones hang 70 lower: i = 5 is column 1, row 1,
        // at x -80 and y 330 - 160 - 70 = 100.
        Vec2 pos{(static_cast<float>(col) - 1.5f) * 160.0f,
                 330.0f - static_cast<float>(row) * 160.0f - (col % 2 ? 70.0f : 0.0f)};
        auto look = GameState::LookFor(level, unlocked_);
        const char* sprite = look == GameState::ButtonLook::Passed    ? "jigsaw_level_passed"
                             : look == GameState::ButtonLook::Current ? "jigsaw_level_current"
                                                                      : "jigsaw_level_locked";
        Button* b = AddButton(list, "Level_" + std::to_string(level), {132, 114}, pos, sprite, "#FFFFFF",
                              [this, level] { Open(level); });
        Text* number =
            AddText(&b->node(), "Number", {100, 56}, {0, 2}, std::to_string(level), 40, "#FFFFFF", true);
        number->node().SetActive(look != GameState::ButtonLook::Locked);
    }
    if (Node* label = node().Find("Pager/PageLabel"))
        if (auto* t = label->GetComponent<Text>())
            t->text = std::to_string(page_ + 1) + "/" + std::to_string(pages);
    if (Button* b = ButtonAt(node(), "Pager/Prev")) b->interactable = page_ > 0;
    if (Button* b = ButtonAt(node(), "Pager/Next")) b->interactable = page_ < pages - 1;
    int first = page_ * Const::LEVELS_PER_PAGE + 1;
    // Without this, Focus would see a level of another page and turn straight back. With 20 to a
    // page, going from the first page to the second with 5 focused moves the focus to 21.
    if (focused_ < first || focused_ >= first + Const::LEVELS_PER_PAGE) focused_ = first;
    Focus(focused_);
}

void SelectLevel::Focus(int level) {
    focused_ = std::clamp(level, 1, Const::MAX_LEVEL);
    int page = (focused_ - 1) / Const::LEVELS_PER_PAGE;
    // focused_ is already set, so ShowPage keeps it and calls back here with the pages equal,
    // which ends the recursion.
    if (page != page_) {
        ShowPage(page);
        return;
    }
    Node* list = node().Find("Page/Levels");
    Node* ring = list ? list->Find("Focus") : nullptr;
    Node* b = list ? list->Find("Level_" + std::to_string(focused_)) : nullptr;
    if (ring && b) {
        ring->anchoredPosition = b->anchoredPosition;
        ring->SetActive(true);
    }
}

void SelectLevel::Update(float) {
    auto& input = Context::Current().input;
    auto* host = node().Find("Dialogs") ? node().Find("Dialogs")->GetComponent<DialogHost>() : nullptr;
    if (input.GetKeyDown(Key::Back)) {
        if (host && host->Current())
            host->Current()->OnBack();
        else
            Back();
        return;
    }
    if (input.GetKeyDown(Key::Left)) Focus(focused_ - 1);
    if (input.GetKeyDown(Key::Right)) Focus(focused_ + 1);
    // A step by a row may cross pages: with 20 to a page, Down from 18 focuses 22 and turns the
    // page, while Up from 2 is clamped to 1.
    if (input.GetKeyDown(Key::Up)) Focus(focused_ - kColumns);
    if (input.GetKeyDown(Key::Down)) Focus(focused_ + kColumns);
    if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space)) Open(focused_);
}

void SelectLevel::Open(int level) {
    // Locked buttons have a click handler as well, so the lock is enforced here, for taps and
    // Enter alike.
    if (leaving_ || level > unlocked_) return;
    auto& state = GameState::Get();
    auto& ctx = Context::Current();
    std::string reason = "missing";
    auto text = ctx.resources.LoadText(GameLevel::ResourcePath(state.chosenWorld, level), {".json"});
    // A trial parse: the result is dropped and MainController::Start reads the level again. A bad
    // level leaves the player here with leaving_ still false, free to pick another.
    if (!text || !GameLevel::FromJson(*text, reason)) {
        spdlog::warn("jigsaw: level {}-{} unreadable: {}", state.chosenWorld, level, reason);
        Toast::Show(Tr("ui.jigsaw.unreadable"), 1.5f);
        return;
    }
    leaving_ = true;
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick);
    // MainController::Start reads this, so it is set before the scene change begins.
    state.chosenLevel = level;
    GoToScene("JigsawGame");
}

void SelectLevel::Back() {
    if (leaving_) return;
    leaving_ = true;
    AudioManager::Instance().PlayAudio(AudioType::ButtonClick3);
    GoToScene("SelectWorld");
}

void SelectLevel::OnDestroy() {
    // The handler captures this, while the counter belongs to GameState and not to this scene.
    GameState::Get().hint.onValueChanged.UnsubscribeOwner(this);
}

}  // namespace tf::jigsaw
