/*
 * Keeps the game's objects in per-category lists and slots and runs them each frame. Add numbers
 * and files an object, UpdatePass runs updates and transforms, Draw paints in a fixed layer order,
 * and RemoveDead, ClearScreen and ClearBattle destroy objects. The projectile and emitter pools
 * are fixed arrays filled by CreatePools and emptied by ClearBattle; a null first projectile slot
 * means no pools, and the passes test that first.
 */
#include "framework/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "framework/BlackScreen.h"
#include "framework/GameObject.h"
#include "framework/Particles.h"

World* gWorld = nullptr;

namespace {

// Null until RegisterShotPool runs; CreatePools aborts while make is null.
ShotPoolRules sShotPool = {nullptr, nullptr};

// Lists are walked by index with their length read at every step, so an
// object that an Update appends is updated in the same pass.
template <typename List>
void UpdateAll(List& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    GameObject* o = list.at(i);
    o->Update();
    o->BuildTransform();
  }
}

template <typename List>
void TransformAll(List& list) {
  for (size_t i = 0; i < list.size(); ++i) list.at(i)->BuildTransform();
}

template <typename List>
void DrawAll(List& list) {
  for (size_t i = 0; i < list.size(); ++i) list.at(i)->Draw();
}

// Destroys every object of the list, last first, and empties it.
template <typename List>
void DestroyFromBack(List& list) {
  while (!list.empty()) {
    GameObject* o = list.back();
    list.pop_back();
    delete o;
  }
}

// Destroys every object of the queue, front first, and empties it.
template <typename Queue>
void DestroyFromFront(Queue& queue) {
  while (!queue.empty()) {
    GameObject* o = queue.front();
    queue.pop_front();
    delete o;
  }
}

// Destroys the first entry of the queue with this serial number.
template <typename Queue>
void DestroyById(Queue& queue, uint64_t id) {
  // Only the first match is destroyed; when no entry has the id, nothing is deleted and the queue
  // is unchanged.
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if ((*it)->id == id) {
      GameObject* o = *it;
      queue.erase(it);
      delete o;
      return;
    }
  }
}

// Visible emitters of these two types draw early, just above the paths; every other visible
// emitter draws after the bases.
bool IsGroundEffect(int32_t type) { return type == 210 || type == 212; }

// Quit, pause-menu and end-of-game buttons stay above the fade layers.
bool IsTopButton(int32_t type) { return type >= OT_QUIT_BUTTON_0 && type <= OT_END_GAME_2; }

}  // namespace

bool RegisterShotPool(const ShotPoolRules& rules) {
  sShotPool = rules;
  return true;
}

void World::Add(GameObject* object) {
  const int32_t category = object->category;
  // Ids count up in adding order: with nextId at 5, the next numbered object gets 5 and nextId
  // becomes 6. Fade layers leave nextId unchanged.
  if (category != OC_FADE_BACK && category != OC_FADE_FRONT) object->id = nextId++;

  switch (category) {
    case OC_SOLDIER:
      if (object->side == SIDE_GRANNY) {
        grannies.items.push_back(object);
      } else if (object->side == SIDE_KID) {
        kids.items.push_back(object);
      }
      break;
    case OC_TOWER: towers.items.push_back(object); break;
    case OC_BASE: bases.push_back(object); break;
    case OC_HUD:
    case OC_NODE_BUTTON: interface.push_back(object); break;
    case OC_BUTTON:
    case OC_WORLD_BUTTON: buttons.push_back(object); break;
    case OC_OVERLAY_ITEM:
    case OC_WORLD_PANEL: overlayItems.push_back(object); break;
    case OC_TOWER_NODE: towerNodes.items.push_back(object); break;
    case OC_PATH: paths.items.push_back(object); break;
    case OC_BACKGROUND: background = object; break;
    case OC_FADE_BACK: fadeBack = static_cast<BlackScreen*>(object); break;
    case OC_FADE_FRONT: fadeFront = static_cast<BlackScreen*>(object); break;
    case OC_CURSOR: cursor = object; break;
    default: break;  // projectiles, particles and emitters live in the pools
  }
}

