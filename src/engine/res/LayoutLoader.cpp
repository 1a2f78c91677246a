/*
 * Turns JSON descriptions into Node trees. Load reads and parses a layout, Build takes one already
 * parsed, and both go through BuildRoot, which resets the node budget and grows the tree under a
 * temporary holder. BuildNode recurses through includes and children, sets the rect and hands each
 * component description to the factory registered under its type. Names that point at other nodes
 * are kept as pending strings and looked up once the children exist. Paths that could not be read
 * or parsed gather in errors_, which is not cleared between loads.
 */
#include "engine/res/LayoutLoader.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/res/Resources.h"
#include "engine/scene/HitArea.h"
#include "engine/scene/Image.h"
#include "engine/scene/Particles.h"
#include "engine/scene/ScrollList.h"
#include "engine/scene/Text.h"
#include "engine/scene/Widgets.h"

using nlohmann::json;

namespace tf {

namespace {

// A lone number fills both axes, so "scale": 1.5 gives (1.5, 1.5). An array needs numbers in its
// first two places; anything else, such as [3] or the null that callers pass for an absent key,
// gives the fallback.
Vec2 ReadVec2(const json& j, Vec2 fallback) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>()};
    if (j.is_number()) return {j.get<float>(), j.get<float>()};
    return fallback;
}

// Takes a hex string or an array of three or four numbers; [1, 0, 0] gets alpha 1. Array elements
// are not type-checked, so a non-number throws, and the catch around the factories in BuildNode
// takes it. Null gives the fallback.
Color ReadColor(const json& j, Color fallback) {
    if (j.is_string()) return Color::Hex(j.get<std::string>());
    if (j.is_array() && j.size() >= 3) {
        float a = j.size() >= 4 ? j[3].get<float>() : 1.0f;
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), a};
    }
    return fallback;
}

// Reads one key without throwing for a bad value: an absent key, an explicit null or a type that
// does not convert gives the fallback. "wrap": 1, for instance, keeps the fallback, because a bool
// needs a JSON true or false.
template <class T>
T Value(const json& desc, const char* key, T fallback) {
    auto it = desc.find(key);
    if (it == desc.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        return fallback;
    }
}

// Anchor presets: [minX, minY, maxX, maxY].
bool AnchorPreset(const std::string& name, Vec2& mn, Vec2& mx) {
    // y is 0 at the bottom and 1 at the top. Equal minimum and maximum pin the node to a point, as
    // "top" does at (0.5, 1); where they differ the node spans that axis, so "stretch-top" covers
    // x 0 to 1 at y 1.
    static const std::map<std::string, std::array<float, 4>> presets = {
        {"center", {0.5f, 0.5f, 0.5f, 0.5f}},   {"top", {0.5f, 1, 0.5f, 1}},
        {"bottom", {0.5f, 0, 0.5f, 0}},         {"left", {0, 0.5f, 0, 0.5f}},
        {"right", {1, 0.5f, 1, 0.5f}},          {"top-left", {0, 1, 0, 1}},
        {"top-right", {1, 1, 1, 1}},            {"bottom-left", {0, 0, 0, 0}},
        {"bottom-right", {1, 0, 1, 0}},         {"stretch", {0, 0, 1, 1}},
        {"stretch-top", {0, 1, 1, 1}},          {"stretch-bottom", {0, 0, 1, 0}},
        {"stretch-h", {0, 0.5f, 1, 0.5f}},      {"stretch-v", {0.5f, 0, 0.5f, 1}},
        {"stretch-left", {0, 0, 0, 1}},         {"stretch-right", {1, 0, 1, 1}},
    };
    auto it = presets.find(name);
    // The outputs are untouched here, so an unknown name leaves the node's anchors as they were.
    if (it == presets.end()) return false;
    mn = {it->second[0], it->second[1]};
    mx = {it->second[2], it->second[3]};
    return true;
}

HAlign ReadHAlign(const std::string& s) {
    if (s == "left") return HAlign::Left;
    if (s == "right") return HAlign::Right;
    return HAlign::Center;
}
VAlign ReadVAlign(const std::string& s) {
    if (s == "top") return VAlign::Top;
    if (s == "bottom") return VAlign::Bottom;
    return VAlign::Middle;
}

