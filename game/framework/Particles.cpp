/*
 * Plays particle effects from pooled emitters that each own a fixed array of particles, so nothing
 * is allocated while an effect plays. Start primes free particles at the emitter and sets
 * burstPending. The next Update calls Burst, which launches particles 0 .. count-1 with a spawn
 * point, direction, speed and life chosen by effect type. Later Updates move the particles until
 * each one's life runs out and it clears itself. The emitter clears itself once none is visible.
 * Draw fades additive effects through TakeDrawValues. kEffects supplies each type's count, shape,
 * size, start alpha and blend.
 */
#include "framework/Particles.h"

#include <cmath>

#include "QNGraphics.h"
#include "QNTime.h"
#include "framework/AssetTable.h"
#include "framework/GameClock.h"

namespace {

constexpr float kPi = 3.1415925f;

// Indexed by type minus OT_PARTICLE_FIRST, so the rows must stay in type order 203 .. 214.
const EffectInfo kEffects[12] = {
    {50, 2, 10, 0.5f, true},   // 203 hit, poison tick
    {4, 1, 20, 0.5f, true},    // 204 damaged tower smoke
    {200, 2, 50, 1, true},     // 205 base destroyed
    {1, 0, 20, 0.5f, false},   // 206 poisoned
    {3, 0, 5, 1, false},       // 207 hurt
    {1, 0, 20, 0.5f, false},   // 208 slowed
    {1, 0, 35, 0.5f, true},    // 209 unused spinner
    {1, 0, 35, 1, true},       // 210 buff
    {6, 0, 5, 1, false},       // 211 kid faints
    {40, 2, 14, 1, false},     // 212 base hit: a quick burst of hot sparks
    {15, 1, 12, 1, false},     // 213 base hit: falling roof tiles
    {50, 2, 20, 0.5f, true},   // 214 granny faints
};

// Returns zero without a game clock, which freezes motion and fading.
float Dt() { return gClock ? gClock->Delta() : 0.0f; }

// Null for a type outside the object types, a missing asset table or an unloaded sprite;
// Particle::Draw skips a particle without a mesh.
QNGfxVertexList* SlotMesh(int32_t type) {
  if (!gAssets || type < 0 || type >= OBJECT_TYPE_COUNT) return nullptr;
  const Sprite* sprite = gAssets->sprites[static_cast<size_t>(type)];
  return sprite ? sprite->mesh : nullptr;
}

}  // namespace

const EffectInfo* GetEffectInfo(int32_t type) {
  // Example: type 213 reads kEffects[10] when OT_PARTICLE_FIRST is 203.
  if (type < OT_PARTICLE_FIRST || type > OT_PARTICLE_LAST) return nullptr;
  return &kEffects[type - OT_PARTICLE_FIRST];
}

Particle::Particle() : GameObject(0, 0, 2, 0, 0, OC_PARTICLE, OT_PARTICLE_NONE) {
  visible = false;
}

// Life and lifeSpan are zero, so the particle is visible but neither moves nor fades until Burst
// launches it. An unknown type gets size 0.
void Particle::Prime(float x, float y, int32_t effectType) {
  pos = {x, y};
  type = effectType;
  life = lifeSpan = 0;
  alpha = 1;
  velocity = {0, 0};
  visible = true;
  mesh = SlotMesh(effectType);
  brightness = 1;
  const EffectInfo* info = GetEffectInfo(effectType);
  const float d = info ? info->size : 0.0f;
  size = {d, d};
  radius = d * 0.5f;
}

// lifeSpan keeps the starting life so the fade in TakeDrawValues runs over exactly that span. The
// type stays as Prime set it.
void Particle::Launch(float launchLife, float launchAlpha, QNVec2 launchVelocity, QNVec2 spawn,
                      int32_t effectType) {
  pos = spawn;
  velocity = launchVelocity;
  life = lifeSpan = launchLife;
  alpha = launchAlpha;
  visible = true;
  brightness = 1;
  mesh = SlotMesh(effectType);
  const EffectInfo* info = GetEffectInfo(effectType);
  const float d = info ? info->size : 0.0f;
  size = {d, d};
}

