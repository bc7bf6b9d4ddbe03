// Registry of live game objects (gWorld): files every object by category,
// runs the update and draw passes in a fixed order, owns the battle's
// projectile and emitter pools, the dead list and the open overlay's
// objects.
//
// The World owns what its lists, pools and the background slot hold; the
// fade layers and the cursor sprite are destroyed by the program's
// tear-down, and the dead list only points into the soldier and tower
// queues. Destroying the World frees its containers, not the objects.
//
// The World handles every object as a GameObject: the lists of the
// battle's classes are ObjectLists, read as their class by the battle, and
// the battle's Projectile registers how the shot pool makes and tells its
// shots (RegisterShotPool).
#ifndef VEXMIRE_WORLD_H
#define VEXMIRE_WORLD_H

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "framework/ObjectList.h"

class GameObject;
class Soldier;
class Tower;
class Projectile;
class ParticleEmitter;
class Path;
class TowerNode;
class BlackScreen;

#define WORLD_POOL_SIZE 256

// How the projectile pool makes an idle shot, and whether a shot is in
// flight (the passes update and draw only those).
struct ShotPoolRules {
  GameObject* (*make)();
  bool (*inFlight)(const GameObject* shot);
};
// Registered once by the battle while the program starts; returns true.
bool RegisterShotPool(const ShotPoolRules& rules);

class World {
 public:
  World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Gives the object its serial number (not the fade layers) and files it
  // by category. Soldiers of a side other than 0 and 1, projectiles,
  // particles and emitters are numbered but not filed.
  void Add(GameObject* object);

  // Update pass: each object's Update, then its transform.
  void Update();
  // The same pass with the battle held still: soldiers, towers, shots,
  // effects and kid tower nodes only follow the camera; the interface,
  // buttons and overlay items run as usual.
  void UpdateHeld();
  // Draw pass, bottom layer first.
  void Draw();
  // Destroys the soldiers and towers queued in the dead list, last first.
  void RemoveDead();

  // Destroys the screen's lists (bases, interface, overlay items, buttons,
  // tower nodes, paths) and the background. Soldiers, towers, pools, fade
  // layers and the cursor stay.
  void ClearScreen();
  // Destroys every soldier and tower and, if they exist, both pools.
  void ClearBattle();
  // 256 projectiles, then 256 emitters, numbered in that order.
  void CreatePools();
  bool PoolsExist() const { return projectilePool.items[0] != nullptr; }

  // First object of that queue with this serial number, or null. Templates
  // only so that they compile where they are called, with the soldier and
  // tower classes known: callers write FindGranny(id).
  template <class S = Soldier>
  S* FindGranny(uint64_t id) const {
    const ObjectList<S>& queue = grannies;
    return queue.FindById(id);
  }
  template <class S = Soldier>
  S* FindKid(uint64_t id) const {
    const ObjectList<S>& queue = kids;
    return queue.FindById(id);
  }
  template <class T = Tower>
  T* FindTower(uint64_t id) const {
    const ObjectList<T>& queue = towers;
    return queue.FindById(id);
  }

  // Overlay objects: Update then transform, in order.
  void UpdateOverlayObjects();
  // Overlay objects, then the cursor: transform, Update, Draw.
  void RunOverlayObjects();
  // Destroys the overlay objects, last first, and empties the list.
  void DestroyOverlayObjects();

  // Starts a particle effect on the first free emitter; does nothing when
  // all are busy or no battle is loaded.
  void StartEffect(float x, float y, int32_t type, float spread, float duration);

  uint64_t nextId = 0;
  ObjectList<Soldier> grannies;
  ObjectList<Soldier> kids;
  ObjectList<Tower> towers;
  ObjectList<Projectile, std::array<GameObject*, WORLD_POOL_SIZE>> projectilePool = {};
  std::array<ParticleEmitter*, WORLD_POOL_SIZE> emitterPool = {};
  std::vector<GameObject*> bases;
  std::vector<GameObject*> interface;
  std::vector<GameObject*> buttons;
  std::vector<GameObject*> overlayItems;
  ObjectList<Path, std::vector<GameObject*>> paths;
  ObjectList<TowerNode, std::vector<GameObject*>> towerNodes;
  GameObject* background = nullptr;
  BlackScreen* fadeBack = nullptr;
  BlackScreen* fadeFront = nullptr;
  GameObject* cursor = nullptr;
  std::vector<GameObject*> deadList;
  std::vector<GameObject*> overlayObjects;

 private:
  void UpdatePass(bool battleRuns);
};

extern World* gWorld;

#endif
