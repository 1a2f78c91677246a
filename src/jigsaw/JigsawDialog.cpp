/*
 * Gives dialogs their shared behaviour: closing goes through the host, and buttons, labels and
 * nodes are looked up by name or path, so a layout lacking one costs a feature and not a crash.
 */
#include "jigsaw/JigsawDialog.h"

#include <spdlog/spdlog.h>

#include <vector>

#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "jigsaw/DialogHost.h"
#include "present/AudioManager.h"

namespace tf::jigsaw {

bool JigsawDialog::OnBack() {
    Close();
    return true;
}

void JigsawDialog::Close() {
    if (host) host->Close(this);
}

// Inactive buttons are searched too (the `true`). The first match by action or node name gets the
// handler, and later matches stay unbound.
bool JigsawDialog::Bind(const std::string& action, std::function<void()> fn) {
    std::vector<Button*> buttons;
    node().GetComponentsInChildren<Button>(buttons, true);
    for (Button* b : buttons)
        if (b->action == action || b->node().Name() == action) {
            b->clicked.Subscribe(
                [fn] {
                    AudioManager::Instance().PlayAudio(AudioType::ButtonClick);
                    fn();
                },
                this);
            return true;
        }
    spdlog::warn("jigsaw: no button '{}' in dialog {}", action, node().Name());
    return false;
}

Text* JigsawDialog::Label(const std::string& path) const {
    Node* n = node().Find(path);
    return n ? n->GetComponent<Text>() : nullptr;
}

void JigsawDialog::SetActive(const std::string& path, bool active) const {
    if (Node* n = node().Find(path)) n->SetActive(active);
}

}  // namespace tf::jigsaw
