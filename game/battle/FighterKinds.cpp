/*
 * Holds the table of fighter kinds and builds fighters from it. A row is found by a linear scan
 * over its type, its button slot or its ring slot, and KindOf adds an empty row for types that are
 * not fighters. StatsFor starts from a row's stats and lays the profile's shop upgrade steps over
 * them, and for the boss the strength of the running level. MakeFighter passes the result to the
 * row's maker function and files the new fighter in the World. Each maker is a template instance
 * that calls one class's constructor with the stats in that class's argument order.
 */
#include "battle/FighterKinds.h"

#include "QNGameStateMgr.h"
#include "audio/SoundIds.h"
#include "battle/Level.h"
#include "battle/Soldier.h"
#include "battle/Tower.h"
#include "framework/World.h"
#include "framework/Profile.h"
#include "battle/ShopTable.h"

namespace {

// The class that runs a kind, as the table names it.
template <class C>
Combatant* SoldierOf(const FighterKind& k, const FighterStats& s, float x, float y) {
  // Soldier classes take speed and role before the shared Combatant arguments; size serves as both
  // width and height.
  return new C(s.speed, s.role, s.hp, s.bounty, s.damage, s.cooldown, s.reach, k.side, x, y,
               k.size, k.size, k.type);
}
template <class C>
Combatant* TowerOf(const FighterKind& k, const FighterStats& s, float x, float y) {
  // Towers get no speed or role, so those stat columns are not passed.
  return new C(s.hp, s.bounty, s.damage, s.cooldown, s.reach, k.side, x, y, k.size, k.size,
               k.type);
}

// Short names for the role and side constants used in the rows below.
constexpr int N = ROLE_NORMAL;
constexpr int R = ROLE_RUSHER;
constexpr int A = ROLE_ANTI_RUSHER;
constexpr int G = SIDE_GRANNY;
constexpr int K = SIDE_KID;

// Columns of a row:
//   type, class that runs it, side, size, flags,
//   {role, speed, hp, damage, cooldown, reach, bounty},
//   shop column, {upgrade step 1, upgrade step 2} (kids: none, {}),
//   soldier button slot, ring slot, price, button cooldown,
//   shot, firing sound, sound at the fighter.
// Kinds that never hold targets (the runners and the buffers) fire nothing;
// their shot column keeps the cookie of the empty row.
// Single_Target fixes its own hit points and damage (35, 5), SlowDown and
// Poison their damage (5), whatever they are given; their rows show the
// values they end up with.
// clang-format off
constexpr FighterKind kFighterKinds[] = {
    // ------------------------------------------------------ granny soldiers
    {OT_GRANNY_SHOOTER, SoldierOf<Normal>, G, 34, 0,
     {N, 60, 45, 5, 1.2f, 60, 0},
     0, {{UP_REACH, 80}, {UP_COOLDOWN, 0.9f}},
     0, -1, 10, 3.0, OT_SHOT_COOKIE, SND_COOKIE_GRANDMA_ATTACK, true},
    {OT_GRANNY_TANK, SoldierOf<Normal>, G, 34, 0,
     {N, 45, 80, 4, 1.5f, 1, 0},
     1, {{UP_SPEED, 60}, {UP_HP, 100}},
     1, -1, 20, 5.0, OT_MELEE_HIT_0, -1, false},
    {OT_GRANNY_SPEED, SoldierOf<Rusher>, G, 34, KF_RUNNER,
     {R, 120, 10, 0, 0.0f, 0, 0},
     2, {{UP_HP, 20}, {UP_SPEED, 240}},
     2, -1, 20, 3.0, OT_SHOT_COOKIE, -1, false},
    {OT_GRANNY_SABOTEUR, SoldierOf<Rusher>, G, 34, KF_SABOTEUR,
     {R, 60, 35, 5, 1.0f, 60, 0},
     3, {{UP_SPEED, 80}, {UP_COOLDOWN, 0.7f}},
     3, -1, 35, 5.0, OT_SHOT_NINJA_STAR, SND_NINJA_GRANDMA_ATTACK, true},
    {OT_GRANNY_SLOW, SoldierOf<Anti_Rusher>, G, 34, 0,
     {A, 60, 50, 5, 0.6f, 60, 0},
     4, {{UP_REACH, 80}, {UP_DAMAGE, 8}},
     4, -1, 50, 8.0, OT_SHOT_CRAZY_CAT, SND_CAT_GRANDMA_ATTACK, true},
    {OT_GRANNY_BRUISER, SoldierOf<Anti_Rusher>, G, 34, 0,
     {A, 60, 100, 10, 0.5f, 1, 0},
     5, {{UP_HP, 120}, {UP_DAMAGE, 12}},
     5, -1, 100, 10.0, OT_MELEE_HIT_1, SND_KUNGFU_GRANDMA_ATTACK, true},
    {OT_GRANNY_STUN, SoldierOf<Anti_Rusher>, G, 34, KF_STUNNER,
     {A, 60, 50, 12, 4.0f, 60, 0},
     6, {{UP_DAMAGE, 15}, {UP_REACH, 80}},
     6, -1, 75, 8.0, OT_SHOT_STUN_GRANNY, SND_SASSY_GRANDMA_ATTACK, true},
    {OT_GRANNY_HEAL, SoldierOf<Support>, G, 34, KF_HEALER,
     {N, 60, 60, -10, 3.0f, 60, 0},
     7, {{UP_REACH, 80}, {UP_DAMAGE, -15}},
     7, -1, 80, 12.0, OT_SHOT_HEAL_GRANNY, -1, false},
    {OT_GRANNY_BUFF, SoldierOf<Support>, G, 34, KF_BUFFER,
     {N, 60, 60, 2, 0.4f, 60, 0},
     8, {{UP_HP, 75}, {UP_REACH, 80}},
     8, -1, 90, 15.0, OT_SHOT_COOKIE, -1, false},
    // --------------------------------------------------------- kid soldiers
    {OT_KID_SHOOTER, SoldierOf<Normal>, K, 34, 0,
     {N, 60, 20, 2, 0.6f, 60, 10},
     -1, {}, -1, -1, 0, 0.0, OT_SHOT_BALL, SND_CLOWN_KID_ATTACK, true},
    {OT_KID_TANK, SoldierOf<Normal>, K, 34, 0,
     {N, 45, 50, 2, 1.2f, 4, 30},
     -1, {}, -1, -1, 0, 0.0, OT_MELEE_HIT_2, SND_BULLY_KID_ATTACK, true},
    {OT_KID_SPEED, SoldierOf<Rusher>, K, 34, KF_RUNNER,
     {R, 120, 10, 0, 0.0f, 0, 10},
     -1, {}, -1, -1, 0, 0.0, OT_SHOT_COOKIE, -1, false},
    {OT_KID_SABOTEUR, SoldierOf<Rusher>, K, 34, KF_SABOTEUR,
     {R, 60, 25, 3, 1.0f, 60, 25},
     -1, {}, -1, -1, 0, 0.0, OT_SHOT_BOOK, SND_NERD_KID_ATTACK, true},
    {OT_KID_SLOW, SoldierOf<Anti_Rusher>, K, 34, 0,
     {A, 60, 25, 2, 0.4f, 60, 20},
     -1, {}, -1, -1, 0, 0.0, OT_SHOT_SLEEPY, -1, false},
    {OT_KID_BRUISER, SoldierOf<Anti_Rusher>, K, 34, 0,
     {A, 60, 40, 5, 0.5f, 4, 40},
     -1, {}, -1, -1, 0, 0.0, OT_MELEE_HIT_2, SND_BULLY_KID_ATTACK, true},
    {OT_KID_STUN, SoldierOf<Anti_Rusher>, K, 34, KF_STUNNER,
     {A, 60, 25, 10, 4.0f, 60, 35},
     -1, {}, -1, -1, 0, 0.0, OT_SHOT_STUN_KID, SND_SASSY_GRANDMA_ATTACK, true},
    {OT_KID_HEAL, SoldierOf<Support>, K, 34, KF_HEALER,
     {N, 60, 25, -7, 1.5f, 60, 30},
     -1, {}, -1, -1, 0, 0.0, OT_SHOT_HEAL_KID, -1, false},
    {OT_KID_BUFF, SoldierOf<Support>, K, 34, KF_BUFFER,
     {N, 60, 25, 2, 0.4f, 60, 40},
     -1, {}, -1, -1, 0, 0.0, OT_SHOT_COOKIE, -1, false},
    // The boss's hit points and damage are replaced by its level's
    // (kBossStrength below).
    {OT_KID_BOSS, SoldierOf<Anti_Rusher>, K, 68, KF_BOSS,
     {A, 30, 500, 40, 0.5f, 10, 0},
     -1, {}, -1, -1, 0, 0.0, OT_MELEE_HIT_3, SND_BIG_BOB_ATTACK, true},
    // ------------------------------------------------------- granny towers
    {OT_GRANNY_TOWER_SINGLE, TowerOf<Single_Target>, G, 60, 0,
     {N, 0, 35, 5, 1.0f, 90, 0},
     -1, {}, -1, 0, 100, 0.0, OT_SHOT_COOKIE, SND_OVEN_TOWER_ATTACK, true},
    {OT_GRANNY_TOWER_SLOW, TowerOf<SlowDown>, G, 60, 0,
     {N, 0, 30, 5, 1.0f, 90, 0},
     -1, {}, -1, 3, 150, 0.0, OT_SHOT_BONE, SND_PUPPIES_TOWER_ATTACK, true},
    {OT_GRANNY_TOWER_AOE, TowerOf<AreaOfEffect>, G, 60, 0,
     {N, 0, 30, 6, 2.5f, 90, 0},
     -1, {}, -1, 1, 200, 0.0, OT_SHOT_DENTURES, SND_DENTURES_TOWER_ATTACK, true},
    {OT_GRANNY_TOWER_POISON, TowerOf<Poison>, G, 60, 0,
     {N, 0, 25, 5, 1.0f, 90, 0},
     -1, {}, -1, 2, 150, 0.0, OT_SHOT_BROCCOLI, SND_VEGGIES_TOWER_ATTACK, true},
    {OT_GRANNY_TOWER_AOE_BIG, TowerOf<AreaOfEffect>, G, 60, 0,
     {N, 0, 30, 10, 4.0f, 90, 0},
     -1, {}, -1, 4, 200, 0.0, OT_SHOT_CAKE, SND_CAKE_TOWER_ATTACK, true},
    // ---------------------------------------------------------- kid towers
    {OT_KID_TOWER_SINGLE, TowerOf<Single_Target>, K, 40, 0,
     {N, 0, 35, 5, 1.0f, 90, 30},
     -1, {}, -1, -1, 0, 0.0, OT_SHOT_TOILET_ROLL, SND_SLINGSHOT_TOWER_ATTACK, false},
    {OT_KID_TOWER_AOE, TowerOf<AreaOfEffect>, K, 40, 0,
     {N, 0, 35, 5, 1.5f, 90, 30},
     -1, {}, -1, -1, 0, 0.0, OT_SHOT_PILLOW, SND_PILLOW_TOWER_ATTACK, false},
    {OT_KID_TOWER_SLOW, TowerOf<SlowDown>, K, 40, 0,
     {N, 0, 35, 5, 1.0f, 90, 30},
     -1, {}, -1, -1, 0, 0.0, OT_SHOT_MUD, SND_MUD_TOWER_ATTACK, false},
    {OT_KID_TOWER_POISON, TowerOf<Poison>, K, 40, 0,
     {N, 0, 35, 5, 1.0f, 90, 30},
     -1, {}, -1, -1, 0, 0.0, OT_SHOT_FART, SND_WHOOPEE_TOWER_ATTACK, false},
    {OT_KID_TOWER_AOE_BIG, TowerOf<AreaOfEffect>, K, 40, 0,
     {N, 0, 35, 5, 4.0f, 90, 30},
     -1, {}, -1, -1, 0, 0.0, OT_SHOT_TOY_CAR, SND_CAR_TOWER_ATTACK, false},
};
// clang-format on

constexpr FighterKind kNoKind = {-1, nullptr, SIDE_NEUTRAL, 0, 0, {N, 0, 0, 0, 0.0f, 0, 0},
                                 -1, {}, -1, -1, 0, 0.0, OT_SHOT_COOKIE, -1, false};

// The boss by level; any other level gets the boss row's own 500 and 40.
struct BossStrength {
  // Compared with the level number that StatsFor finds; hp and damage replace the boss row's own.
  int level;
  int hp;
  int damage;
};
// Example: level 6 gives the boss 750 hit points and 40 damage, while level 5 is not listed and
// keeps the row's 500 and 40.
constexpr BossStrength kBossStrength[] = {
    {2, 300, 20}, {4, 500, 40}, {6, 750, 40}, {8, 1000, 50}, {10, 1250, 50},
};

// A step sets the stat to its value rather than adding to it, and hp and damage are truncated to
// int. An empty upgrade slot, as in the kid rows, value-initialises to UP_NONE and changes
// nothing.
void Apply(const StatChange& change, FighterStats& s) {
  switch (change.stat) {
    case UP_SPEED: s.speed = change.value; break;
    case UP_HP: s.hp = static_cast<int>(change.value); break;
    case UP_DAMAGE: s.damage = static_cast<int>(change.value); break;
    case UP_COOLDOWN: s.cooldown = change.value; break;
    case UP_REACH: s.reach = change.value; break;
    case UP_NONE: break;
  }
}

}  // namespace

