#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace tf {

class Resources;

// Builds node trees from JSON layout resources. A layout node:
//   {"name": "...", "anchor": "top" | [minX, minY, maxX, maxY], "pivot": [x, y], "size": [w, h],
//    "pos": [x, y], "scale": [x, y] | s, "rotation": deg, "active": bool, "alpha": a,
//    "components": [{"type": "Image", ...}, ...], "children": [...], "include": "other/layout"}
// Component types are registered by name; the engine's widgets are registered by default.
class LayoutLoader {
public:
    using Factory = std::function<void(Node& node, const nlohmann::json& desc)>;

    LayoutLoader();
    void Register(const std::string& type, Factory factory) { factories_[type] = std::move(factory); }
    bool Has(const std::string& type) const { return factories_.count(type) > 0; }

    // Loads the layout at a resource path and places it under `parent` (or leaves it parentless);
    // nullptr (logged) when it is missing or malformed. Components see OnEnable once, when the
    // finished tree joins an active hierarchy.
    std::shared_ptr<Node> Load(const Resources& resources, const std::string& resourcePath, Node* parent = nullptr);
    // Builds from a parsed layout (unknown component types are logged and skipped).
    std::shared_ptr<Node> Build(const nlohmann::json& desc, const Resources* resources = nullptr,
                                Node* parent = nullptr);
    // Every resource path a layout referred to that could not be read, since start.
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    std::shared_ptr<Node> BuildNode(const nlohmann::json& desc, const Resources* resources, Node& parent, int depth);
    std::shared_ptr<Node> BuildRoot(const nlohmann::json& desc, const Resources* resources, Node* parent);
    void ApplyRect(Node& n, const nlohmann::json& desc);
    std::map<std::string, Factory> factories_;
    std::vector<std::string> errors_;
    // Nodes one load may still make: includes that fan out would otherwise grow without bound.
    int nodesLeft_ = 0;
    static constexpr int kMaxNodes = 2000;
};

}  // namespace tf
