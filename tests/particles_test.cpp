// Particle effects: the burst of every effect type, motion, fading, the
// emitter's life cycle and the pool of 256.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "framework/GameClock.h"
#include "framework/Particles.h"
#include "framework/World.h"

namespace {

// Launch ranges of the effect table, per effect type.
struct Expect {
  int type;
  uint32_t count;
  float size, alpha;
  float minDeg, maxDeg;  // launch direction
  float minSpeed, maxSpeed, minLife, maxLife;
  bool additive;
};
const Expect kTable[] = {
    {203, 50, 10, 0.5f, 0, 360, 100, 140, 0.5f, 0.5f, true},
    {204, 4, 20, 0.5f, 60, 120, 40, 60, 4, 5, true},
    {205, 200, 50, 1, 0, 360, 200, 500, 1, 5, true},
    {206, 1, 20, 0.5f, 90, 90, 20, 20, 1, 1, false},
    {207, 3, 5, 1, 0, 180, 50, 100, 0.3f, 0.3f, false},
    {208, 1, 20, 0.5f, 90, 90, 20, 20, 1, 1, false},
    {209, 1, 35, 0.5f, 360, 360, 1, 1, 1, 1, true},
    {210, 1, 35, 1, 0, 0, 0, 0, 0.5f, 0.5f, true},
    {211, 6, 5, 1, 0, 180, 50, 150, 0.5f, 0.5f, false},
    {212, 40, 14, 1, 0, 360, 150, 250, 0.3f, 0.6f, false},
    {213, 15, 12, 1, 270, 270, 250, 500, 0.5f, 0.5f, false},
    {214, 50, 20, 0.5f, 0, 360, 100, 140, 0.5f, 0.5f, true},
};

class ParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedClock = gClock;
    clock.frameTime = 1.0 / 60;
    gClock = &clock;
    srand(7);
  }
  void TearDown() override { gClock = savedClock; }

  GameClock clock;
  GameClock* savedClock = nullptr;
};

float DirectionDeg(const QNVec2& v) {
  float d = std::atan2(v.y, v.x) * 180.0f / 3.14159265f;
  return d < 0 ? d + 360 : d;
}

TEST_F(ParticlesTest, EveryEffectLaunchesItsTable) {
  for (const Expect& x : kTable) {
    for (int run = 0; run < 20; ++run) {  // enough draws to see the ranges
      ParticleEmitter e;
      e.Start(100, -50, x.type, 30, 0.5f);
      ASSERT_EQ(e.count, x.count) << x.type;
      EXPECT_TRUE(e.burstPending);
      e.Update();  // the burst
      EXPECT_FALSE(e.burstPending);
      EXPECT_TRUE(e.visible);
      for (uint32_t i = 0; i < PARTICLES_PER_EMITTER; ++i) {
        const Particle* p = e.particles[i];
        ASSERT_EQ(p->visible, i < x.count) << x.type << " particle " << i;
        if (i >= x.count) continue;
        const float speed = std::hypot(p->velocity.x, p->velocity.y);
        EXPECT_GE(speed, x.minSpeed - 1e-3f) << x.type;
        EXPECT_LE(speed, x.maxSpeed + 1e-3f) << x.type;
        if (speed > 0 && x.maxDeg - x.minDeg < 360) {
          float deg = DirectionDeg(p->velocity);
          if (x.minDeg >= 360 && deg < 1) deg += 360;
          EXPECT_GE(deg, x.minDeg - 0.01f) << x.type;
          EXPECT_LE(deg, x.maxDeg + 0.01f) << x.type;
        }
        EXPECT_GE(p->life, x.minLife) << x.type;
        EXPECT_LE(p->life, x.maxLife) << x.type;
        EXPECT_EQ(p->lifeSpan, p->life);
        EXPECT_EQ(p->alpha, x.alpha) << x.type;
        EXPECT_EQ(p->size.x, x.size) << x.type;
        EXPECT_EQ(p->size.y, x.size);
        EXPECT_EQ(p->radius, x.size * 0.5f);
        EXPECT_EQ(p->type, x.type);
        // Spawn: on the 60-wide line for shape 1, else at the emitter.
        if (GetEffectInfo(x.type)->shape == 1) {
          EXPECT_GE(p->pos.x, 70);
          EXPECT_LE(p->pos.x, 130);
        } else {
          EXPECT_FLOAT_EQ(p->pos.x, 100);
        }
        EXPECT_FLOAT_EQ(p->pos.y, -50);
      }
      Particle::DrawValues v = e.particles[0]->TakeDrawValues(0);
      EXPECT_EQ(v.additive, x.additive) << x.type;
      for (Particle* p : e.particles) delete p;
    }
  }
}