void World::Update() { UpdatePass(true); }

void World::UpdateHeld() { UpdatePass(false); }

void World::UpdatePass(bool battleRuns) {
  if (battleRuns) {
    UpdateAll(grannies.items);
    UpdateAll(kids.items);
    UpdateAll(towers.items);
  } else {
    TransformAll(grannies.items);
    TransformAll(kids.items);
    TransformAll(towers.items);
  }
  // Runs only once CreatePools has filled the pools. Shots not in flight and hidden emitters get
  // neither Update nor transform; with the battle held, the rest only rebuild their transforms.
  if (PoolsExist()) {
    for (size_t i = 0; i < projectilePool.size(); ++i) {
      GameObject* p = projectilePool.items.at(i);
      if (!sShotPool.inFlight(p)) continue;
      if (battleRuns) p->Update();
      p->BuildTransform();
    }
    for (size_t i = 0; i < emitterPool.size(); ++i) {
      ParticleEmitter* e = emitterPool.at(i);
      if (!e->visible) continue;
      if (battleRuns) e->Update();
      e->BuildTransform();
    }
  }
  UpdateAll(interface);
  UpdateAll(buttons);
  UpdateAll(overlayItems);
  if (battleRuns) {
    UpdateAll(towerNodes.items);
  } else {
    TransformAll(towerNodes.items);
  }
  TransformAll(bases);  // bases have no behaviour of their own
  TransformAll(paths.items);
  if (background) background->BuildTransform();
  // Unlike the lists, the back fade layer and the cursor build their transform before their Update
  // runs.
  if (fadeBack) {
    fadeBack->BuildTransform();
    fadeBack->Update();
  }
  // The screens and overlays that use the front layer drive its fade.
  if (fadeFront) fadeFront->BuildTransform();
  if (cursor) {
    cursor->BuildTransform();
    cursor->Update();
  }
}

// Layers from the bottom: background, paths, ground effects, tower nodes, world buttons, towers,
// grannies, kids, shots in flight, bases, other effects, interface, plain buttons, overlay items,
// then the fade layers and what stays above them.
void World::Draw() {
  const bool pools = PoolsExist();
  if (background) background->Draw();
  DrawAll(paths.items);
  if (pools) {
    for (ParticleEmitter* e : emitterPool) {
      if (e->visible && IsGroundEffect(e->type)) e->Draw();
    }
  }
  DrawAll(towerNodes.items);
  // Only OC_WORLD_BUTTON entries draw here, among the map layers; OC_BUTTON entries draw after the
  // interface, apart from the top buttons.
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons.at(i)->category == OC_WORLD_BUTTON) buttons.at(i)->Draw();
  }
  DrawAll(towers.items);
  DrawAll(grannies.items);
  DrawAll(kids.items);
  if (pools) {
    for (GameObject* p : projectilePool.items) {
      if (sShotPool.inFlight(p)) p->Draw();
    }
  }
  DrawAll(bases);
  if (pools) {
    for (ParticleEmitter* e : emitterPool) {
      if (e->visible && !IsGroundEffect(e->type)) e->Draw();
    }
  }
  for (size_t i = 0; i < interface.size(); ++i) {
    if (interface.at(i)->type != OT_GAME_STAT) interface.at(i)->Draw();
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    GameObject* b = buttons.at(i);
    if (b->category == OC_BUTTON && !IsTopButton(b->type)) b->Draw();
  }
  DrawAll(overlayItems);
  // The fade layers darken everything below; the statistics panel, the
  // quit, pause-menu and end-of-game buttons and the cursor stay on top.
  if (fadeBack && fadeBack->shown) fadeBack->Draw();
  if (fadeFront && fadeFront->shown) fadeFront->Draw();
  for (size_t i = 0; i < interface.size(); ++i) {
    if (interface.at(i)->type == OT_GAME_STAT) interface.at(i)->Draw();
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (IsTopButton(buttons.at(i)->type)) buttons.at(i)->Draw();
  }
  if (cursor) cursor->Draw();
}

