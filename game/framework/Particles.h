// Particle effects: short bursts of coloured discs. Each ParticleEmitter owns
// 200 Particles; the World keeps a pool of 256 emitters per battle and hands
// out free ones (visible false) with World::StartEffect. Nothing is
// allocated while effects play.
#ifndef VEXMIRE_PARTICLES_H
#define VEXMIRE_PARTICLES_H

#include <array>
#include <cstdint>

#include "framework/GameObject.h"

#define PARTICLES_PER_EMITTER 200

// What one effect type (203 .. 214) launches.
struct EffectInfo {
  uint32_t count;
  int32_t shape;     // 0 at the emitter, 1 on a horizontal line, 2 on a ring
  float size;        // disc diameter
  float startAlpha;
  bool additive;     // additive blend and fading; otherwise plain
};

// Table entry of an effect type, or null outside 203 .. 214.
const EffectInfo* GetEffectInfo(int32_t type);

class Particle : public GameObject {
 public:
  Particle();

  void Update() override;
  void Draw() override;

  void Prime(float x, float y, int32_t effectType);
  void Launch(float launchLife, float launchAlpha, QNVec2 launchVelocity, QNVec2 spawn,
              int32_t effectType);
  void Clear();

  // Values one Draw passes to the renderer; taking them runs the additive
  // fade (brightness and alpha fall by dt / lifeSpan after being read).
  struct DrawValues {
    bool additive;
    float tint;
    float alpha;
  };
  DrawValues TakeDrawValues(float dt);

  float life = 0;
  float lifeSpan = 0;
  float alpha = 0;
  float brightness = 1;
  QNVec2 velocity = {0, 0};
};

class ParticleEmitter : public GameObject {
 public:
  // The particles are made here and deleted by the World with the pool.
  ParticleEmitter();

  void Update() override;
  void Draw() override;

  void Start(float x, float y, int32_t effectType, float spreadWidth, float seconds);
  bool AnyAlive() const;
  void Clear();

  std::array<Particle*, PARTICLES_PER_EMITTER> particles = {};
  int32_t shape = 0;
  QNVec2 launchVelocity = {0, 0};
  float angle = 0;  // radians
  float launchLife = 0;
  float spread = 0;
  uint32_t count = 0;
  float duration = 0;
  bool burstPending = false;

 private:
  void Burst();
};

#endif
