/*
 * Builds scenes under inactive roots and swaps them in. LoadAsync queues a load, Step runs one
 * building step per load and call, and Activate replaces the current root; Load does it all at
 * once. A second root holds nodes that outlive the swap.
 */
#include "engine/scene/SceneManager.h"

#include <spdlog/spdlog.h>

namespace tf {

SceneManager::SceneManager() {
    active_ = Node::Create("Scene");
    persistent_ = Node::Create("DontDestroyOnLoad");
    // Needs both roots to exist, as it sizes them.
    SetCanvasSize(canvasSize_);
}

void SceneManager::SetCanvasSize(Vec2 size) {
    canvasSize_ = size;
    active_->SetRootRect(size);
    persistent_->SetRootRect(size);
    active_->SetSize(size);
    persistent_->SetSize(size);
    // Scenes still being built follow the resize too; a load gives up its root on activation.
    for (auto& l : loads_)
        if (l->root_) {
            l->root_->SetRootRect(size);
            l->root_->SetSize(size);
        }
}

void SceneManager::Clear() {
    loads_.clear();
    retired_.clear();
    for (auto* root : {&active_, &persistent_}) {
        (*root)->Destroy();
        // Flushed per root while the member still owns it, so the scene's callbacks run before the
        // persistent tree is marked.
        Node::FlushDestroyed();
    }
    active_ = Node::Create("Scene");
    persistent_ = Node::Create("DontDestroyOnLoad");
    SetCanvasSize(canvasSize_);
}

void SceneManager::Register(const std::string& name, SceneDefinition def) { defs_[name] = std::move(def); }

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(const std::string& name) {
    if (!Has(name)) {
        spdlog::error("scene '{}' is not registered", name);
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name;
    load->root_ = Node::Create("Scene");
    // Inactive from the start, so OnEnable waits until the finished scene is activated.
    load->root_->SetActive(false);
    load->root_->SetRootRect(canvasSize_);
    load->root_->SetSize(canvasSize_);
    loads_.push_back(load);
    return load;
}

bool SceneManager::Load(const std::string& name) {
    auto load = LoadAsync(name);
    if (!load) return false;
    auto& def = defs_[name];
    while (load->nextStep_ < def.steps.size()) def.steps[load->nextStep_++](*load->root_);
    Activate(*load);
    std::erase(loads_, load);
    return true;
}

void SceneManager::Step() {
    retired_.clear();
    // A copy, because a building step may start another load and change loads_.
    auto pending = loads_;
    for (auto& load : pending) {
        if (load->done_) continue;
        auto& def = defs_[load->name_];
        size_t total = def.steps.size();
        if (load->nextStep_ < total) {
            def.steps[load->nextStep_++](*load->root_);
            // Three steps give 0.3, 0.6 and 0.9; the load then waits at 0.9 until activation is
            // allowed, which sets 1.
            load->progress_ = 0.9f * static_cast<float>(load->nextStep_) / static_cast<float>(total);
        } else {
            load->progress_ = 0.9f;
        }
        if (load->nextStep_ >= total && load->allowSceneActivation) Activate(*load);
    }
    std::erase_if(loads_, [](auto& l) { return l->done_; });
}

void SceneManager::Activate(SceneLoad& load) {
    auto old = active_;
    active_ = load.root_;
    load.root_.reset();
    activeName_ = load.name_;
    load.progress_ = 1;
    load.done_ = true;
    // Kept until the end-of-frame destruction has run its callbacks on it.
    old->Destroy();
    // The destroy queue holds only a weak pointer; without this reference the old tree would be
    // freed on return and miss its OnDisable. Step drops it, so the flush has to come first.
    retired_.push_back(old);
    active_->SetActive(true);
    spdlog::info("scene '{}' active", activeName_);
    if (onSceneActivated) onSceneActivated(activeName_);
}

void SceneManager::DontDestroyOnLoad(Node* n) {
    if (!n || n->IsDescendantOf(persistent_.get())) return;
    // AddChild takes the node and its subtree out of the scene, so destroying that scene no longer
    // reaches them.
    persistent_->AddChild(n->shared_from_this());
}

}  // namespace tf
