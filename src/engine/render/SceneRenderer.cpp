/*
 * Draws node trees through SDL in two stages: a walk turns the visible components into a flat list
 * of draw ops, and the ops are then replayed inside one or more target rectangles. The ops of each
 * component that draws something are summed up as an item with an identity key, a hash and pixel
 * bounds. RenderDamage compares these items with those of the previous frame, marks tiles where
 * they differ and redraws only there. A frame must run as Build, then the optional Diff and
 * CollectDamage, then Execute, then Finish, which hands the items over to the next frame.
 * ComputeSignature runs the same walk but only hashes what it meets and issues no drawing.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "engine/render/OffscreenRenderer.h"

namespace tf {
namespace detail {

// What WalkNode hands to its visitor for one node. The pointers are borrowed, and `clip` may point
// into a stack frame of the walk, so a visitor must not keep any of them after it returns.
struct DrawVisit {
    Node* node;
    Affine m;  // node-local canvas units to canvas
    Rect rect;
    float alpha;  // product of groupAlpha from the top
    const Image* image = nullptr;
    const Particles* particles = nullptr;
    const Text* text = nullptr;
    const Rect* clip = nullptr;  // canvas-space bounds the node's drawing is cut to
};

// Node-local canvas units to target pixels, split into what SDL can draw: an axis-aligned rect
// around the pivot, mirrored where a scale is negative, then turned about the pivot. Shear (a
// rotated child under a non-uniformly scaled parent) is not representable and is dropped.
struct PixelXForm {
    float px = 0, py = 0;  // the pivot on the target
    float sx = 0, sy = 0;  // pixels per local unit along the node's axes; negative mirrors
    float angle = 0;       // SDL degrees: clockwise on screen
    SDL_RendererFlip Flip() const {
        return static_cast<SDL_RendererFlip>((sx < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                             (sy < 0 ? SDL_FLIP_VERTICAL : 0));
    }
};

// The two axes run opposite ways: `local` has y up while texel rows count downwards, so v0 belongs
// to the upper edge of `local` (y + h) and v1 to its lower edge (y).
struct DrawPiece {
    Rect local;            // node-local canvas units, y up
    float u0, v0, u1, v1;  // source texels, rows top to bottom
    int region = -1;       // nine-slice region (rows from the top), or -1
};

}  // namespace detail

namespace {

using detail::DrawPiece;
using detail::DrawVisit;
using detail::PixelXForm;

constexpr float kPi = 3.14159265358979f;

// Splits the matrix into a turn and two signed scales. For a = -2, b = 0, c = 0, d = 2 the length
// is 2, the determinant -4 gives sy = -2, and the angle is 180 degrees; the half-turn rule then
// makes that angle 0 with sx = -2 and sy = 2, a plain horizontal mirror. Returns false when
// nothing can be drawn, and `out` may then be partly filled.
bool MakeXForm(const Affine& m, const SceneRenderer::View& view, PixelXForm& out) {
    float sx = std::hypot(m.a, m.b);
    // The negated comparison also rejects NaN, which a plain `sx <= 1e-6f` would let through.
    if (!(sx > 1e-6f) || !std::isfinite(sx)) return false;
    // Determinant over x-axis length is the extent of the y axis measured at right angles to the x
    // axis. That is what drops shear, and its sign carries the mirroring.
    float sy = m.Determinant() / sx;
    if (!(std::fabs(sy) > 1e-6f) || !std::isfinite(sy)) return false;
    float theta = std::atan2(m.b, m.a) * 180.0f / kPi;
    // A half turn is the same as mirroring both axes, which SDL draws without rotating.
    if (theta > 90.0f || theta < -90.0f) {
        theta += theta > 0 ? -180.0f : 180.0f;
        sx = -sx;
        sy = -sy;
    }
    // Trigonometric rounding leaves tiny angles on upright nodes. They must become exactly 0,
    // because the snapping, fill and plain-copy paths all test `angle == 0`.
    if (std::fabs(theta) < 1e-3f) theta = 0;
    out.px = (m.tx - view.center.x) * view.scale + view.width * 0.5f;
    // Canvas y points up and target y down, so the vertical offset is subtracted where the
    // horizontal one is added.
    out.py = view.height * 0.5f - (m.ty - view.center.y) * view.scale;
    if (!std::isfinite(out.px) || !std::isfinite(out.py)) return false;
    out.sx = sx * view.scale;
    out.sy = sy * view.scale;
    // The same flip of y turns a counter-clockwise canvas angle into the opposite sense, hence the
    // minus for SDL's clockwise degrees.
    out.angle = -theta;
    return true;
}

// The local rect on the target before rotation (left/top are the smaller edges).
SDL_FRect ToPixels(const Rect& r, const PixelXForm& xf) {
    float x0 = xf.px + xf.sx * r.x, x1 = xf.px + xf.sx * (r.x + r.w);
    // The upper local edge (y + h) lands on the smaller target y. A negative scale swaps the ends,
    // which the min and fabs below undo: with px = 100, sx = -2, x = 10 and w = 5 the ends are 80
    // and 70, giving left 70 and width 10.
    float y0 = xf.py - xf.sy * (r.y + r.h), y1 = xf.py - xf.sy * r.y;
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

// The target-space box of a quad turned about (px, py): x0, y0, x1, y1.
std::array<float, 4> TurnedExtent(const SDL_FRect& r, const PixelXForm& xf) {
    float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    if (xf.angle != 0) {
        float rad = xf.angle * kPi / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
        float xs[4] = {r.x, r.x + r.w, r.x, r.x + r.w}, ys[4] = {r.y, r.y, r.y + r.h, r.y + r.h};
        // Start from an inverted box so that the first turned corner replaces all four limits.
        x0 = y0 = 1e30f;
        x1 = y1 = -1e30f;
        for (int i = 0; i < 4; ++i) {
            float dx = xs[i] - xf.px, dy = ys[i] - xf.py;
            float qx = xf.px + dx * cs - dy * sn, qy = xf.py + dx * sn + dy * cs;
            x0 = std::min(x0, qx);
            x1 = std::max(x1, qx);
            y0 = std::min(y0, qy);
            y1 = std::max(y1, qy);
        }
    }
    return {x0, y0, x1, y1};
}

// Tests the enclosing box of the turned quad, so a rotated quad may count as on the target when
// only an empty corner of its box is. Touching an edge without overlap counts as off, and so does
// a NaN coordinate.
bool OnTarget(const Rect& local, const PixelXForm& xf, int width, int height) {
    auto [x0, y0, x1, y1] = TurnedExtent(ToPixels(local, xf), xf);
    return x1 > 0 && y1 > 0 && x0 < static_cast<float>(width) && y0 < static_cast<float>(height);
}

// Whole-pixel edges for axis-aligned quads: neighbours share edges (no seams) and a quad drawn at
// its texture's size stays a 1:1 copy, which is crisp and the software renderer's fast path.
void Snap(SDL_FRect& r, int exactW, int exactH) {
    // Edges are rounded, not sizes. A quad from 10.4 to 20.6 becomes 10 to 21, but with exactW =
    // 10 its width of 10.2 is close enough and it ends at 20, keeping the 1:1 copy. Passing 0
    // switches the exact size off for that axis.
    float x0 = std::round(r.x), y0 = std::round(r.y);
    float x1 = exactW > 0 && std::fabs(r.w - exactW) <= 0.5f ? x0 + exactW : std::round(r.x + r.w);
    float y1 = exactH > 0 && std::fabs(r.h - exactH) <= 0.5f ? y0 + exactH : std::round(r.y + r.h);
    r = {x0, y0, x1 - x0, y1 - y0};
}

// Rounds to nearest, so 0.5 gives 128. Negative values and NaN fail the comparison and give 0;
// values above 1 give 255.
uint8_t Byte(float v) {
    return v > 0 ? static_cast<uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f)) : 0;
}

// Anything not finite becomes 0, including positive infinity, so a broken alpha hides the drawing
// instead of making it opaque.
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// Up to the next eighth of an octave, so a tween from 0.8 to 1 passes through three sizes.
float StepUp(float v) {
    // 100 goes to about 107.6: log2 is 6.644, times 8 is 53.15, rounded up 54, and 2^(54/8) is
    // 107.6. The 1e-3 keeps a value that already sits on a step from being pushed to the next one
    // by rounding. Zero, negative and non-finite values pass through unchanged.
    if (!(v > 0) || !std::isfinite(v)) return v;
    return std::exp2(std::ceil(std::log2(v) * 8.0f - 1e-3f) / 8.0f);
}

// Keeps texture sizes within 1 to 16384 before the conversion to int, so neither a vanishing nor a
// huge scale can ask for an empty or overflowing size.
int PixelSize(float v) {
    if (!std::isfinite(v)) return 1;
    return static_cast<int>(std::lround(std::clamp(v, 1.0f, 16384.0f)));
}

// Returns the part of the rect that stays visible, anchored at the side named by the origin.
// `fill` is expected in 0..1; y points up, so Bottom keeps r.y and Top moves it.
Rect FillRect(const Rect& r, float fill, Image::FillOrigin origin) {
    switch (origin) {
        case Image::FillOrigin::Left:
            return {r.x, r.y, r.w * fill, r.h};
        case Image::FillOrigin::Right:
            return {r.x + r.w * (1 - fill), r.y, r.w * fill, r.h};
        case Image::FillOrigin::Bottom:
            return {r.x, r.y, r.w, r.h * fill};
        case Image::FillOrigin::Top:
            return {r.x, r.y + r.h * (1 - fill), r.w, r.h * fill};
    }
    return r;
}

// Cuts pieces to `keep`, moving their source edges by the same fraction as their quads.
void ClipPieces(std::vector<DrawPiece>& pieces, const Rect& keep) {
    std::vector<DrawPiece> out;
    for (auto& p : pieces) {
        float x0 = std::max(p.local.x, keep.x), x1 = std::min(p.local.x + p.local.w, keep.x + keep.w);
        float y0 = std::max(p.local.y, keep.y), y1 = std::min(p.local.y + p.local.h, keep.y + keep.h);
        // This must come before the divisions below: a piece of zero width or height cannot
        // overlap `keep` and leaves here.
        if (!(x1 > x0) || !(y1 > y0)) continue;
        float du = (p.u1 - p.u0) / p.local.w, dv = (p.v1 - p.v0) / p.local.h;
        // Texel rows are measured down from the top edge, so the new v0 comes from y1 and the new
        // v1 from y0. Horizontally, a piece 10 wide showing texels 0 to 20 and cut to its left 4
        // units ends at texel 8.
        float top = p.local.y + p.local.h;
        out.push_back({{x0, y0, x1 - x0, y1 - y0},
                       p.u0 + (x0 - p.local.x) * du,
                       p.v0 + (top - y1) * dv,
                       p.u0 + (x1 - p.local.x) * du,
                       p.v0 + (top - y0) * dv,
                       p.region});
    }
    pieces = std::move(out);
}

// Disjoint rects give a size of zero, never a negative one; WalkNode uses that to drop the whole
// subtree.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Depth first, each node before its children and children in list order, so later visits paint
// over earlier ones. `alpha` already includes this node's own groupAlpha.
template <class F>
void WalkNode(Node* n, const Affine& m, float alpha, F& visit, const Rect* clip = nullptr) {
    DrawVisit v{n, m, n->LocalRect(), alpha};
    v.clip = clip;
    for (auto& c : n->Components()) {
        if (!c->IsEnabled()) continue;
        const Component* raw = c.get();
        // Once a slot is taken its cast is no longer tried, so the first enabled component of each
        // kind is the one drawn and further ones of that kind are ignored.
        if (!v.image)
            if (auto p = dynamic_cast<const Image*>(raw)) {
                v.image = p;
                continue;
            }
        if (!v.particles)
            if (auto p = dynamic_cast<const Particles*>(raw)) {
                v.particles = p;
                continue;
            }
        if (!v.text)
            if (auto p = dynamic_cast<const Text*>(raw)) v.text = p;
    }
    // The visit comes before `clip` is replaced, so a clipping node cuts its children but not its
    // own drawing, which only an ancestor can cut.
    visit(v);
    // Lives in this call's frame because the children receive its address; it stays valid until
    // the last of them has been walked.
    Rect own;
    if (n->clipChildren) {
        own = n->CanvasRect();
        if (clip) own = Intersect(own, *clip);
        // Nothing below an empty clip can be seen, so the subtree is left out; no visit means no
        // ops for it.
        if (!(own.w > 0) || !(own.h > 0)) return;
        clip = &own;
    }
    for (auto& child : n->Children()) {
        if (!child->ActiveSelf()) continue;
        float a = alpha * child->groupAlpha;
        // Alpha only multiplies on the way down, so a zero hides the entire subtree. The negated
        // test also stops on NaN.
        if (!(a > 0)) continue;
        WalkNode(child.get(), m * child->LocalToParent(), a, visit, clip);
    }
}

template <class F>
void WalkRoots(const std::vector<Node*>& roots, F& visit) {
    for (Node* root : roots) {
        if (!root || !root->ActiveSelf() || root->IsDestroyed()) continue;
        float a = root->groupAlpha;
        // A root may itself sit inside a larger tree, so the fading of the ancestors that the walk
        // does not pass through is multiplied in here.
        for (Node* p = root->Parent(); p; p = p->Parent()) a *= p->groupAlpha;
        if (!(a > 0)) continue;
        WalkNode(root, root->LocalToCanvas(), a, visit);
    }
}

// Running 64-bit hash for spotting changes between frames. The result depends on the order of the
// Mix calls, so values that are to be compared must be mixed in the same sequence.
class Hasher {
  public:
    void Mix(uint64_t v) {
        h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
        h_ *= 0xFF51AFD7ED558CCDull;
    }
    void Mix(float f) {
        // -0 and 0 draw alike, and every NaN is the same NaN.
        uint32_t bits = std::isnan(f) ? 0x7FC00000u : std::bit_cast<uint32_t>(f == 0 ? 0.0f : f);
        Mix(static_cast<uint64_t>(bits));
    }
    void Mix(int v) { Mix(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void Mix(bool v) { Mix(static_cast<uint64_t>(v)); }
    void Mix(const std::string& s) { Mix(static_cast<uint64_t>(std::hash<std::string>()(s))); }
    void Mix(Color c) {
        Mix(c.r);
        Mix(c.g);
        Mix(c.b);
        Mix(c.a);
    }
    void Mix(Vec2 v) {
        Mix(v.x);
        Mix(v.y);
    }
    void Mix(const Rect& r) {
        Mix(r.x);
        Mix(r.y);
        Mix(r.w);
        Mix(r.h);
    }
    void Mix(const PixelXForm& x) {
        Mix(x.px);
        Mix(x.py);
        Mix(x.sx);
        Mix(x.sy);
        Mix(x.angle);
    }
    // Folds the high bits into the low ones, which the last multiplication mixes least.
    uint64_t Value() const { return h_ ^ (h_ >> 31); }

  private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

// What decides a component's textures; where and how they land is hashed from the draw calls.
uint64_t HashImage(const Image& image) {
    Hasher h;
    h.Mix(image.sprite);
    h.Mix(static_cast<int>(image.type));
    return h.Value();
}

uint64_t HashText(const Text& text) {
    Hasher h;
    h.Mix(text.text);
    h.Mix(text.font);
    h.Mix(text.fontSize);
    h.Mix(text.minFontSize);
    // Packs the options into one value: the alignments take bits 0-1 and 2-3 and the four flags
    // bits 4 to 7. An alignment value of 4 or more would run into its neighbour. ComputeSignature
    // uses the same packing.
    h.Mix(static_cast<int>(text.hAlign) | static_cast<int>(text.vAlign) << 2 | text.wrap << 4 |
          text.bold << 5 | text.bestFit << 6 | text.monospaceDigits << 7);
    h.Mix(text.lineSpacing);
    return h.Value();
}

// Whole target pixels that a quad turned about (px, py) may touch, with a pixel of margin for
// the rasterizers' rounding.
SDL_Rect TurnedBounds(const SDL_FRect& r, const PixelXForm& xf) {
    auto [x0, y0, x1, y1] = TurnedExtent(r, xf);
    // Conversion of a float outside the int range is undefined, so far-away edges are limited to
    // 2^24, up to which floats still hold every whole number. An ordinary span of 10.3 to 20.2
    // becomes 9 to 22, a width of 13.
    constexpr float kFar = 1 << 24;
    x0 = std::clamp(std::floor(x0) - 1, -kFar, kFar);
    y0 = std::clamp(std::floor(y0) - 1, -kFar, kFar);
    x1 = std::clamp(std::ceil(x1) + 1, -kFar, kFar);
    y1 = std::clamp(std::ceil(y1) + 1, -kFar, kFar);
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

SDL_Rect ExactBounds(const SDL_FRect& r) {
    // Snapped quads: SDL truncates to these same whole pixels.
    return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
            static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h))};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const SpriteCatalog& catalog, FontLibrary& fonts)
    : renderer_(renderer),
      catalog_(catalog),
      fonts_(fonts),
      textures_(renderer, catalog),
      texts_(renderer, fonts) {
    // Only the driver that names itself "software" gets its damage grown around stretched draws,
    // see ContainStretches. A null renderer ends the test before SDL is asked and leaves the flag
    // false.
    SDL_RendererInfo info{};
    containStretches_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                        std::string(info.name) == "software";
}

// Defined here, where OffscreenRenderer is a complete type, as deleting the object held by
// offscreen_ requires.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Render(const std::vector<Node*>& roots, const Canvas& canvas, Color clearColor) {
    RenderView(roots, View::Of(canvas), clearColor);
}

// Redraws everything without comparing, yet still goes through Finish, so a later RenderDamage can
// compare against this frame.
void SceneRenderer::RenderView(const std::vector<Node*>& roots, const View& view, Color clearColor) {
    Build(roots, view);
    damage_.assign(1, SDL_Rect{0, 0, view.width, view.height});
    Execute(damage_, clearColor);
    Finish(view, clearColor, true);
}

// Redraws only what changed and returns those rectangles. It relies on the target still holding
// the previous frame's pixels; when it may not, the caller must pass `full`. The reference points
// at a member that the next render overwrites.
const std::vector<SDL_Rect>& SceneRenderer::RenderDamage(const std::vector<Node*>& roots, const View& view,
                                                         Color clearColor, bool full) {
    // Build has to run before the test below: it may clear the caches, which resets haveLast_, and
    // it fills the items that Diff compares.
    Build(roots, view);
    bool whole = full || !haveLast_ || view.width != lastView_.width || view.height != lastView_.height ||
                 view.scale != lastView_.scale || !(view.center == lastView_.center) ||
                 !(clearColor == lastClear_);
    damage_.clear();
    if (whole) {
        damage_.push_back({0, 0, view.width, view.height});
    } else {
        Diff();
        CollectDamage();
        // Without partial_ the comparison still decides whether to draw at all, but any change
        // then redraws the whole target.
        if (!partial_ && !damage_.empty()) damage_.assign(1, SDL_Rect{0, 0, view.width, view.height});
        // CollectDamage may itself have settled on the full area, so `whole` is worked out again
        // for Finish to record.
        whole = damage_.size() == 1 && damage_[0].w == view.width && damage_[0].h == view.height;
    }
    // With no damage nothing is sent to the renderer. Finish still has to run so that the caches
    // and the frame counter advance.
    if (!damage_.empty()) Execute(damage_, clearColor);
    Finish(view, clearColor, whole);
    return damage_;
}

void SceneRenderer::Build(const std::vector<Node*>& roots, const View& view) {
    // Sprites were rasterized for the old scale; after a resize none of them is wanted any more.
    if (lastScale_ > 0 && view.scale != lastScale_) ClearCaches();
    lastScale_ = view.scale;
    view_ = view;
    stats_ = {};
    ops_.clear();
    // Ops refer to their corners by index into vertices_, so the two lists must be emptied
    // together.
    vertices_.clear();
    items_.clear();
    // A named variable because WalkRoots takes its visitor by non-const reference.
    auto draw = [this](const Visit& v) { Draw(v); };
    WalkRoots(roots, draw);
}

void SceneRenderer::Finish(const View& view, Color clearColor, bool full) {
    textures_.EndFrame();
    texts_.EndFrame();
    // Every 64 frames, forget sizes not asked for lately. At frame 64 an entry last used in frame
    // 61 goes and one from 62 stays, so no entry that Settle would still treat as moving is lost.
    if (frame_ % 64 == 0) std::erase_if(memo_, [this](auto& kv) { return kv.second.frame + 2 < frame_; });
    ++frame_;
    // This frame's items become the ones the next Diff compares with, and the old list's storage
    // is reused. Nothing may read items_ as the current frame after this.
    std::swap(items_, lastItems_);
    lastView_ = view;
    lastClear_ = clearColor;
    haveLast_ = true;
    lastFull_ = full;
}

// Every draw of a frame enters ops_ through here. Cutting the bounds to the clip keeps damage down
// to pixels that can really change, and an op with nothing left is dropped and neither hashed nor
// counted.
void SceneRenderer::PushOp(Op op) {
    if (clipped_) {
        // Cut to the clipping ancestor: the op touches no pixel outside it.
        op.clipped = true;
        op.clip = clipRect_;
        if (!SDL_IntersectRect(&op.bounds, &clipRect_, &op.bounds)) return;
    }
    if (op.bounds.w <= 0 || op.bounds.h <= 0) return;
    ops_.push_back(op);
    ++stats_.draws;
}

// Sums up the ops from `firstOp` to the end as one item. `paramHash` stands for the content of the
// textures, because the texture pointer itself is not mixed in.
void SceneRenderer::EndItem(uint64_t key, uint64_t paramHash, size_t firstOp) {
    // A component that drew nothing leaves no item. If it was visible before, Diff misses its key
    // and marks the old place.
    if (ops_.size() == firstOp) return;
    Hasher h;
    h.Mix(paramHash);
    SDL_Rect bounds = ops_[firstOp].bounds;
    for (size_t i = firstOp; i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        h.Mix(static_cast<int>(op.kind) | op.stretched << 3 | static_cast<int>(op.blend) << 4 |
              static_cast<int>(op.flip) << 12);
        h.Mix(static_cast<uint64_t>(op.color.r | op.color.g << 8 | op.color.b << 16 |
                                    static_cast<uint32_t>(op.color.a) << 24));
        h.Mix(op.src.x);
        h.Mix(op.src.y);
        h.Mix(op.src.w);
        h.Mix(op.src.h);
        h.Mix(op.dst.x);
        h.Mix(op.dst.y);
        h.Mix(op.dst.w);
        h.Mix(op.dst.h);
        h.Mix(op.angle);
        h.Mix(op.center.x);
        h.Mix(op.center.y);
        // A moving clip changes what is seen even when source and destination stay the same, so it
        // is part of the hash.
        if (op.clipped) {
            h.Mix(op.clip.x);
            h.Mix(op.clip.y);
            h.Mix(op.clip.w);
            h.Mix(op.clip.h);
        }
        // A turned fill keeps its shape in vertices_ and does not set `dst`, so its four corners
        // have to be hashed for a movement to be noticed.
        if (op.kind == Op::Kind::Geometry)
            for (int k = 0; k < 4; ++k) {
                h.Mix(vertices_[op.vertex + k].position.x);
                h.Mix(vertices_[op.vertex + k].position.y);
            }
        SDL_UnionRect(&bounds, &op.bounds, &bounds);
    }
    items_.push_back({key, h.Value(), bounds});
}

void SceneRenderer::MarkDamage(const SDL_Rect& r) {
    int x0 = std::max(0, r.x) / kTile, y0 = std::max(0, r.y) / kTile;
    // The last covered pixel is r.x + r.w - 1, so a rect starting at 0 and exactly one tile wide
    // marks one tile, not two.
    int x1 = std::min(tilesX_ - 1, (r.x + r.w - 1) / kTile),
        y1 = std::min(tilesY_ - 1, (r.y + r.h - 1) / kTile);
    // Needed besides the clamping above: integer division rounds towards zero, so a rect ending
    // just left of or above the target would otherwise mark the first tile. Rects beyond the far
    // edges give an empty loop instead.
    if (r.w <= 0 || r.h <= 0 || r.x + r.w <= 0 || r.y + r.h <= 0) return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) tiles_[static_cast<size_t>(y) * tilesX_ + x] = 1;
}

// Marks the tiles whose pixels may differ from the last frame: items that appeared, vanished,
// changed, or changed places in the stacking order.
void SceneRenderer::Diff() {
    tilesX_ = (view_.width + kTile - 1) / kTile;
    tilesY_ = (view_.height + kTile - 1) / kTile;
    tiles_.assign(static_cast<size_t>(tilesX_) * tilesY_, 0);
    std::unordered_map<uint64_t, uint32_t> old;
    old.reserve(lastItems_.size());
    // With duplicate keys emplace keeps the first index; the others are never marked as seen and
    // count as vanished below.
    for (uint32_t i = 0; i < lastItems_.size(); ++i) old.emplace(lastItems_[i].key, i);
    std::vector<uint8_t> seen(lastItems_.size(), 0);
    // Old positions of the unchanged items, in this frame's order.
    std::vector<uint32_t> order, orderItem;
    for (uint32_t j = 0; j < items_.size(); ++j) {
        const Item& item = items_[j];
        auto it = old.find(item.key);
        // A second item with the same key in this frame has no old partner left and is treated as
        // new.
        if (it == old.end() || seen[it->second]) {
            MarkDamage(item.bounds);
            continue;
        }
        seen[it->second] = 1;
        const Item& before = lastItems_[it->second];
        // Both places need redrawing: the old one to uncover what was behind it, the new one to
        // show it.
        if (before.hash != item.hash) {
            MarkDamage(before.bounds);
            MarkDamage(item.bounds);
            continue;
        }
        order.push_back(it->second);
        orderItem.push_back(j);
    }
    for (uint32_t i = 0; i < lastItems_.size(); ++i)
        if (!seen[i]) MarkDamage(lastItems_[i].bounds);
    // Unchanged items keep their stacking only along the longest run that stays in order; the rest
    // moved past something and are redrawn where they are.
    std::vector<uint32_t> tails, tailAt, prev(order.size(), UINT32_MAX);
    // Finds the longest increasing run of old positions. tails[n] is the smallest position that
    // ends a run of n + 1 entries, and tailAt tells which entry that is. If A B C D becomes A C D
    // B, `order` is 0 2 3 1: A, C and D form the run and only B is marked.
    for (uint32_t k = 0; k < order.size(); ++k) {
        auto pos = std::lower_bound(tails.begin(), tails.end(), order[k]) - tails.begin();
        if (pos > 0) prev[k] = tailAt[pos - 1];
        if (static_cast<size_t>(pos) == tails.size()) {
            tails.push_back(order[k]);
            tailAt.push_back(k);
        } else {
            tails[pos] = order[k];
            tailAt[pos] = k;
        }
    }
    std::vector<uint8_t> keep(order.size(), 0);
    // `tails` may mix entries of different runs, so the run itself is recovered backwards through
    // `prev`. UINT32_MAX ends the chain and also covers an empty list.
    for (uint32_t k = tailAt.empty() ? UINT32_MAX : tailAt.back(); k != UINT32_MAX; k = prev[k]) keep[k] = 1;
    for (uint32_t k = 0; k < order.size(); ++k)
        if (!keep[k]) MarkDamage(items_[orderItem[k]].bounds);
}

// Turns marked tiles into rectangles. As each marked tile goes into exactly one of them, they do
// not overlap at first.
void SceneRenderer::CollectDamage() {
    damage_.clear();
    size_t marked = std::count(tiles_.begin(), tiles_.end(), uint8_t{1});
    if (marked == 0) return;
    // Mostly damaged: one pass over everything is cheaper than many clipped ones.
    if (marked * 10 >= tiles_.size() * 7) {
        damage_.push_back({0, 0, view_.width, view_.height});
        return;
    }
    // Runs of damaged tiles per row; a run below one of the same extent grows that rectangle.
    struct Run {
        int x0, x1;
        size_t rect;
    };
    // Runs refer to their rectangle by index because damage_ grows while they are in use and may
    // move its elements. A run over tiles 2 to 4 in three successive rows ends up as one rectangle
    // three tiles high.
    std::vector<Run> above, here;
    for (int y = 0; y < tilesY_; ++y) {
        here.clear();
        for (int x = 0; x < tilesX_;) {
            if (!tiles_[static_cast<size_t>(y) * tilesX_ + x]) {
                ++x;
                continue;
            }
            int x0 = x;
            while (x < tilesX_ && tiles_[static_cast<size_t>(y) * tilesX_ + x]) ++x;
            auto match = std::find_if(above.begin(), above.end(),
                                      [&](const Run& r) { return r.x0 == x0 && r.x1 == x; });
            if (match != above.end()) {
                damage_[match->rect].h += kTile;
                here.push_back({x0, x, match->rect});
            } else {
                damage_.push_back({x0 * kTile, y * kTile, (x - x0) * kTile, kTile});
                here.push_back({x0, x, damage_.size() - 1});
            }
        }
        // Only the row directly above may be extended; a run with a gap of one row starts a new
        // rectangle.
        std::swap(above, here);
    }
    SDL_Rect all{0, 0, view_.width, view_.height};
    // Tiles in the last column and row can stick out of the view when its size is not a multiple
    // of kTile.
    for (auto& r : damage_) SDL_IntersectRect(&r, &all, &r);
    if (containStretches_) ContainStretches();
}

// Grows the damage until each stretched op that touches a rectangle lies in it completely, as far
// as it is on the target. Damage of 0,0,64,64 with a stretched op at 50,50 of size 30 x 30 becomes
// 0,0,80,80. A grown rectangle can reach further stretched ops, hence the repetition; it ends
// because rectangles only grow or merge and stay inside the view.
void SceneRenderer::ContainStretches() {
    SDL_Rect all{0, 0, view_.width, view_.height};
    for (bool changed = true; changed;) {
        changed = false;
        for (const Op& op : ops_) {
            if (!op.stretched) continue;
            SDL_Rect b;
            if (!SDL_IntersectRect(&op.bounds, &all, &b)) continue;
            for (SDL_Rect& r : damage_) {
                SDL_Rect both;
                // An overlap as large as the op itself means that it is already contained.
                if (!SDL_IntersectRect(&b, &r, &both) || (both.w == b.w && both.h == b.h)) continue;
                SDL_UnionRect(&r, &b, &r);
                changed = true;
            }
        }
        // Grown rectangles that now overlap become one, so no stretch is split between two.
        for (size_t i = 0; i < damage_.size(); ++i)
            for (size_t j = i + 1; j < damage_.size();) {
                if (SDL_HasIntersection(&damage_[i], &damage_[j])) {
                    SDL_UnionRect(&damage_[i], &damage_[j], &damage_[i]);
                    // `j` stays put here, since the next rectangle has moved into its place.
                    damage_.erase(damage_.begin() + static_cast<long>(j));
                    changed = true;
                } else {
                    ++j;
                }
            }
    }
    // Growing can undo the saving, so the 70 % rule of CollectDamage is applied again, now to
    // pixels instead of tiles.
    long area = 0;
    for (auto& r : damage_) area += static_cast<long>(r.w) * r.h;
    if (area * 10 >= static_cast<long>(view_.width) * view_.height * 7) damage_.assign(1, all);
}

void SceneRenderer::Issue(const Op& op) {
    switch (op.kind) {
        case Op::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer_, op.blend);
            SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderFillRectF(renderer_, &op.dst);
            break;
        case Op::Kind::Geometry: {
            // Two triangles that share the diagonal from corner 0 to corner 2. This needs the
            // corners in order around the quad, as DrawSolid stores them.
            static const int kIndices[6] = {0, 1, 2, 2, 3, 0};
            SDL_RenderGeometry(renderer_, nullptr, &vertices_[op.vertex], 4, kIndices, 6);
            break;
        }
        case Op::Kind::Copy:
        case Op::Kind::CopyEx:
            // Colour and alpha modulation stay set on a texture, and several ops may share one, so
            // they are set again for each copy.
            SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
            SDL_SetTextureAlphaMod(op.texture, op.color.a);
            if (op.kind == Op::Kind::Copy)
                SDL_RenderCopyF(renderer_, op.texture, &op.src, &op.dst);
            else
                SDL_RenderCopyExF(renderer_, op.texture, &op.src, &op.dst, op.angle, &op.center, op.flip);
            break;
    }
}

// Replays the op list once per rectangle, clearing it first. Ops keep their order, so each
// rectangle ends up with the same stacking as a full redraw.
void SceneRenderer::Execute(const std::vector<SDL_Rect>& rects, Color clearColor) {
    for (const SDL_Rect& area : rects) {
        SDL_RenderSetClipRect(renderer_, &area);
        // Without blending the clear colour replaces the old pixels, alpha included; a translucent
        // clear would otherwise let the last frame show through.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Byte(clearColor.r), Byte(clearColor.g), Byte(clearColor.b),
                               Byte(clearColor.a));
        SDL_RenderFillRect(renderer_, &area);
        // Remembers the clip rect that is set, to skip repeated calls. It must follow every
        // SDL_RenderSetClipRect in this loop.
        SDL_Rect now = area;
        for (const Op& op : ops_) {
            if (!SDL_HasIntersection(&op.bounds, &area)) continue;
            SDL_Rect want = area;
            // The result is not empty: PushOp has cut op.bounds to op.clip, and those bounds were
            // just found to overlap `area`.
            if (op.clipped) SDL_IntersectRect(&op.clip, &area, &want);
            if (!SDL_RectEquals(&want, &now)) {
                SDL_RenderSetClipRect(renderer_, &want);
                now = want;
            }
            Issue(op);
        }
    }
    // Leaves the renderer without a clip, so later drawing by others is not cut to the last
    // rectangle.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneRenderer::ClearCaches() {
    textures_.Clear();
    texts_.Clear();
    memo_.clear();
    // Makes the next RenderDamage repaint everything, whatever the item hashes say.
    haveLast_ = false;
}

// After these events SDL no longer guarantees the contents of render targets or textures. Returns
// true when the caches were dropped.
bool SceneRenderer::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_RENDER_TARGETS_RESET && event.type != SDL_RENDER_DEVICE_RESET) return false;
    ClearCaches();
    return true;
}

bool SceneRenderer::SaveScreenshot(const std::vector<Node*>& roots, const Canvas& canvas, Color clearColor,
                                   const std::string& pngPath) {
    // Created on first use and kept; Capture shares the same instance.
    if (!offscreen_) offscreen_ = std::make_unique<OffscreenRenderer>(catalog_, fonts_);
    return offscreen_->SaveScreenshot(roots, canvas, clearColor, pngPath);
}

bool SceneRenderer::Capture(const std::vector<Node*>& roots, const Canvas& canvas, Color clearColor,
                            PixelImage& out) {
    if (!offscreen_) offscreen_ = std::make_unique<OffscreenRenderer>(catalog_, fonts_);
    return offscreen_->RenderToImage(roots, canvas, clearColor, out);
}

// Picks the size to rasterize at: exact for a size at rest, rounded up in steps while it changes
// from frame to frame. Going from 100 to 103 gives about 107.6 in the frame of the change and 103
// in the next one if the size then holds.
Vec2 SceneRenderer::Settle(const void* key, Vec2 desired) {
    auto [it, fresh] = memo_.try_emplace(key);
    Memo& m = it->second;
    // A repeated request within one frame must get the same answer. Without this the value would
    // look unchanged and the stepped size would be replaced by the exact one.
    if (!fresh && m.frame == frame_ && m.value == desired) return m.chosen;
    // Only a value also seen in the previous frame can be moving; after a longer gap the new size
    // is taken exactly.
    bool moving = !fresh && m.frame + 1 >= frame_ && !(m.value == desired);
    Vec2 chosen = moving ? Vec2{StepUp(desired.x), StepUp(desired.y)} : desired;
    m = {desired, chosen, frame_};
    return chosen;
}

void SceneRenderer::SetClip(const Rect* clip) {
    clipped_ = clip != nullptr;
    if (!clip) return;
    float x0 = (clip->x - view_.center.x) * view_.scale + view_.width * 0.5f;
    // The upper edge of the clip, y + h in canvas units, becomes the top row on the target.
    // clipRect_ is meaningful only while clipped_ is set.
    float y0 = view_.height * 0.5f - (clip->y + clip->h - view_.center.y) * view_.scale;
    clipRect_ = {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                 static_cast<int>(std::lround(clip->w * view_.scale)),
                 static_cast<int>(std::lround(clip->h * view_.scale))};
}

// Within a node the image lies at the back, particles over it and text in front. Each part notes
// where its ops begin so that EndItem can gather just those.
void SceneRenderer::Draw(const Visit& v) {
    SetClip(v.clip);
    ++stats_.nodes;
    // The address identifies a component across frames, which lets Diff recognise it after a
    // reorder. Kinds must stay below 4 to remain apart from the shifted address.
    auto key = [](const void* p, uint64_t kind) {
        return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)) * 4 + kind;
    };
    if (v.image) {
        size_t first = ops_.size();
        DrawImage(v, *v.image);
        EndItem(key(v.image, 1), HashImage(*v.image), first);
    }
    if (v.particles && v.particles->IsPlaying()) {
        size_t first = ops_.size();
        DrawParticles(v, *v.particles);
        EndItem(key(v.particles, 2), std::hash<std::string>()(v.particles->sprite), first);
    }
    if (v.text) {
        size_t first = ops_.size();
        DrawText(v, *v.text);
        EndItem(key(v.text, 3), HashText(*v.text), first);
    }
}

void SceneRenderer::DrawPieces(SDL_Texture* texture, std::span<const Piece> pieces, const XForm& xf,
                               Color color, bool exact, const TextureCache::Entry* entry) {
    SDL_RendererFlip flip = xf.Flip();
    for (auto& p : pieces) {
        // Both edges are rounded, not the width, so neighbouring pieces that share a texel edge
        // still share it afterwards.
        int u0 = static_cast<int>(std::lround(p.u0)), v0 = static_cast<int>(std::lround(p.v0));
        SDL_Rect src{u0, v0, static_cast<int>(std::lround(p.u1)) - u0,
                     static_cast<int>(std::lround(p.v1)) - v0};
        if (src.w <= 0 || src.h <= 0) continue;
        SDL_FRect dst = ToPixels(p.local, xf);
        // Only upright quads are snapped; moving the edges of a turned one would distort it about
        // its pivot.
        if (xf.angle == 0) Snap(dst, exact ? src.w : 0, exact ? src.h : 0);
        if (!(dst.w > 0) || !(dst.h > 0)) continue;
        Op op;
        op.texture = texture;
        op.color = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
        op.src = src;
        op.dst = dst;
        if (entry && p.region >= 0 && (entry->plainRegions >> p.region & 1) && xf.angle == 0) {
            // A one-colour region of a nine-slice is a fill, not a stretched copy.
            uint32_t c = entry->regionColour[p.region];
            // Product of two bytes on the 0..255 scale, rounded to nearest: 128 times 128 gives
            // 64, and 255 leaves the other factor as it is.
            auto mul = [](uint32_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
            op.kind = Op::Kind::Fill;
            op.texture = nullptr;
            op.color = {mul(c & 0xFF, op.color.r), mul(c >> 8 & 0xFF, op.color.g),
                        mul(c >> 16 & 0xFF, op.color.b), mul(c >> 24, op.color.a)};
            op.blend = op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            op.bounds = ExactBounds(dst);
            if (op.color.a > 0) PushOp(op);
            continue;
        }
        if (xf.angle == 0 && flip == SDL_FLIP_NONE) {
            op.kind = Op::Kind::Copy;
            op.stretched = dst.w != static_cast<float>(src.w) || dst.h != static_cast<float>(src.h);
            op.bounds = ExactBounds(dst);
        } else {
            op.kind = Op::Kind::CopyEx;
            op.stretched = true;
            op.angle = xf.angle;
            // SDL wants the pivot relative to the destination's top-left corner: a pivot at 100
            // with dst.x = 80 gives 20.
            op.center = {xf.px - dst.x, xf.py - dst.y};
            op.flip = flip;
            op.bounds = TurnedBounds(dst, xf);
        }
        PushOp(op);
    }
}

void SceneRenderer::DrawSolid(const Rect& local, const XForm& xf, const Image& image, Color color) {
    Rect r = FillRect(local, Clamp01(image.fillAmount), image.fillOrigin);
    SDL_FRect dst = ToPixels(r, xf);
    Op op;
    op.color = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    // Opaque fills need no blending, which the software renderer turns into a plain memory fill.
    op.blend = op.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (xf.angle == 0) {
        Snap(dst, 0, 0);
        if (dst.w <= 0 || dst.h <= 0) return;
        op.kind = Op::Kind::Fill;
        op.dst = dst;
        op.bounds = ExactBounds(dst);
    } else {
        float rad = xf.angle * kPi / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
        float xs[4] = {dst.x, dst.x + dst.w, dst.x + dst.w, dst.x},
              ys[4] = {dst.y, dst.y, dst.y + dst.h, dst.y + dst.h};
        // SDL's rect fill cannot be turned, so the corners are rotated here and drawn as two
        // triangles.
        op.kind = Op::Kind::Geometry;
        op.stretched = true;
        // An index and not a pointer, since vertices_ may move its elements as more are added.
        op.vertex = static_cast<int>(vertices_.size());
        for (int i = 0; i < 4; ++i) {
            float dx = xs[i] - xf.px, dy = ys[i] - xf.py;
            vertices_.push_back({{xf.px + dx * cs - dy * sn, xf.py + dx * sn + dy * cs}, op.color, {0, 0}});
        }
        op.bounds = TurnedBounds(dst, xf);
    }
    PushOp(op);
}

void SceneRenderer::DrawImage(const Visit& v, const Image& image) {
    Color color = image.color;
    color.a = Clamp01(color.a * v.alpha);
    const Rect& r = v.rect;
    // Below half a step of 255 the alpha would round to 0, so there is nothing to draw.
    if (color.a * 255.0f < 0.5f || !(r.w > 0) || !(r.h > 0)) return;
    float fill = std::isnan(image.fillAmount) ? 1.0f : std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (!(fill > 0)) return;
    XForm xf;
    if (!MakeXForm(v.m, view_, xf)) return;
    // Culling comes before any texture request, so images outside the view cost no rasterizing.
    if (!OnTarget(r, xf, view_.width, view_.height)) {
        ++stats_.culled;
        return;
    }
    if (image.sprite.empty()) return DrawSolid(r, xf, image, color);
    const SpriteDef* def = textures_.Find(image.sprite);
    if (!def || !(def->width > 0) || !(def->height > 0)) {
        textures_.WarnMissing(image.sprite);
        ++stats_.missing;
        return;
    }
    if (auto plain = textures_.PlainColour(image.sprite)) {
        // A plain colour is a fill: no texture of the rect's size, nothing to blend when opaque.
        Rect area = r;
        if (image.type == Image::Type::Simple && image.preserveAspect) {
            // Fits the whole sprite inside the rect and centres it: 200 x 100 in a 100 x 100 rect
            // gives s = 0.5, a 100 x 50 area with 25 units free above and below.
            float s = std::min(r.w / def->width, r.h / def->height);
            area = {r.x + (r.w - def->width * s) / 2, r.y + (r.h - def->height * s) / 2, def->width * s,
                    def->height * s};
        }
        return DrawSolid(area, xf, image,
                         {color.r * plain->r, color.g * plain->g, color.b * plain->b, color.a * plain->a});
    }
    float kx = std::fabs(xf.sx), ky = std::fabs(xf.sy);  // pixels per local unit
    Image::Type type = image.type;
    if (type == Image::Type::Sliced && !def->Sliced()) type = Image::Type::Simple;
    // Size of one tile in local units; a tileScale of 2 turns a 64-unit sprite into 32-unit tiles.
    // Zero, negative and NaN scales count as 1.
    float tw = def->width / (image.tileScale > 0 ? image.tileScale : 1.0f);
    float th = def->height / (image.tileScale > 0 ? image.tileScale : 1.0f);
    // Past this many tiles the sprite is stretched instead, so a tiny tile cannot stall a frame.
    constexpr float kMaxTiles = 4096;
    if (type == Image::Type::Tiled && std::ceil(r.w / tw) * std::ceil(r.h / th) > kMaxTiles)
        type = Image::Type::Simple;

    std::vector<Piece> pieces;
    Rect bounds = r;
    const TextureCache::Entry* tex = nullptr;
    if (type == Image::Type::Simple) {
        if (image.preserveAspect) {
            float s = std::min(r.w / def->width, r.h / def->height);
            bounds = {r.x + (r.w - def->width * s) / 2, r.y + (r.h - def->height * s) / 2, def->width * s,
                      def->height * s};
        }
        // The texture is requested at the size it will cover on the target, so at rest it can be
        // copied 1:1.
        Vec2 px = Settle(&image, {bounds.w * kx, bounds.h * ky});
        tex = textures_.Get(image.sprite, PixelSize(px.x), PixelSize(px.y));
        if (tex)
            pieces.push_back({bounds, 0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)});
    } else if (type == Image::Type::Sliced) {
        // Rasterized at the sprite's own size times the scale, not at the rect's size, so borders
        // keep their proportions and only the middle parts are stretched.
        Vec2 px = Settle(&image, {def->width * kx, def->height * ky});
        tex = textures_.Get(image.sprite, PixelSize(px.x), PixelSize(px.y));
        if (tex) {
            float W = static_cast<float>(tex->width), H = static_cast<float>(tex->height);
            float bl = def->borderL, br = def->borderR, bb = def->borderB, bt = def->borderT;
            // Borders never stretch; when the rect is smaller than both together they shrink alike.
            if (bl + br > r.w) {
                // Borders of 30 and 10 in a rect 20 wide get f = 0.5 and become 15 and 5. The
                // middle column then has no width and is skipped below.
                float f = r.w / (bl + br);
                bl *= f;
                br *= f;
            }
            if (bb + bt > r.h) {
                float f = r.h / (bb + bt);
                bb *= f;
                bt *= f;
            }
            float xs[4] = {r.x, r.x + bl, r.x + r.w - br, r.x + r.w};
            float ys[4] = {r.y, r.y + bb, r.y + r.h - bt, r.y + r.h};
            float us[4], rows[4];
            TextureCache::SliceEdges(*def, W, H, us, rows);
            float vs[4] = {rows[3], rows[2], rows[1], rows[0]};  // matching ys, rows top down
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    // `j` counts rows from the bottom while regions count from the top, so the
                    // bottom-left piece is region 6 and the top-right one region 2.
                    Rect local{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                    if (local.w > 0 && local.h > 0 && us[i + 1] > us[i] && vs[j] > vs[j + 1])
                        pieces.push_back({local, us[i], vs[j + 1], us[i + 1], vs[j], (2 - j) * 3 + i});
                }
        }
    } else {
        Vec2 px = Settle(&image, {tw * kx, th * ky});
        tex = textures_.Get(image.sprite, PixelSize(px.x), PixelSize(px.y));
        if (tex) {
            float W = static_cast<float>(tex->width), H = static_cast<float>(tex->height);
            // Tiles start at the bottom-left corner; the last column and row are cut.
            int columns = static_cast<int>(std::ceil(r.w / tw - 1e-4f));
            // The small slack, the same as for columns, keeps a ratio such as 3.00001 from adding
            // a sliver of a fourth row.
            int rows = static_cast<int>(std::ceil(r.h / th - 1e-4f));
            for (int j = 0; j < rows; ++j) {
                float y = r.y + th * static_cast<float>(j), h = std::min(th, r.y + r.h - y);
                for (int i = 0; i < columns; ++i) {
                    float x = r.x + tw * static_cast<float>(i), w = std::min(tw, r.x + r.w - x);
                    // A cut tile keeps its lower left part. With H = 64, th = 32 and h = 8 the
                    // piece shows rows 48 to 64, the bottom quarter of the texture.
                    if (w > 0 && h > 0)
                        pieces.push_back({{x, y, w, h}, 0, H * (1 - h / th), W * (w / tw), H});
                }
            }
        }
    }
    if (!tex) {
        ++stats_.missing;
        return;
    }
    // The fill is measured on the area actually covered, which is smaller than the node's rect
    // when the aspect ratio is preserved.
    if (fill < 1) ClipPieces(pieces, FillRect(bounds, fill, image.fillOrigin));
    // Only a Simple image may hold on to its texture's size. Forcing slices or tiles to theirs
    // could open gaps or overlaps between neighbours.
    DrawPieces(tex->texture, pieces, xf, color, type == Image::Type::Simple, tex);
}

void SceneRenderer::DrawParticles(const Visit& v, const Particles& particles) {
    const SpriteDef* def = textures_.Find(particles.sprite);
    if (!def || !(def->width > 0) || !(def->height > 0)) {
        textures_.WarnMissing(particles.sprite);
        ++stats_.missing;
        return;
    }
    // A particle's size is its width; the height follows from the sprite's proportions.
    float aspect = def->height / def->width;
    for (auto& p : particles.Live()) {
        // Each particle fades out and shrinks to 40 % over its life.
        float t = p.life > 0 ? Clamp01(p.age / p.life) : 1.0f;
        Color color = particles.startColor;
        color.a = Clamp01(color.a * v.alpha * (1 - t));
        float size = p.size * (1 - 0.6f * t);
        if (color.a * 255.0f < 0.5f || !(size > 0)) continue;
        XForm xf;
        // Each particle gets its own transform and is culled on its own, since it may drift far
        // from the node that owns it.
        if (!MakeXForm(v.m * Affine::TRS(p.position, p.angle, {1, 1}), view_, xf)) continue;
        Rect local{-size / 2, -size * aspect / 2, size, size * aspect};
        if (!OnTarget(local, xf, view_.width, view_.height)) {
            ++stats_.culled;
            continue;
        }
        // Half-octave texture sizes: particles shrink every frame and must not rasterize every frame.
        float side = std::exp2(std::ceil(std::log2(std::max(4.0f, size * std::fabs(xf.sx))) * 2.0f) / 2.0f);
        // The side is at least 4 pixels. Widths of 30 and 24 both use a texture 32 wide: log2 of
        // 24 is 4.585, doubled 9.17, rounded up 10, and 2^5 is 32.
        const TextureCache::Entry* tex =
            textures_.Get(particles.sprite, PixelSize(side), PixelSize(side * aspect));
        if (!tex) continue;
        Piece piece{local, 0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)};
        DrawPieces(tex->texture, {&piece, 1}, xf, color, false);
    }
}

void SceneRenderer::DrawText(const Visit& v, const Text& text) {
    if (text.text.empty()) return;
    Color color = text.color, shadow = text.shadowColor;
    color.a = Clamp01(color.a * v.alpha);
    shadow.a = Clamp01(shadow.a * v.alpha);
    bool drawMain = color.a * 255.0f >= 0.5f, drawShadow = shadow.a * 255.0f >= 0.5f;
    if (!drawMain && !drawShadow) return;
    XForm xf;
    if (!MakeXForm(v.m, view_, xf)) return;
    // Text has one rasterizing scale, so the larger axis decides. Settle sees the scale without
    // the view's part: at a view scale of 2 and a node scale of 1.5 it gets 1.5, and pixelsPerUnit
    // is 3 once at rest.
    float scale = std::max(std::fabs(xf.sx), std::fabs(xf.sy)) / view_.scale;
    float pixelsPerUnit = view_.scale * Settle(&text, {scale, scale}).x;
    const Rect& r = v.rect;
    const PreparedText* prepared =
        texts_.Prepare(text, {r.w * pixelsPerUnit, r.h * pixelsPerUnit}, pixelsPerUnit);
    if (!prepared) return;
    // The layout was made in pixels; its size goes back to local units to be aligned within the
    // node's rect.
    float bw = prepared->width / pixelsPerUnit, bh = prepared->height / pixelsPerUnit;
    float bx = text.hAlign == HAlign::Left     ? r.x
               : text.hAlign == HAlign::Center ? r.x + (r.w - bw) / 2
                                               : r.x + r.w - bw;
    // y points up, so Top is the high end: in a rect 100 high a block of 20 starts 80 above r.y
    // for Top and 40 above it for Middle.
    float by = text.vAlign == VAlign::Top      ? r.y + r.h - bh
               : text.vAlign == VAlign::Middle ? r.y + (r.h - bh) / 2
                                               : r.y;
    // The shadow is pushed first so that the text covers it.
    if (drawShadow)
        DrawTextBlock(*prepared, {bx + text.shadowOffset.x, by + text.shadowOffset.y, bw, bh}, xf,
                      pixelsPerUnit, shadow);
    if (drawMain) DrawTextBlock(*prepared, {bx, by, bw, bh}, xf, pixelsPerUnit, color);
}

void SceneRenderer::DrawTextBlock(const PreparedText& prepared, const Rect& block, const XForm& xf,
                                  float pixelsPerUnit, Color color) {
    if (!OnTarget(block, xf, view_.width, view_.height)) {
        ++stats_.culled;
        return;
    }
    // True for upright, unmirrored text whose scale matches its rasterizing within 0.1 %. While
    // Settle steps the size during a zoom this usually fails, and the glyphs are scaled instead.
    bool oneToOne = xf.angle == 0 && xf.sx > 0 && xf.sy > 0 && std::fabs(xf.sx / pixelsPerUnit - 1) < 1e-3f &&
                    std::fabs(xf.sy / pixelsPerUnit - 1) < 1e-3f;
    if (oneToOne) {
        // Glyphs land on whole pixels, exactly as rasterized.
        SDL_FRect b = ToPixels(block, xf);
        // The origin is rounded once for the block; rounding each glyph's final position
        // separately could make the spacing uneven.
        float ox = std::round(b.x), oy = std::round(b.y);
        for (auto& g : prepared.glyphs) {
            Op op;
            op.kind = Op::Kind::Copy;
            op.texture = prepared.texture;
            op.color = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
            op.src = g.src;
            op.dst = {ox + g.dst.x, oy + g.dst.y, static_cast<float>(g.dst.w), static_cast<float>(g.dst.h)};
            op.stretched = g.src.w != g.dst.w || g.src.h != g.dst.h;
            op.bounds = ExactBounds(op.dst);
            PushOp(op);
        }
        return;
    }
    std::vector<Piece> pieces;
    pieces.reserve(prepared.glyphs.size());
    // Glyph positions count pixels down from the block's top, pieces count units up. At 2 pixels
    // per unit and a top of 50, a glyph at row 4 with height 10 gets y = 50 - 14 / 2 = 43 and
    // height 5.
    float top = block.y + block.h;
    for (auto& g : prepared.glyphs)
        pieces.push_back({{block.x + g.dst.x / pixelsPerUnit, top - (g.dst.y + g.dst.h) / pixelsPerUnit,
                           g.dst.w / pixelsPerUnit, g.dst.h / pixelsPerUnit},
                          static_cast<float>(g.src.x),
                          static_cast<float>(g.src.y),
                          static_cast<float>(g.src.x + g.src.w),
                          static_cast<float>(g.src.y + g.src.h)});
    DrawPieces(prepared.texture, pieces, xf, color, false);
}

uint64_t SceneRenderer::ComputeSignature(const std::vector<Node*>& roots, const Canvas& canvas) const {
    return ComputeSignature(roots, View::Of(canvas));
}

// Hashes the inputs of a frame, not its ops, and touches no cache or texture. A new field that
// affects the picture has to be mixed in here too, or a change to it goes unnoticed. The clear
// colour is not included.
uint64_t SceneRenderer::ComputeSignature(const std::vector<Node*>& roots, const View& view) const {
    Hasher h;
    h.Mix(view.scale);
    h.Mix(view.width);
    h.Mix(view.height);
    h.Mix(view.center);
    auto visit = [&h, &view](const Visit& v) {
        XForm xf;
        if (!MakeXForm(v.m, view, xf)) return;
        if (v.clip) h.Mix(*v.clip);
        // An image outside the view is left out, so its movement there does not alter the
        // signature.
        if (const Image* image = v.image; image && OnTarget(v.rect, xf, view.width, view.height)) {
            // The numbers 1, 2 and 3 mark the component kind, so that equal values from different
            // kinds do not hash alike.
            h.Mix(uint64_t{1});
            h.Mix(image->sprite);
            h.Mix(static_cast<int>(image->type));
            h.Mix(image->preserveAspect);
            h.Mix(image->fillAmount);
            h.Mix(static_cast<int>(image->fillOrigin));
            h.Mix(image->tileScale);
            // The alpha is mixed in after group fading, so a fade on an ancestor changes the
            // signature too.
            h.Mix(image->color.WithAlpha(image->color.a * v.alpha));
            h.Mix(v.rect);
            h.Mix(xf);
        }
        if (const Particles* particles = v.particles; particles && particles->IsPlaying()) {
            h.Mix(uint64_t{2});
            h.Mix(particles->sprite);
            h.Mix(particles->startColor.WithAlpha(particles->startColor.a * v.alpha));
            h.Mix(xf);
            for (auto& p : particles->Live()) {
                h.Mix(p.position);
                h.Mix(p.size);
                h.Mix(p.angle);
                h.Mix(p.age);
                h.Mix(p.life);
            }
        }
        if (const Text* text = v.text; text && !text->text.empty()) {
            h.Mix(uint64_t{3});
            h.Mix(text->text);
            h.Mix(text->font);
            h.Mix(text->fontSize);
            h.Mix(text->minFontSize);
            h.Mix(text->color.WithAlpha(text->color.a * v.alpha));
            h.Mix(text->shadowColor.WithAlpha(text->shadowColor.a * v.alpha));
            h.Mix(text->shadowOffset);
            h.Mix(static_cast<int>(text->hAlign) | static_cast<int>(text->vAlign) << 2 | text->wrap << 4 |
                  text->bold << 5 | text->bestFit << 6 | text->monospaceDigits << 7);
            h.Mix(text->lineSpacing);
            h.Mix(v.rect);
            h.Mix(xf);
        }
    };
    WalkRoots(roots, visit);
    return h.Value();
}

}  // namespace tf
