// Every fighter kind in one row: the nine granny soldiers, the nine kid
// soldiers, the kid boss and the five towers of each side.
//
// A row holds all that is particular to its kind: the class that runs it,
// its side and size, the flags that set it apart within its class, its
// stats, what each step of its shop upgrade changes, where the player finds
// it (soldier button slot and price, build-spot ring slot and price) and
// what it fires. The classes (Soldier.h, Tower.h) read a fighter's row
// through Combatant::kind; no code tells kinds apart by their type ids.
//
// Looking for one kind, the saboteur for example: its rows are
// OT_GRANNY_SABOTEUR and OT_KID_SABOTEUR in FighterKinds.cpp, and the class
// that runs them is Rusher (Soldier.h, Soldier.cpp), with KF_SABOTEUR.
#ifndef VEXMIRE_FIGHTER_KINDS_H
#define VEXMIRE_FIGHTER_KINDS_H

#include <cstdint>

#include "framework/ObjectTypes.h"

class Combatant;
struct FighterKind;

// What sets a kind apart within the class that runs it.
enum KindFlag : uint32_t {
  KF_RUNNER = 1u << 0,    // Rusher: only runs for the enemy base, never fights
  KF_SABOTEUR = 1u << 1,  // Rusher: stops for enemy towers; shoves aside only its own kind
  KF_STUNNER = 1u << 2,   // Anti_Rusher: hits every enemy soldier in reach at once
  KF_HEALER = 1u << 3,    // Support: heals the farthest ally of another kind; a buff heals 3 more
  KF_BUFFER = 1u << 4,    // Support: buffs every ally in reach, itself included
  KF_BOSS = 1u << 5,      // strength by level; no slow, stun or poison; its fall wins, its
                          // arrival at the grannies' base loses
};

// The numbers a fighter is built with. Towers have no role and no speed.
struct FighterStats {
  int role;  // ROLE_NORMAL, ROLE_RUSHER or ROLE_ANTI_RUSHER (Combatant.h)
  float speed;
  int hp;
  int damage;  // negative for healers
  float cooldown;
  float reach;
  int bounty;  // money for the grannies when it falls
};

// One step of an upgrade: the stat it sets and the value it sets it to.
enum UpgradeStat { UP_NONE, UP_SPEED, UP_HP, UP_DAMAGE, UP_COOLDOWN, UP_REACH };
struct StatChange {
  UpgradeStat stat;
  float value;
};

// Builds a fighter of the kind with these stats at (x, y): the class that
// runs the kind. The caller files it in the World.
typedef Combatant* (*FighterMaker)(const FighterKind& kind, const FighterStats& stats, float x,
                                   float y);

struct FighterKind {
  int32_t type;       // object type id (and sprite slot)
  FighterMaker runs;  // the class that runs it
  int32_t side;
  float size;      // width and height
  uint32_t flags;  // KindFlag bits
  FighterStats stats;
  // The shop column (kShopColumns, battle/ShopTable.h) whose steps upgrade the kind, or
  // -1; step 1 applies upgrade[0], step 2 both.
  int shopColumn;
  StatChange upgrade[2];
  int hudSlot;          // soldier button slot 0 .. 8 (hotkey '1' + slot), or -1
  int ringSlot;         // tower choice on a build spot's ring 0 .. 4, or -1
  int price;            // money for a send or a build
  double sendCooldown;  // seconds the soldier button cools down after a send
  int32_t shot;         // projectile type of its volleys
  int fireSound;        // played when it fires, or -1
  bool fireSoundAt;     // at the fighter's position (else not positional)

  bool Has(uint32_t flag) const { return (flags & flag) != 0; }
};

// The row of a fighter type, or null for a type that is no fighter.
const FighterKind* FindKind(int32_t type);
// The row of a fighter type; any other type gets an empty row (no flags,
// no stats, fires cookies silently).
const FighterKind& KindOf(int32_t type);
// The kind on soldier button slot 0 .. 8, on ring slot 0 .. 4; null for any
// other slot.
const FighterKind* KindInHudSlot(int slot);
const FighterKind* KindInRingSlot(int slot);

// The stats a new fighter of the kind gets: a granny kind after the current
// profile's upgrade of its shop column; the boss by the running level (the
// current screen state outside a battle).
FighterStats StatsFor(const FighterKind& kind);

// Builds a fighter of this type with StatsFor its kind at (x, y) and files
// it in the World (soldiers start at their side's spawn point instead).
// Types that are no fighter build nothing.
void MakeFighter(ObjectType type, float x, float y);

#endif