void World::RemoveDead() {
  while (!deadList.empty()) {
    GameObject* e = deadList.back();
    deadList.pop_back();
    // An object queued twice would otherwise be read again after it was
    // destroyed.
    deadList.erase(std::remove(deadList.begin(), deadList.end(), e), deadList.end());

    // Category, side and id are copied before DestroyById deletes the object e points to. Entries
    // of any other category, or soldiers of another side, only leave the list and are not
    // destroyed.
    const int32_t category = e->category;
    const int32_t side = e->side;
    const uint64_t id = e->id;
    if (category == OC_TOWER) {
      DestroyById(towers.items, id);
    } else if (category == OC_SOLDIER) {
      if (side == SIDE_GRANNY) {
        DestroyById(grannies.items, id);
      } else if (side == SIDE_KID) {
        DestroyById(kids.items, id);
      }
    }
  }
}

void World::ClearScreen() {
  DestroyFromBack(bases);
  DestroyFromBack(interface);
  DestroyFromBack(overlayItems);
  DestroyFromBack(buttons);
  DestroyFromBack(towerNodes.items);
  DestroyFromBack(paths.items);
  // Nulling the slot after the delete makes UpdatePass and Draw skip the background until Add
  // fills it again.
  delete background;
  background = nullptr;
}

void World::ClearBattle() {
  // The dead list only points into the queues emptied here.
  deadList.clear();
  DestroyFromFront(grannies.items);
  DestroyFromFront(kids.items);
  DestroyFromFront(towers.items);
  if (!PoolsExist()) return;
  // Nulling every slot leaves PoolsExist false, so the passes and StartEffect skip the pools and
  // CreatePools can fill them again.
  for (GameObject*& p : projectilePool.items) {
    delete p;
    p = nullptr;
  }
  for (ParticleEmitter*& e : emitterPool) {
    // Each emitter's particles are deleted here, before the emitter itself.
    for (Particle*& particle : e->particles) {
      delete particle;
      particle = nullptr;
    }
    delete e;
    e = nullptr;
  }
}

void World::CreatePools() {
  // Aborts the program when no shot pool was registered, since every projectile comes from its
  // make function.
  if (!sShotPool.make) {
    std::fprintf(stderr, "World: no shot pool is registered\n");
    std::abort();
  }
  // Expects empty slots: each is overwritten, not freed. Numbering continues from nextId,
  // projectiles first; with nextId at 10, shots get 10 to 265 and emitters 266 to 521.
  for (GameObject*& p : projectilePool.items) {
    p = sShotPool.make();
    p->id = nextId++;
  }
  for (ParticleEmitter*& e : emitterPool) {
    e = new ParticleEmitter();
    e->id = nextId++;
  }
}

void World::UpdateOverlayObjects() {
  for (size_t i = 0; i < overlayObjects.size(); ++i) {
    GameObject* o = overlayObjects.at(i);
    o->Update();
    o->BuildTransform();
  }
}

// Each object is drawn right after its own Update, so later objects paint over earlier ones and
// the cursor, handled last, ends on top.
void World::RunOverlayObjects() {
  for (size_t i = 0; i < overlayObjects.size(); ++i) {
    GameObject* o = overlayObjects.at(i);
    o->BuildTransform();
    o->Update();
    o->Draw();
  }
  if (cursor) {
    cursor->BuildTransform();
    cursor->Update();
    cursor->Draw();
  }
}

void World::DestroyOverlayObjects() { DestroyFromBack(overlayObjects); }

void World::StartEffect(float x, float y, int32_t type, float spread, float duration) {
  if (!PoolsExist()) return;
  // Takes the first emitter that is not visible: with emitters 0 and 1 showing, emitter 2 starts.
  // Setting visible marks it busy, so the next call picks another.
  for (ParticleEmitter* e : emitterPool) {
    if (e->visible) continue;
    e->Start(x, y, type, spread, duration);
    e->visible = true;
    return;
  }
}
