/*
 * Registers a small scene whose screen component links a tap button to a stored counter and lets a
 * swatch be dragged onto a target. Start finds the nodes and attaches the handlers; after that
 * Count runs on taps and Drop at the end of a drag. Results go to preferences as well as to the
 * screen, so a script can check either.
 */
#include "app/EngineTestScene.h"

#include <string>

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"

namespace tf {

namespace {

// Counts taps into a label and a preference; lets the swatch be dragged and dropped on the target.
class EngineTestScreen : public Component {
public:
    void Start() override {
        Node& root = node();
        counter_ = root.Find("Panel/Counter") ? root.Find("Panel/Counter")->GetComponent<Text>() : nullptr;
        if (Node* tap = root.Find("Panel/Tap"))
            if (auto* b = tap->GetComponent<Button>()) b->clicked.Subscribe([this] { Count(); }, this);
        swatch_ = root.Find("Panel/Swatch");
        target_ = root.Find("Panel/Target");
        // The tap handler is attached before this return, so counting works even without the
        // swatch or target.
        if (!swatch_ || !target_) return;
        // The starting place is kept for Drop, which sends a missed swatch back there.
        home_ = swatch_->anchoredPosition;
        auto* area = swatch_->GetComponent<HitArea>();
        area->onBeginDrag = [this](const PointerEvent&) { swatch_->localScale = {1.1f, 1.1f}; };
        area->onDrag = [this](const PointerEvent& e) { swatch_->SetCanvasPosition(swatch_->CanvasPosition() + e.delta); };
        area->onEndDrag = [this](const PointerEvent&) { Drop(); };
    }

private:
    void Count() {
        auto& prefs = Context::Current().prefs();
        // The count continues from the stored value: with 4 stored, the next tap stores and shows
        // 5.
        int n = prefs.GetInt("enginetest.taps") + 1;
        prefs.SetInt("enginetest.taps", n);
        if (counter_) counter_->text = std::to_string(n);
    }
    void Drop() {
        auto& ctx = Context::Current();
        swatch_->localScale = {1, 1};
        // The swatch's own position decides, not the pointer's, so grabbing it off-centre can
        // matter.
        if (target_->ContainsCanvasPoint(swatch_->CanvasPosition())) {
            target_->GetComponent<Image>()->sprite = "blue";
            target_->GetComponent<Image>()->color = {};
            ctx.prefs().SetString("enginetest.dropped", "yes");
            swatch_->SetActive(false);
        } else {
            ctx.tweens.AnchoredMove(swatch_, home_, 0.25f);
        }
    }
    Text* counter_ = nullptr;
    Node* swatch_ = nullptr;
    Node* target_ = nullptr;
    Vec2 home_;
};

}  // namespace

void RegisterEngineTestScene(Context& ctx) {
    ctx.layouts.Register("EngineTestScreen", [](Node& n, const nlohmann::json&) { n.AddComponent<EngineTestScreen>(); });
    SceneDefinition def;
    def.steps.push_back([](Node& root) {
        auto& c = Context::Current();
        c.layouts.Load(c.resources, "test/EngineTest", &root);
    });
    ctx.scenes.Register("EngineTest", std::move(def));
}

}  // namespace tf
