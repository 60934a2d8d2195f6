/*
 * Builds each effect by overwriting some defaults of ParticleSettings, so a field not set here
 * keeps its default. The world effects throw a single burst, while the canvas ones go on emitting
 * until Stop. Each call returns a fresh definition that the caller may alter.
 */
#include "engine/render/ParticlePresets.h"

#include "engine/render/SortingLayers.h"

namespace engine::ParticlePresets {

ParticleDef ClearSparkle() {
    ParticleDef def;
    def.picture = "ui/star_full";
    def.burst = 40;
    def.rate = 0;
    // With a rate of 0 all 40 stars come from the burst. The duration only ends the playing state,
    // as 0 would keep it on until Stop; the stars live on for their own 0.6 to 1.2 s.
    def.duration = 0.1f;
    def.spawnArea = {7, 6};
    def.minSpeed = 0.2f;
    def.maxSpeed = 1.2f;
    def.startSize = 0.45f;
    def.endSize = 0.05f;
    def.maxSpin = 180;
    def.endColor = Color(1, 1, 0.8f, 0);
    def.sortingLayer = SortingLayers::IdOf(SortingLayers::TOP_MOST);
    return def;
}

ParticleDef MatchPop() {
    ParticleDef def;
    def.picture = "ui/star_full";
    def.burst = 18;
    def.rate = 0;
    def.duration = 0.01f;
    // Across the three tiles' faces, a little less than their width.
    def.spawnArea = {2.6f, 0.7f};
    // Thrown up and out of the tray, then falling as they fade.
    def.minAngle = 15;
    def.maxAngle = 165;
    def.minSpeed = 2.5f;
    def.maxSpeed = 5.5f;
    // A star thrown straight up at 2.5 turns down after 0.25 s; at 5.5 it would take 0.55 s, the
    // longest life.
    def.gravity = {0, -10};
    def.minLifetime = 0.3f;
    def.maxLifetime = MATCH_POP_SECONDS;
    def.startSize = 0.7f;
    def.endSize = 0.15f;
    def.maxSpin = 320;
    def.endColor = Color(1, 0.95f, 0.7f, 0);
    def.sortingLayer = SortingLayers::IdOf(SortingLayers::TOP_MOST);
    // Over the tiles of the tray, which draw in the same layer.
    def.orderInLayer = 10000;
    return def;
}

ParticleDef RewardSparkle() {
    ParticleDef def;
    def.picture = "ui/star_full";
    // About 11 stars stay alive after the burst: 12 a second, living 0.9 s on average. It needs a
    // call to Play, as playOnAwake stays false.
    def.rate = 12;
    def.burst = 10;
    def.spawnArea = {300, 160};
    def.minSpeed = 30;
    def.maxSpeed = 120;
    def.startSize = 64;
    def.endSize = 12;
    def.maxSpin = 200;
    def.minAngle = 30;
    def.maxAngle = 150;
    def.endColor = Color(1, 0.95f, 0.6f, 0);
    return def;
}

ParticleDef RewardGlow() {
    // No picture is set, so it draws soft round dots, which more than double in size while they
    // fade.
    ParticleDef def;
    def.playOnAwake = true;
    def.rate = 10;
    def.burst = 6;
    def.spawnArea = {220, 120};
    def.minSpeed = 5;
    def.maxSpeed = 30;
    def.startSize = 90;
    def.endSize = 220;
    def.minLifetime = 0.8f;
    def.maxLifetime = 1.4f;
    def.startColor = Color(1, 0.9f, 0.45f, 0.55f);
    def.endColor = Color(1, 0.95f, 0.7f, 0);
    return def;
}

}  // namespace engine::ParticlePresets
