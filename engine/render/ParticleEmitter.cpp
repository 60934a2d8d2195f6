/*
 * Moves short-lived particles in the node's local space and keeps them in one vector. Play
 * restarts the clock and emits the burst; Update then ages and moves what is alive, removes what
 * has expired and emits more at the set rate until the duration is over or Stop is called. A
 * redraw is requested as long as the emitter is alive.
 */
#include "engine/render/ParticleEmitter.h"

#include <SDL.h>

#include <cmath>

#include "engine/Motion.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Particles are decoration: their own generator keeps the game's seeded draws intact.
float Random01() {
    // One state serves every emitter. It must not start at zero, since shifts and xors would keep
    // it there forever. The low 24 bits fit a float exactly, so the result reaches 0 but never 1.
    static Uint32 state = 0x9E3779B9u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0x1000000);
}

float Between(float a, float b) { return a + (b - a) * Random01(); }
}  // namespace

void ParticleEmitter::Configure(const ParticleDef& def) {
    texture = def.picture.empty() ? nullptr : Texture::Load(def.picture);
    // Assigns only the settings part, so live particles and the emission clock stay as they are.
    static_cast<ParticleSettings&>(*this) = def;
}

void ParticleEmitter::Awake() {
    if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
    playing_ = true;
    elapsed_ = 0;
    carry_ = 0;
    Emit(burst);
    Runtime::RequestRedraw();
}

void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
    Runtime::RequestRedraw();
}

void ParticleEmitter::Emit(int count) {
    // Under reduced motion an emitter plays on its clock as ever, and shows nothing.
    if (Motion::Reduced()) return;
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The box is centred on the node: a spawnArea.x of 7 gives positions from -3.5 to 3.5.
        p.position = {Between(-spawnArea.x, spawnArea.x) / 2, Between(-spawnArea.y, spawnArea.y) / 2};
        const float angle = Between(minAngle, maxAngle) * 3.14159265f / 180.0f;
        const float speed = Between(minSpeed, maxSpeed);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The lower bound keeps Update from dividing by zero.
        p.lifetime = std::max(0.01f, Between(minLifetime, maxLifetime));
        p.rotation = Between(0, 360);
        p.spin = Between(-maxSpin, maxSpin);
        particles_.push_back(p);
    }
}

void ParticleEmitter::Update() {
    const float dt = Time::deltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        const float t = std::min(1.0f, p.age / p.lifetime);
        p.size = startSize + (endSize - startSize) * t;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_) {
        elapsed_ += dt;
        carry_ += rate * dt;
        const int n = static_cast<int>(carry_);
        // Keeps the fraction for later frames: at rate 20 and 0.016 s a frame adds 0.32, so the
        // fourth reaches 1.28, emits one and carries 0.28.
        carry_ -= static_cast<float>(n);
        Emit(n);
        if (duration > 0 && elapsed_ >= duration) playing_ = false;
    }
    if (IsAlive()) Runtime::RequestRedraw();
}

}  // namespace engine
