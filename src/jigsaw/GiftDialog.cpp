/*
 * Takes the gift box from closed to open. Show sets the closed look and binds the buttons, OnOk
 * starts the animation and a one-second wait, and Opened calls `give` and shows the count it
 * returns. `isOpening` guards the first step and `given` decides whether Back may close.
 */
#include "jigsaw/GiftDialog.h"

#include "engine/Context.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"
#include "present/LocalizationManager.h"

namespace tf::jigsaw {

void GiftDialog::Show() {
    SetActive("Panel/Closed", true);
    SetActive("Panel/Opened", false);
    SetActive("Panel/Close", false);
    isOpening = false;
    Bind("Ok", [this] { OnOk(); });
    Bind("Close", [this] { Close(); });
    if (Node* box = node().Find("Panel/Closed/Box")) {
        auto* anim = box->AddComponent<Animator>();
        anim->AddClip("open", [](Node& n) {
            auto& tw = Context::Current().tweens;
            // Four legs of 0.25 s take one second, the same as the delay in OnOk, so the box is
            // back at its normal size when it opens.
            tw.Scale(&n, 1.15f, 0.25f)->SetLoops(4, LoopType::Yoyo);
        });
    }
}

void GiftDialog::OnOk() {
    // A second OK during the wait would schedule Opened again and hand out the gift twice.
    if (isOpening) return;
    isOpening = true;
    SetActive("Panel/Ok", false);
    if (Node* box = node().Find("Panel/Closed/Box"))
        if (auto* anim = box->GetComponent<Animator>()) anim->SetTrigger("open");
    Context::Current().scheduler.Delay(
        1.0, [this] { Opened(); }, &node());
}

void GiftDialog::Opened() {
    given = give ? give() : 0;
    SetActive("Panel/Closed", false);
    SetActive("Panel/Opened", true);
    SetActive("Panel/Close", true);
    bool many = given > 1;
    SetActive("Panel/Opened/One", !many);
    SetActive("Panel/Opened/Many", many);
    if (many) {
        if (Text* t = Label("Panel/Opened/Many/Tip"))
            t->text = LocalizationManager::Instance().GetFormatTextByKey("LevelGift.tip3", given);
        if (Text* t = Label("Panel/Opened/Many/Count")) t->text = std::to_string(given) + " x";
    }
}

bool GiftDialog::OnBack() {
    if (given > 0) Close();
    return true;
}

}  // namespace tf::jigsaw
