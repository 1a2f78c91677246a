/*
 * Simulates a burst of particles: Play replaces the live set with a new random one, and Update
 * moves it until each particle outlives its life.
 */
#include "engine/scene/Particles.h"

#include <cmath>

namespace tf {

void Particles::Play() {
    // Seeded once only, so repeated bursts differ while the whole sequence stays reproducible.
    if (!seeded_) {
        rng_.Seed(seed);
        seeded_ = true;
    }
    particles_.clear();
    for (int i = 0; i < burstCount; ++i) {
        float a = rng_.Unit() * 6.2831853f;
        float sp = Lerp(speedMin, speedMax, rng_.Unit());
        Particle p;
        p.velocity = {std::cos(a) * sp, std::sin(a) * sp};
        // Lives vary from 70 to 100 percent: 0.315 to 0.45 s for a lifetime of 0.45.
        p.life = lifetime * Lerp(0.7f, 1.0f, rng_.Unit());
        p.size = Lerp(sizeMin, sizeMax, rng_.Unit());
        p.spin = Lerp(-360.0f, 360.0f, rng_.Unit());
        particles_.push_back(p);
    }
}

void Particles::Update(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

std::unique_ptr<Component> Particles::CloneComponent() const {
    auto c = std::make_unique<Particles>();
    c->sprite = sprite;
    c->startColor = startColor;
    c->burstCount = burstCount;
    c->lifetime = lifetime;
    c->speedMin = speedMin;
    c->speedMax = speedMax;
    c->sizeMin = sizeMin;
    c->sizeMax = sizeMax;
    c->gravity = gravity;
    c->playOnEnable = playOnEnable;
    // Gives the copy a burst unlike the original's; live particles are not copied.
    c->seed = seed + 1;
    return c;
}

}  // namespace tf
