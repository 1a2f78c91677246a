#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/util/Math.h"
#include "engine/util/Random.h"

namespace tf {

// A small burst of sprites flying out from the node's pivot, fading and shrinking.
class Particles : public CloneableComponent {
  public:
    struct Particle {
        Vec2 position;  // node-local canvas units
        Vec2 velocity;
        float age = 0, life = 0.5f, size = 12, spin = 0, angle = 0;
    };

    std::string sprite = "particle";
    Color startColor;
    int burstCount = 10;
    float lifetime = 0.45f;
    float speedMin = 120, speedMax = 320;  // canvas units per second
    float sizeMin = 8, sizeMax = 18;
    float gravity = -600;  // canvas units per second squared
    bool playOnEnable = true;
    uint32_t seed = 1;

    void Play();
    void Stop() { particles_.clear(); }
    bool IsPlaying() const { return !particles_.empty(); }
    const std::vector<Particle>& Live() const { return particles_; }

    void OnEnable() override {
        if (playOnEnable) Play();
    }
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }
    std::unique_ptr<Component> CloneComponent() const override;

  private:
    std::vector<Particle> particles_;
    Random rng_{1};
    bool seeded_ = false;
};

}  // namespace tf