void ApplyImage(Image& img, const json& s) {
    img.sprite = Value<std::string>(s, "sprite", img.sprite);
    img.color = ReadColor(s.value("color", json()), img.color);
    // Must follow the colour, which brings its own alpha: with "color": [1, 0, 0, 0.5] and
    // "alpha": 0.2 the image ends at 0.2.
    if (s.contains("alpha")) img.color.a = Value<float>(s, "alpha", img.color.a);
    std::string t = Value<std::string>(s, "imageType", "");
    if (t == "Sliced") img.type = Image::Type::Sliced;
    if (t == "Tiled") img.type = Image::Type::Tiled;
    img.preserveAspect = Value<bool>(s, "preserveAspect", img.preserveAspect);
    img.fillAmount = Value<float>(s, "fill", img.fillAmount);
}

void ApplyText(Text& t, const json& s) {
    t.text = Value<std::string>(s, "text", t.text);
    t.font = Value<std::string>(s, "font", t.font);
    t.fontSize = Value<float>(s, "size", t.fontSize);
    t.color = ReadColor(s.value("color", json()), t.color);
    // Alignment does not fall back to the component's own value as the other keys do: a missing or
    // unknown word means centre, and middle for the vertical one.
    t.hAlign = ReadHAlign(Value<std::string>(s, "align", "center"));
    t.vAlign = ReadVAlign(Value<std::string>(s, "valign", "middle"));
    t.wrap = Value<bool>(s, "wrap", t.wrap);
    t.bold = Value<bool>(s, "bold", t.bold);
    t.bestFit = Value<bool>(s, "bestFit", t.bestFit);
    t.minFontSize = Value<float>(s, "minSize", t.minFontSize);
    t.monospaceDigits = Value<bool>(s, "monoDigits", t.monospaceDigits);
    t.lineSpacing = Value<float>(s, "lineSpacing", t.lineSpacing);
    t.shadowColor = ReadColor(s.value("shadow", json()), t.shadowColor);
}

void ApplyButton(Button& b, const json& s) {
    b.interactable = Value<bool>(s, "interactable", b.interactable);
    b.pressFeedback = Value<bool>(s, "feedback", b.pressFeedback);
    b.padding = Value<float>(s, "padding", b.padding);
    b.action = Value<std::string>(s, "action", b.action);
}

}  // namespace

// The built-in types go through the same map as later registrations, so calling Register again
// with one of these names replaces its factory. Each factory adds its component first and then
// reads keys from the component's JSON object.
LayoutLoader::LayoutLoader() {
    Register("Image", [](Node& n, const json& s) { ApplyImage(*n.AddComponent<Image>(), s); });
    Register("Text", [](Node& n, const json& s) { ApplyText(*n.AddComponent<Text>(), s); });
    Register("HitArea", [](Node& n, const json& s) {
        auto* h = n.AddComponent<HitArea>();
        h->padding = Value<float>(s, "padding", 0);
        h->blocksOnly = Value<bool>(s, "blocksOnly", false);
        std::string shape = Value<std::string>(s, "shape", "rect");
        if (shape == "hexFlat")
            h->shape = HitShape::HexFlat;
        else if (shape == "hexPointy")
            h->shape = HitShape::HexPointy;
        else if (shape != "rect")
            spdlog::warn("layout: unknown hit shape '{}', using rect", shape);
    });
    Register("Button", [](Node& n, const json& s) { ApplyButton(*n.AddComponent<Button>(), s); });
    Register("Toggle", [](Node& n, const json& s) {
        auto* t = n.AddComponent<Toggle>();
        ApplyButton(*t, s);
        t->SetIsOn(Value<bool>(s, "isOn", false), false);
        // Only the name is kept, since the children are not built when factories run; BuildNode
        // turns it into a handle afterwards.
        t->pendingGraphic = Value<std::string>(s, "graphic", "");
    });
    Register("ToggleGroup", [](Node& n, const json& s) {
        n.AddComponent<ToggleGroup>()->allowSwitchOff = Value<bool>(s, "allowSwitchOff", false);
    });
    Register("Slider", [](Node& n, const json& s) {
        auto* sl = n.AddComponent<Slider>();
        sl->minValue = Value<float>(s, "min", 0);
        sl->maxValue = Value<float>(s, "max", 1);
        sl->wholeNumbers = Value<bool>(s, "wholeNumbers", false);
        sl->interactable = Value<bool>(s, "interactable", true);
        sl->pendingFill = Value<std::string>(s, "fill", "");
        sl->pendingHandle = Value<std::string>(s, "handle", "");
        // Set after the range and wholeNumbers, so that SetValue meets the layout's limits and not
        // the component's defaults.
        sl->SetValue(Value<float>(s, "value", 0), false);
    });
    Register("Particles", [](Node& n, const json& s) {
        auto* p = n.AddComponent<Particles>();
        p->sprite = Value<std::string>(s, "sprite", p->sprite);
        p->startColor = ReadColor(s.value("color", json()), p->startColor);
        p->burstCount = Value<int>(s, "count", p->burstCount);
        p->lifetime = Value<float>(s, "lifetime", p->lifetime);
        p->playOnEnable = Value<bool>(s, "playOnEnable", p->playOnEnable);
    });
    Register("Animator", [](Node& n, const json&) { n.AddComponent<Animator>(); });
    Register("ScrollList", [](Node& n, const json& s) {
        auto* l = n.AddComponent<ScrollList>();
        l->spacing = Value<float>(s, "spacing", l->spacing);
        l->padding = Value<float>(s, "padding", l->padding);
    });
}

