/*
 * Gives shell screens their fill routine and short helpers for sound, visibility and binding.
 * UpdateUI runs OnCreated on the first call only and then Refresh, which keeps one-time binding
 * apart from repeated filling.
 */
#include "ui/ShellScreen.h"

#include "engine/scene/Widgets.h"
#include "present/AudioManager.h"
#include "ui/UIManager.h"

namespace tf {

void ShellScreen::UpdateUI() {
    if (!created_) {
        // Set before the call: if OnCreated throws, the next UpdateUI goes straight to Refresh and
        // binds nothing twice.
        created_ = true;
        OnCreated();
    }
    Refresh();
}

UIManager& ShellScreen::Manager() {
    return UIManager::Instance();
}

void ShellScreen::Click() {
    Play(AudioType::ButtonClick3);
}

void ShellScreen::Play(AudioType sound) {
    AudioManager::Instance().PlayAudio(sound);
}

void ShellScreen::Music(AudioType music, float volume) {
    AudioManager::Instance().PlayMusic(music, true, volume, 1);
}

void ShellScreen::Show(const std::string& path, bool shown) const {
    if (Node* n = Child(path)) n->SetActive(shown);
}

bool ShellScreen::Shown(const std::string& path) const {
    Node* n = Child(path);
    // Tests the node's own flag, so a shown child of a hidden parent still counts.
    return n && n->ActiveSelf();
}

bool ShellScreen::BindIfPresent(const std::string& name, std::function<void()> fn) {
    if (!FindButton(name)) return false;
    return Bind(name, std::move(fn));
}

void ShellScreen::ShowAffordable(const std::string& path, bool affordable) const {
    if (Node* n = Child(path)) n->groupAlpha = affordable ? 1.0f : kUnaffordableAlpha;
}

}  // namespace tf
