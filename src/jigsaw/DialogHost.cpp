/*
 * Loads jigsaw dialogs under its own node and keeps one current at a time. Show closes the old
 * dialog, loads the new one, sets its host, starts the pop-in, and runs the caller's setUp before
 * the dialog's own Show.
 */
#include "jigsaw/DialogHost.h"

#include <spdlog/spdlog.h>

#include "engine/Context.h"

namespace tf::jigsaw {

JigsawDialog* DialogHost::Show(const std::string& name, const std::function<void(JigsawDialog&)>& setUp) {
    CloseCurrent();
    auto& ctx = Context::Current();
    std::string path = "UI/Jigsaw/" + name;
    auto root = ctx.layouts.Load(ctx.resources, path, &node());
    if (!root) {
        spdlog::error("not find path = {}", path);
        return nullptr;
    }
    auto* dialog = root->GetComponent<JigsawDialog>();
    // A layout whose root has no JigsawDialog is destroyed again, so no unmanaged node stays on
    // screen.
    if (!dialog) {
        root->Destroy();
        return nullptr;
    }
    dialog->host = this;
    current_ = root->Handle();
    // Pops in: scale from 0.8 with a fade, 0.2 s.
    if (Node* panel = root->Find("Panel")) {
        panel->localScale = {0.8f, 0.8f};
        panel->groupAlpha = 0;
        ctx.tweens.Scale(panel, 1.0f, 0.2f)->SetUnscaled();
        ctx.tweens.GroupAlpha(panel, 1.0f, 0.2f)->SetUnscaled();
    }
    if (setUp) setUp(*dialog);
    dialog->Show();
    return dialog;
}

JigsawDialog* DialogHost::Current() const {
    Node* n = current_.Get();
    return n ? n->GetComponent<JigsawDialog>() : nullptr;
}

void DialogHost::Close(JigsawDialog* dialog) {
    if (!dialog || dialog != Current()) return;
    // Cleared before OnClose, so a nested Close from there finds no current dialog and returns
    // instead of destroying the node twice.
    current_ = {};
    dialog->OnClose();
    dialog->node().Destroy();
}

void DialogHost::CloseCurrent() {
    Close(Current());
}

}  // namespace tf::jigsaw