void LayoutLoader::ApplyRect(Node& n, const json& desc) {
    if (auto it = desc.find("anchor"); it != desc.end()) {
        // An anchor is a preset name or an array of exactly four numbers; an array of another
        // length leaves the anchors alone.
        if (it->is_string()) {
            if (!AnchorPreset(it->get<std::string>(), n.anchorMin, n.anchorMax))
                spdlog::warn("layout: unknown anchor '{}' on '{}'", it->get<std::string>(), n.Name());
        } else if (it->is_array() && it->size() == 4) {
            n.anchorMin = {(*it)[0].get<float>(), (*it)[1].get<float>()};
            n.anchorMax = {(*it)[2].get<float>(), (*it)[3].get<float>()};
        }
        // Stretched nodes default to their anchor box; others keep the centre pivot.
    }
    // Each fallback is the node's current value, so keys left out change nothing. That lets a
    // description with an include move or resize the included node by naming just the keys it
    // wants to override.
    n.pivot = ReadVec2(desc.value("pivot", json()), n.pivot);
    n.sizeDelta = ReadVec2(desc.value("size", json()), n.sizeDelta);
    n.anchoredPosition = ReadVec2(desc.value("pos", json()), n.anchoredPosition);
    n.localScale = ReadVec2(desc.value("scale", json()), n.localScale);
    n.rotation = Value<float>(desc, "rotation", n.rotation);
    n.groupAlpha = Value<float>(desc, "alpha", n.groupAlpha);
}

std::shared_ptr<Node> LayoutLoader::Load(const Resources& resources, const std::string& resourcePath,
                                         Node* parent) {
    // The path with .json added is tried before the bare path.
    auto text = resources.LoadText(resourcePath, {".json", ""});
    if (!text) {
        errors_.push_back(resourcePath);
        return nullptr;
    }
    json desc;
    std::string problem;
    try {
        desc = json::parse(*text);
        if (!desc.is_object()) problem = "it holds no object";
    } catch (const json::exception& e) {
        problem = e.what();
    }
    // An empty string means the parse went well; both a syntax error and valid JSON that is not an
    // object, such as a top-level array, fill it.
    if (!problem.empty()) {
        // Where and what, so whoever edited or damaged the file can find the place.
        auto file = resources.FindFile(resourcePath, {".json", ""});
        spdlog::error("layout '{}' is not valid JSON ({}): {}", resourcePath, file.value_or("?"), problem);
        errors_.push_back(resourcePath);
        return nullptr;
    }
    return BuildRoot(desc, &resources, parent);
}

std::shared_ptr<Node> LayoutLoader::Build(const json& desc, const Resources* resources, Node* parent) {
    if (!desc.is_object()) return nullptr;
    return BuildRoot(desc, resources, parent);
}

