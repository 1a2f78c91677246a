#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"

namespace tf {

// Procedural sprites registered by name. A generator draws the sprite at any pixel size, so
// textures can be rebuilt crisp at the window's pixel scale (and after a render-device reset).
struct SpriteDef {
    std::string name;
    float width = 100;   // natural size in canvas units
    float height = 100;
    // Nine-slice borders in canvas units (left, top, right, bottom); all zero = not sliced.
    float borderL = 0, borderT = 0, borderR = 0, borderB = 0;
    std::function<PixelImage(int pixelWidth, int pixelHeight)> draw;
    bool Sliced() const { return borderL > 0 || borderT > 0 || borderR > 0 || borderB > 0; }
};

class SpriteCatalog {
public:
    void Register(SpriteDef def) { defs_[def.name] = std::move(def); }
    const SpriteDef* Find(const std::string& name) const {
        auto it = defs_.find(name);
        return it == defs_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& [k, v] : defs_) out.push_back(k);
        return out;
    }
    size_t Size() const { return defs_.size(); }

private:
    std::map<std::string, SpriteDef> defs_;
};

}  // namespace tf