TEST_F(ParticlesTest, MotionFallsAndGrowth) {
  // Hurt sparks (207) never rise; fainting sparks (211) may, at most 50/s.
  for (int run = 0; run < 200; ++run) {
    for (int type : {207, 211}) {
      ParticleEmitter e;
      e.Start(0, 0, type, 0, 0);
      e.Update();
      Particle* p = e.particles[0];
      const QNVec2 start = p->pos;
      const QNVec2 v = p->velocity;
      e.Update();
      const float dt = 1.0f / 60;
      EXPECT_NEAR(p->pos.x, start.x + v.x * dt, 1e-4);
      EXPECT_NEAR(p->pos.y, start.y + (v.y - 100) * dt, 1e-4);
      EXPECT_LE(v.y - 100, type == 207 ? 0.0f : 50.0f + 1e-3f);
      for (Particle* q : e.particles) delete q;
    }
  }
  // 205 grows half a unit per update whatever the frame time; 203 keeps its size.
  ParticleEmitter grow;
  grow.Start(0, 0, 205, 50, 2);
  grow.Update();
  clock.frameTime = 1.0 / 30;
  for (int i = 0; i < 4; ++i) grow.Update();
  EXPECT_FLOAT_EQ(grow.particles[199]->size.x, 52);
  ParticleEmitter steady;
  steady.Start(0, 0, 203, 0, 0);
  for (int i = 0; i < 5; ++i) steady.Update();
  EXPECT_FLOAT_EQ(steady.particles[0]->size.x, 10);
  for (Particle* q : grow.particles) delete q;
  for (Particle* q : steady.particles) delete q;
}

TEST_F(ParticlesTest, AdditiveParticlesFadePlainOnesDoNot) {
  struct Case {
    int type;
    float tint1, alpha1;  // values passed by the second draw
  } cases[] = {
      {203, 1 - 0.1f / 0.5f, 0.5f - 0.1f / 0.5f},  // tint and alpha both fade
      {206, 1, 0.5f},                              // plain: nothing fades
      {212, 1, 1},  // plain too: the base hit's sparks end with their short life
  };
  for (const Case& c : cases) {
    ParticleEmitter e;
    e.Start(0, 0, c.type, 0, 0);
    e.Update();
    Particle* p = e.particles[0];
    const float startAlpha = p->alpha;
    Particle::DrawValues first = p->TakeDrawValues(0.1f);
    EXPECT_EQ(first.tint, 1) << c.type;  // the first frame shows the start values
    EXPECT_EQ(first.alpha, startAlpha) << c.type;
    Particle::DrawValues second = p->TakeDrawValues(0.1f);
    EXPECT_NEAR(second.tint, c.tint1, 1e-6) << c.type;
    EXPECT_NEAR(second.alpha, c.alpha1, 1e-6) << c.type;
    for (Particle* q : e.particles) delete q;
  }
}

TEST_F(ParticlesTest, EmitterFreesItselfAndIsReusedFromTheStart) {
  clock.frameTime = 1.0 / 64;  // exact in binary: no rounding at the end of life
  ParticleEmitter e;
  e.Start(10, 10, 214, 60, 0.5f);
  e.Update();
  int frames = 1;
  while (e.visible && frames < 100) {
    e.Update();
    ++frames;
  }
  // Life 0.5 s: after the burst, 32 updates bring it to exactly 0 (still
  // alive), the 33rd below 0, which frees the emitter.
  EXPECT_EQ(frames, 34);
  EXPECT_FALSE(e.visible);
  EXPECT_FALSE(e.AnyAlive());
  for (const Particle* p : e.particles) {
    EXPECT_FALSE(p->visible);
    EXPECT_EQ(p->type, 202);
    EXPECT_EQ(p->size.x, 0);
  }

  // A smaller effect on the same emitter takes particles 0 .. count - 1.
  e.Start(0, 0, 211, 0, 0);
  EXPECT_EQ(e.count, 6u);
  for (uint32_t i = 0; i < PARTICLES_PER_EMITTER; ++i) EXPECT_EQ(e.particles[i]->visible, i < 6);

  // Clear hides everything at once.
  e.Clear();
  EXPECT_FALSE(e.visible);
  EXPECT_FALSE(e.burstPending);
  for (const Particle* p : e.particles) EXPECT_FALSE(p->visible);
  for (Particle* q : e.particles) delete q;
}

TEST_F(ParticlesTest, PoolOf256DropsFurtherStartsSilently) {
  World world;
  world.CreatePools();
  for (int i = 0; i < 300; ++i) world.StartEffect(0, 0, 203, 0, 0);
  for (ParticleEmitter* e : world.emitterPool) EXPECT_TRUE(e->visible);
  EXPECT_EQ(world.emitterPool[255]->count, 50u);

  // The first emitter to free itself is the next one handed out.
  ParticleEmitter* e7 = world.emitterPool[7];
  e7->Clear();
  world.StartEffect(5, 6, 210, 0, 0.5f);
  EXPECT_TRUE(e7->visible);
  EXPECT_EQ(e7->type, 210);
  EXPECT_EQ(e7->pos.x, 5);

  world.ClearBattle();
  EXPECT_EQ(world.emitterPool[0], nullptr);
}

}  // namespace