void Particle::Clear() {
  visible = false;
  pos = {0, 0};
  type = OT_PARTICLE_NONE;
  life = lifeSpan = alpha = 0;
  velocity = {0, 0};
  size = {0, 0};
  radius = 0;
}

// Life counts down by frame time; once it is below zero the particle clears itself and is free for
// another Start.
void Particle::Update() {
  if (!visible) return;
  const float dt = Dt();
  life -= dt;
  if (life < 0) {
    Clear();
    return;
  }
  // Sparks of the hurt and fainting effects fall faster than they fly.
  const bool falls = type == 207 || type == 211;
  // The 100 is taken off each frame without being stored, so it acts as a steady downward drift
  // rather than an acceleration.
  const float vy = falls ? velocity.y - 100 : velocity.y;
  pos.x += velocity.x * dt;
  pos.y += vy * dt;
  // These discs grow half a unit per frame, not per second.
  if (type == 205 || type == 210) {
    size.x += 0.5f;
    size.y += 0.5f;
  }
}

// An unknown type counts as additive. Example: with lifeSpan 0.5 and dt 1/60, tint and alpha each
// lose about 0.033 per frame and reach 0 as life runs out. Plain effects keep their values.
Particle::DrawValues Particle::TakeDrawValues(float dt) {
  const EffectInfo* info = GetEffectInfo(type);
  DrawValues v{info ? info->additive : true, brightness, alpha};
  if (!v.additive) return v;
  // A particle primed after the emitters' update has no life yet: it waits
  // for its launch without fading, so no division by zero reaches the tint.
  if (lifeSpan <= 0) return v;
  brightness -= dt / lifeSpan;
  alpha -= dt / lifeSpan;
  return v;
}

// Additive blending is set only around this mesh draw and then set back to ordinary blending, so
// later draws are not affected. The tint is a grey level.
void Particle::Draw() {
  if (!visible || !mesh) return;
  const DrawValues v = TakeDrawValues(Dt());
  if (v.additive) QNGfxSetBlendMode(QN_GFX_BM_ADD);
  QNGfxSetRenderMode(texture ? QN_GFX_RM_TEXTURE : QN_GFX_RM_COLOR);
  QNGfxSetTransform(&transform);
  QNGfxSetTintColor(v.tint, v.tint, v.tint, 1);
  QNGfxTextureSet(texture, texOffset, 0);
  QNGfxSetTransparency(v.alpha);
  QNGfxMeshDraw(mesh, QN_GFX_DM_TRIANGLES);
  if (v.additive) QNGfxSetBlendMode(QN_GFX_BM_BLEND);
}

// All 200 particles are allocated once here; Start and Burst only reuse them.
ParticleEmitter::ParticleEmitter() : GameObject(0, 0, 2, 0, 0, OC_EMITTER, OT_PARTICLE_NONE) {
  visible = false;
  for (Particle*& p : particles) p = new Particle();
}

// Takes count and shape from the table (a type outside the table keeps the previous ones) and
// primes up to count free particles. The launch waits for the next Update.
void ParticleEmitter::Start(float x, float y, int32_t effectType, float spreadWidth,
                            float seconds) {
  spread = spreadWidth;
  duration = seconds;
  pos = {x, y};
  type = effectType;
  burstPending = true;
  visible = true;
  launchVelocity = {0, 0};
  angle = 0;
  launchLife = 0;
  if (const EffectInfo* info = GetEffectInfo(effectType)) {
    count = info->count;
    shape = info->shape;
  }
  size_t next = 0;
  for (uint32_t n = 0; n < count; ++n) {
    while (next < particles.size() && particles[next]->visible) ++next;
    // When all 200 particles are in use, priming stops early.
    if (next == particles.size()) break;
    particles[next++]->Prime(x, y, effectType);
  }
}