// Returns the first row with the type; each type appears once in the table, so the row order does
// not matter.
const FighterKind* FindKind(int32_t type) {
  for (const FighterKind& kind : kFighterKinds) {
    if (kind.type == type) return &kind;
  }
  return nullptr;
}

// Returning kNoKind gives any type a row with no flags and zero stats.
const FighterKind& KindOf(int32_t type) {
  const FighterKind* kind = FindKind(type);
  return kind ? *kind : kNoKind;
}

const FighterKind* KindInHudSlot(int slot) {
  for (const FighterKind& kind : kFighterKinds) {
    // The slot >= 0 test keeps a negative slot from matching the -1 of rows with no button.
    // Example: slot 2 is OT_GRANNY_SPEED, and slot 9 finds nothing.
    if (slot >= 0 && kind.hudSlot == slot) return &kind;
  }
  return nullptr;
}

const FighterKind* KindInRingSlot(int slot) {
  for (const FighterKind& kind : kFighterKinds) {
    // Example: ring slot 0 is OT_GRANNY_TOWER_SINGLE and slot 4 is OT_GRANNY_TOWER_AOE_BIG; kid
    // towers hold -1 and never match.
    if (slot >= 0 && kind.ringSlot == slot) return &kind;
  }
  return nullptr;
}

