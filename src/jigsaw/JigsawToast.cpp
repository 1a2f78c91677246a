/*
 * Builds a toast node near the bottom of the active scene, then fades and destroys it after a
 * delay.
 */
#include "jigsaw/JigsawToast.h"

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "present/UIText.h"

namespace tf::jigsaw {

void ShowToast(const std::string& text, float seconds) {
    auto& ctx = Context::Current();
    Node* root = ctx.scenes.Active();
    if (!root) return;
    Node* canvas = root->Find("Canvas");
    if (!canvas) canvas = root;
    // Toasts share one name and place, so the earlier one is removed rather than covered.
    if (Node* old = canvas->Find("Toast")) old->Destroy();
    Node* toast = canvas->CreateChild("Toast");
    toast->anchorMin = toast->anchorMax = {0.5f, 0.0f};
    toast->SetSize({600, 84});
    toast->anchoredPosition = {0, 260};
    toast->AddComponent<Image>("button", Color::Hex("#2B2F3A"))->type = Image::Type::Sliced;
    Node* label = toast->CreateChild("Label");
    label->SetSize({560, 70});
    auto* t = label->AddComponent<Text>(text, 28);
    t->color = Color::Hex("#FFFFFF");
    t->bestFit = true;
    label->AddComponent<UIText>();
    // Both callbacks hold a handle, not a pointer, because a newer toast may destroy this one
    // first. At 1.5 s, it starts to fade then and is destroyed at 1.7 s.
    NodeHandle h = toast->Handle();
    ctx.scheduler.Delay(
        seconds,
        [h] {
            if (Node* n = h.Get()) {
                Context::Current().tweens.GroupAlpha(n, 0, 0.2f)->OnComplete([h] {
                    if (Node* m = h.Get()) m->Destroy();
                });
            }
        },
        toast);
}

}  // namespace tf::jigsaw
