#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Texture;

// Everything that makes an emitter look the way it does, as one value: the game's
// effects are named presets (render/ParticlePresets.h), and a variant is a copy with a
// field changed. Units are the node's: world units in the world, canvas units under a canvas.
// The emitter carries the settings itself and the definition adds the picture by name.
struct ParticleSettings {
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float startSize = 0.3f;
    float endSize = 0.1f;
    // Particles per second while playing, plus a burst at each Play().
    float rate = 20;
    int burst = 0;
    float minLifetime = 0.6f;
    float maxLifetime = 1.2f;
    float minSpeed = 0.5f;
    float maxSpeed = 2;
    // Directions are drawn from this arc, in degrees counter-clockwise from +x.
    float minAngle = 0;
    float maxAngle = 360;
    // New particles start anywhere in this box around the node.
    Vector2 spawnArea{0, 0};
    Vector2 gravity{0, 0};
    float maxSpin = 0;
    // Seconds of emission per Play; 0 keeps emitting until Stop.
    float duration = 0;
    int sortingLayer = 0;
    int orderInLayer = 0;
    bool playOnAwake = false;
};

struct ParticleDef : ParticleSettings {
    // A picture name; empty draws soft round dots.
    std::string picture;
};

// A small emitter of fading pictures (sparkles, confetti). Particles live in the
// node's local space; in the world they draw with the sprites (sorting layer and
// order like a sprite), under a canvas they draw in hierarchy order with the UI.
class ParticleEmitter : public Component, public ParticleSettings {
  public:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float rotation = 0;
        float spin = 0;
        float size = 1;
    };

    // None draws soft round dots.
    std::shared_ptr<Texture> texture;

    // Takes every setting of the definition (loading its picture).
    void Configure(const ParticleDef& def);
    ParticleEmitter() = default;
    // node->AddComponent<ParticleEmitter>(ParticlePresets::ClearSparkle())
    explicit ParticleEmitter(const ParticleDef& def) { Configure(def); }

    void Play();
    // Stops emitting; live particles fade out unless clear is set.
    void Stop(bool clear = false);
    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }

    void Awake() override;
    void Update() override;

  private:
    void Emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0;
    float carry_ = 0;
};

}  // namespace engine