FighterStats StatsFor(const FighterKind& kind) {
  FighterStats s = kind.stats;
  if (kind.shopColumn >= 0) {
    // The upgrade level is read through the member pointer that the shop column holds into
    // gProfile.
    const int steps = gProfile.*(kShopColumns[kind.shopColumn].level);
    // Steps are cumulative, so step 2 applies upgrade[0] and then upgrade[1]. Example: the granny
    // tank at step 2 has speed 60 and 100 hit points, up from 45 and 80.
    if (steps >= 1) Apply(kind.upgrade[0], s);
    if (steps >= 2) Apply(kind.upgrade[1], s);
  }
  if (kind.Has(KF_BOSS)) {
    // The running battle's level: during a restart from the pause menu the
    // current screen state is an overlay state, not the level.
    const int level = gLevel ? gLevel->levelNumber : static_cast<int>(gQNGameStateCurr);
    // Every row is checked rather than stopping at the first match; with one row per level the
    // result is the same.
    for (const BossStrength& row : kBossStrength) {
      if (row.level != level) continue;
      s.hp = row.hp;
      s.damage = row.damage;
    }
  }
  return s;
}

// gWorld is used here without a check, so it must exist; the new fighter is handed to gWorld->Add.
void MakeFighter(ObjectType type, float x, float y) {
  const FighterKind* kind = FindKind(type);
  if (!kind) return;
  // StatsFor runs at build time, so a shop upgrade or level change reaches only fighters built
  // after it.
  gWorld->Add(kind->runs(*kind, StatsFor(*kind), x, y));
}
