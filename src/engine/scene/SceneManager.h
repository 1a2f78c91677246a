#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace tf {

// Builds a named scene one step per frame. Steps run on an inactive root; the scene appears when
// the load activates.
struct SceneDefinition {
    std::vector<std::function<void(Node& root)>> steps;
};

// A scene being loaded in the background. Progress climbs to 0.9 while steps run and stays there
// until activation is allowed, then the scene replaces the active one and progress reads 1.
class SceneLoad {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& Name() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    std::shared_ptr<Node> root_;
    size_t nextStep_ = 0;
    float progress_ = 0;
    bool done_ = false;
};

// The active scene's root and the process-wide root whose objects survive scene loads.
class SceneManager {
public:
    SceneManager();
    void Register(const std::string& name, SceneDefinition def);
    bool Has(const std::string& name) const { return defs_.count(name) > 0; }
    // Starts loading `name` in the background (nullptr, logged, when the scene is unknown).
    std::shared_ptr<SceneLoad> LoadAsync(const std::string& name);
    // Builds and activates `name` at once.
    bool Load(const std::string& name);
    void Step();  // once per frame

    Node* Active() const { return active_.get(); }
    Node* Persistent() const { return persistent_.get(); }
    const std::string& ActiveName() const { return activeName_; }
    // Moves a top-level object of the active scene under the persistent root.
    void DontDestroyOnLoad(Node* n);
    // Roots in draw order (the persistent root draws over the scene).
    std::vector<Node*> Roots() const { return {active_.get(), persistent_.get()}; }
    void SetCanvasSize(Vec2 size);
    // Destroys every scene object (the active scene, the persistent root, pending loads).
    void Clear();
    // Raised after a scene became active.
    std::function<void(const std::string&)> onSceneActivated;

private:
    void Activate(SceneLoad& load);
    std::map<std::string, SceneDefinition> defs_;
    std::shared_ptr<Node> active_, persistent_;
    std::string activeName_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    std::vector<std::shared_ptr<Node>> retired_;
    Vec2 canvasSize_{720, 1280};
};

}  // namespace tf