std::shared_ptr<Node> LayoutLoader::BuildRoot(const json& desc, const Resources* resources, Node* parent) {
    // The tree is built under an inactive holder so no component is enabled half-built.
    auto holder = Node::Create("holder");
    holder->SetActive(false);
    // The budget is a member shared by the whole recursion, so a factory must not start another
    // load on this same loader: that would refill it midway.
    nodesLeft_ = kMaxNodes;
    auto root = BuildNode(desc, resources, *holder, 0);
    // Below zero means that a node was refused: 2000 calls to BuildNode bring the count to 0 and
    // the next one to -1. The whole tree is then given up, because it would lack nodes.
    if (nodesLeft_ < 0) {
        spdlog::error("layout makes more than {} nodes (includes that repeat themselves?)", kMaxNodes);
        return nullptr;
    }
    if (!root) return nullptr;
    // Either branch takes the root off the holder, which is released on return. Joining the parent
    // comes last, so its components meet a finished tree.
    if (parent)
        parent->AddChild(root);
    else
        root->SetParent(nullptr);
    return root;
}

std::shared_ptr<Node> LayoutLoader::BuildNode(const json& desc, const Resources* resources, Node& parent,
                                              int depth) {
    // The root is at depth 0, and an include counts as a level just as a child does. An include
    // cycle therefore ends here, and the null travels back up through the chain of includes.
    if (depth > 64) {
        spdlog::error("layout nesting too deep (an include cycle?)");
        return nullptr;
    }
    if (--nodesLeft_ < 0) return nullptr;
    std::shared_ptr<Node> node;
    // Without resources an include is ignored and the node is built from its own keys.
    if (auto inc = desc.find("include"); inc != desc.end() && inc->is_string() && resources) {
        auto text = resources->LoadText(inc->get<std::string>(), {".json", ""});
        // Parsing with exceptions off yields a discarded value on bad syntax, which is_object()
        // rejects along with the null used for a missing file.
        json sub = text ? json::parse(*text, nullptr, false) : json();
        if (!sub.is_object()) {
            spdlog::error("layout include '{}' missing or invalid", inc->get<std::string>());
            errors_.push_back(inc->get<std::string>());
            return nullptr;
        }
        // The inner call creates the node and attaches it to the parent. The rest of this function
        // then applies the including description on top: its rect keys override, and its
        // components and children are added to the included ones.
        node = BuildNode(sub, resources, parent, depth + 1);
        if (!node) return nullptr;
    } else {
        node = Node::Create(Value<std::string>(desc, "name", "Node"));
        parent.AddChild(node);
    }
    if (desc.contains("name")) node->SetName(Value<std::string>(desc, "name", node->Name()));
    node->SetActive(Value<bool>(desc, "active", true));
    ApplyRect(*node, desc);
    if (auto comps = desc.find("components"); comps != desc.end() && comps->is_array()) {
        for (auto& c : *comps) {
            std::string type = Value<std::string>(c, "type", "");
            auto f = factories_.find(type);
            if (f == factories_.end()) {
                spdlog::warn("layout: unknown component type '{}' on '{}'", type, node->Name());
                continue;
            }
            // The built-in factories add the component before reading keys, so after a throw it
            // stays on the node with the fields set up to that point, and the next component is
            // still tried.
            try {
                f->second(*node, c);
            } catch (const std::exception& e) {
                spdlog::error("layout: component '{}' on '{}' failed: {}", type, node->Name(), e.what());
            }
        }
    }
    // A child that comes back null is dropped while its siblings go on. Children must precede the
    // lookups below, which search from this node.
    if (auto kids = desc.find("children"); kids != desc.end() && kids->is_array())
        for (auto& k : *kids)
            BuildNode(k, resources, *node, depth + 1);
    // Widgets that point at other nodes of the layout by name resolve them now that the tree exists.
    for (auto& c : node->Components()) {
        if (auto* t = dynamic_cast<Toggle*>(c.get()); t && !t->pendingGraphic.empty())
            if (Node* g = node->Find(t->pendingGraphic)) t->graphic = g->Handle();
        if (auto* s = dynamic_cast<Slider*>(c.get())) {
            if (!s->pendingFill.empty())
                if (Node* f = node->Find(s->pendingFill)) s->fill = f->Handle();
            if (!s->pendingHandle.empty())
                if (Node* h = node->Find(s->pendingHandle)) s->handle = h->Handle();
        }
    }
    return node;
}

}  // namespace tf