// Each particle gets a spawn point from the shape, then a direction, speed and life from the type,
// turned into a velocity below.
void ParticleEmitter::Burst() {
  const EffectInfo* info = GetEffectInfo(type);
  const float startAlpha = info ? info->startAlpha : 1.0f;
  QNVec2 spawn = pos;
  for (uint32_t i = 0; i < count; ++i) {
    if (shape == 1) {
      // Shape 1 picks a random x within pos.x ± spread on the emitter's row; for example, spread
      // 30 covers 60 units.
      spawn.x = pos.x - spread + 2 * spread * QNRandFloat();
      spawn.y = pos.y;
    } else if (shape == 2) {
      // The ring offset is added to spawn, which carries over from the previous particle.
      angle = 2 * kPi * QNRandFloat();
      spawn.x += std::cos(angle) * radius;
      spawn.y += std::sin(angle) * radius;
    }
    // Random draws in the order angle, speed, life.
    float dir = 0, speed = 0;
    // Reset each pass, so a type without a case launches with life 0 and no speed and clears on
    // its next Update.
    launchLife = 0;
    switch (type) {
      case 203:
      case 214:
        dir = 2 * kPi * QNRandFloat();
        speed = 100 + 40 * QNRandFloat();
        launchLife = 0.5f;
        break;
      case 204:
        // A random direction between π/3 and 2π/3, an upward fan.
        dir = 1.0471975f * QNRandFloat() + 1.0471975f;
        speed = 40 + 20 * QNRandFloat();
        launchLife = 4 + QNRandFloat();
        break;
      case 205:
        dir = 2 * kPi * QNRandFloat();
        speed = 200 + 300 * QNRandFloat();
        launchLife = 1 + 4 * QNRandFloat();
        break;
      case 206:
      case 208:
        // Straight up (π/2) at 20 units a second for one second.
        dir = 1.5707963f;
        speed = 20;
        launchLife = 1;
        break;
      case 207:
        dir = kPi * QNRandFloat();
        speed = 50 + 50 * QNRandFloat();
        launchLife = 0.3f;
        break;
      case 209:
        // Steps the angle by a full turn over count, spacing the particles evenly round the
        // circle.
        angle = angle + 6.283185f / static_cast<float>(count);
        dir = angle;
        speed = 1;
        launchLife = 1;
        break;
      // No direction or speed: the disc stays where it spawned and grows in Particle::Update.
      case 210:
        launchLife = 0.5f;
        break;
      case 211:
        dir = kPi * QNRandFloat();
        speed = 50 + 100 * QNRandFloat();
        launchLife = 0.5f;
        break;
      case 212:
        dir = 2 * kPi * QNRandFloat();
        speed = 150 + 100 * QNRandFloat();
        launchLife = 0.3f + 0.3f * QNRandFloat();
        break;
      case 213:
        // Straight down (3π/2).
        dir = 4.712389f;
        speed = 250 + 250 * QNRandFloat();
        launchLife = 0.5f;
        break;
      default:
        break;
    }
    // Example: dir π/2 and speed 20 give a velocity of about (0, 20).
    launchVelocity = {std::cos(dir) * speed, std::sin(dir) * speed};
    particles[i]->Launch(launchLife, startAlpha, launchVelocity, spawn, type);
  }
}

// The first Update after Start only bursts; each later one moves every visible particle among the
// first count and rebuilds its transform.
void ParticleEmitter::Update() {
  duration -= Dt();
  if (burstPending) {
    Burst();
  } else {
    for (uint32_t i = 0; i < count; ++i) {
      Particle* p = particles[i];
      if (!p->visible) continue;
      p->Update();
      p->BuildTransform();
    }
  }
  // Right after a burst, the launched particles are visible unless count is 0, in which case the
  // emitter frees itself at once.
  if (!AnyAlive()) visible = false;
  // Cleared on every Update, so Burst runs once per Start.
  burstPending = false;
  if (!visible) Clear();
}

void ParticleEmitter::Draw() {
  for (uint32_t i = 0; i < count; ++i) {
    if (particles[i]->visible) particles[i]->Draw();
  }
}

// Only the first count particles are checked; Burst launches only those.
bool ParticleEmitter::AnyAlive() const {
  for (uint32_t i = 0; i < count; ++i) {
    if (particles[i]->visible) return true;
  }
  return false;
}

// Keeps count and the particle allocation; only visible particles are reset.
void ParticleEmitter::Clear() {
  visible = false;
  burstPending = false;
  for (Particle* p : particles) {
    if (p->visible) p->Clear();
  }
}
