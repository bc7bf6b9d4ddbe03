// The World's filing, pass order and removal rules, and the GameObject rules
// the passes rely on (construction, spawn points, transforms, base Update).
// No window: objects are made with every sprite slot empty, so nothing
// reaches the renderer.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "battle/BaseGauge.h"
#include "battle/Level.h"
#include "battle/Path.h"
#include "battle/Projectile.h"
#include "battle/Soldier.h"
#include "battle/Tower.h"
#include "battle/TowerNode.h"
#include "battle/WaveBar.h"
#include "framework/AssetTable.h"
#include "framework/BlackScreen.h"
#include "framework/Camera.h"
#include "framework/GameClock.h"
#include "framework/GameObject.h"
#include "framework/Particles.h"
#include "framework/World.h"

namespace {

// Shared log, cleared in SetUp. Destructors write to it too, so deletes in TearDown append after a
// test's checks.
std::vector<std::string> gLog;

// Objects of every kind the World files, each logging its Update, Draw and
// destruction under a name.
struct Named {
  std::string name;
};

// A 10 x 10 GameObject at the origin with whatever category, type and side a test asks for, so Add
// can be made to file it anywhere.
class LogObject : public GameObject, public Named {
 public:
  LogObject(std::string n, int32_t category, int32_t type = OT_COIN, int32_t side = SIDE_NEUTRAL)
      : GameObject(0, 0, side, 10, 10, category, type), Named{std::move(n)} {}
  ~LogObject() override { gLog.push_back("~" + name); }
  void Update() override { gLog.push_back("U:" + name); }
  void Draw() override { gLog.push_back("D:" + name); }
};

class LogSoldier : public Soldier, public Named {
 public:
  // The type follows the side: a kid shooter for SIDE_KID, a granny shooter type for any other
  // side.
  LogSoldier(std::string n, int32_t side)
      : Soldier(60, ROLE_NORMAL, 10, 0, 1, 1, 60, side, 0, 0, 34, 34,
                side == SIDE_KID ? OT_KID_SHOOTER : OT_GRANNY_SHOOTER),
        Named{std::move(n)} {}
  ~LogSoldier() override { gLog.push_back("~" + name); }
  void Update() override { gLog.push_back("U:" + name); }
  void Draw() override { gLog.push_back("D:" + name); }
};

class LogTower : public Tower, public Named {
 public:
  explicit LogTower(std::string n)
      : Tower(TOWER_SINGLE_TARGET, 35, 0, 5, 1, 90, SIDE_KID, 0, 0, 40, 40,
              OT_KID_TOWER_SINGLE),
        Named{std::move(n)} {}
  ~LogTower() override { gLog.push_back("~" + name); }
  void Update() override { gLog.push_back("U:" + name); }
  void Draw() override { gLog.push_back("D:" + name); }
};

class LogPath : public Path, public Named {
 public:
  explicit LogPath(std::string n) : Path(0, 0, OT_PATH_0), Named{std::move(n)} {}
  ~LogPath() override { gLog.push_back("~" + name); }
  void Update() override { gLog.push_back("U:" + name); }
  void Draw() override { gLog.push_back("D:" + name); }
};

class LogNode : public TowerNode, public Named {
 public:
  explicit LogNode(std::string n) : TowerNode(0, 0, OT_KID_TOWER_SINGLE), Named{std::move(n)} {}
  ~LogNode() override { gLog.push_back("~" + name); }
  void Update() override { gLog.push_back("U:" + name); }
  void Draw() override { gLog.push_back("D:" + name); }
};

class LogFade : public BlackScreen, public Named {
 public:
  // The category given decides whether Add files it as the back or the front fade.
  LogFade(std::string n, int32_t category) : BlackScreen(0, 0, category, 0), Named{std::move(n)} {}
  ~LogFade() override { gLog.push_back("~" + name); }
  void Update() override { gLog.push_back("U:" + name); }
  void Draw() override { gLog.push_back("D:" + name); }
};

// A fresh World with no sprites loaded; tears down whatever a test filed.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    gWorld = new World();
  }
  // ClearBattle, ClearScreen and DestroyOverlayObjects destroy what is filed; the fades and cursor
  // are deleted by hand because those clears leave them, as the clear test shows. gLevel is
  // deleted because some tests make one.
  void TearDown() override {
    gWorld->ClearBattle();
    gWorld->ClearScreen();
    gWorld->DestroyOverlayObjects();
    delete gWorld->fadeBack;
    delete gWorld->fadeFront;
    delete gWorld->cursor;
    delete gWorld;
    gWorld = nullptr;
    delete gLevel;
    gLevel = nullptr;
  }

  // One object in every list and slot, filed in a scrambled order.
  void FillEveryList() {
    gWorld->Add(new LogObject("background", OC_BACKGROUND, OT_BG_MAIN_MENU));
    gWorld->Add(new LogObject("cursor", OC_CURSOR, OT_CURSOR));
    gWorld->Add(new LogObject("stat", OC_HUD, OT_GAME_STAT));
    gWorld->Add(new LogObject("hud", OC_HUD));
    // A ring of category OC_NODE_BUTTON, filed with the interface per the filing table.
    gWorld->Add(new LogObject("ring", OC_NODE_BUTTON, OT_RING));
    gWorld->Add(new LogObject("quit", OC_BUTTON, OT_QUIT_BUTTON_0));
    gWorld->Add(new LogObject("button", OC_BUTTON, OT_BACK_BUTTON));
    gWorld->Add(new LogObject("worldButton", OC_WORLD_BUTTON, OT_NODE_BUTTON_1));
    gWorld->Add(new LogObject("endGame", OC_BUTTON, OT_END_GAME_2));
    gWorld->Add(new LogObject("item", OC_OVERLAY_ITEM, OT_WAVE_FLAG_0));
    gWorld->Add(new LogObject("panel", OC_WORLD_PANEL, OT_TOWER_DESC_0));
    // The base is on the kid side.
    gWorld->Add(new LogObject("base", OC_BASE, OT_KID_BASE, SIDE_KID));
    gWorld->Add(new LogPath("path"));
    gWorld->Add(new LogNode("node"));
    gWorld->Add(new LogTower("tower"));
    gWorld->Add(new LogSoldier("kid", SIDE_KID));
    gWorld->Add(new LogSoldier("granny", SIDE_GRANNY));
    gWorld->Add(new LogFade("front", OC_FADE_FRONT));
    gWorld->Add(new LogFade("back", OC_FADE_BACK));
  }
};

TEST_F(WorldTest, AddFilesByCategoryAndNumbersAllButTheFadeLayers) {
  struct Row {
    int32_t category;
    int32_t side;
    // Returns the address of the container this row should land in, so the container is identified
    // by address.
    const void* (*where)(const World&);
  };
  const Row rows[] = {
      {OC_SOLDIER, SIDE_GRANNY, [](const World& w) -> const void* { return &w.grannies; }},
      {OC_SOLDIER, SIDE_KID, [](const World& w) -> const void* { return &w.kids; }},
      {OC_TOWER, SIDE_KID, [](const World& w) -> const void* { return &w.towers; }},
      {OC_BASE, SIDE_GRANNY, [](const World& w) -> const void* { return &w.bases; }},
      {OC_HUD, SIDE_NEUTRAL, [](const World& w) -> const void* { return &w.interface; }},
      {OC_NODE_BUTTON, SIDE_NEUTRAL, [](const World& w) -> const void* { return &w.interface; }},
      {OC_BUTTON, SIDE_NEUTRAL, [](const World& w) -> const void* { return &w.buttons; }},
      {OC_WORLD_BUTTON, SIDE_GRANNY, [](const World& w) -> const void* { return &w.buttons; }},
      {OC_OVERLAY_ITEM, SIDE_NEUTRAL, [](const World& w) -> const void* { return &w.overlayItems; }},
      {OC_WORLD_PANEL, SIDE_NEUTRAL, [](const World& w) -> const void* { return &w.overlayItems; }},
      {OC_TOWER_NODE, SIDE_KID, [](const World& w) -> const void* { return &w.towerNodes; }},
      {OC_PATH, SIDE_NEUTRAL, [](const World& w) -> const void* { return &w.paths; }},
  };
  // Ids count up from 0 in Add order across every filed list.
  uint64_t expectedId = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.category);
    GameObject* o = nullptr;
    // Fighters, towers, paths and nodes need their engine classes to be filed there; the other
    // rows are plain LogObjects with the row's category and side.
    if (row.category == OC_SOLDIER) {
      o = new LogSoldier("s", row.side);
    } else if (row.category == OC_TOWER) {
      o = new LogTower("t");
    } else if (row.category == OC_PATH) {
      o = new LogPath("p");
    } else if (row.category == OC_TOWER_NODE) {
      o = new LogNode("n");
    } else {
      o = new LogObject("o", row.category, OT_COIN, row.side);
    }
    gWorld->Add(o);
    EXPECT_EQ(o->id, expectedId++);
    // Exactly one container holds it: the row's.
    const World& w = *gWorld;
    // Each container paired with its size, so the checks below can name it by address.
    const std::vector<std::pair<const void*, size_t>> sizes = {
        {&w.grannies, w.grannies.size()}, {&w.kids, w.kids.size()},
        {&w.towers, w.towers.size()},     {&w.bases, w.bases.size()},
        {&w.interface, w.interface.size()}, {&w.buttons, w.buttons.size()},
        {&w.overlayItems, w.overlayItems.size()}, {&w.towerNodes, w.towerNodes.size()},
        {&w.paths, w.paths.size()}};
    size_t holders = 0;
    for (const auto& s : sizes) {
      if (s.second == 0) continue;
      holders += s.second;
    }
    // Each Add files one object, so after n rows the sizes of all lists sum to n; a sum above n
    // would mean an object was filed twice.
    EXPECT_EQ(holders, expectedId);  // each object filed once, nowhere else
    bool inOwn = false;
    // interface and overlayItems each serve two rows, so the check is only that the row's
    // container is non-empty.
    for (const auto& s : sizes) {
      if (s.first == row.where(w) && s.second > 0) inOwn = true;
    }
    EXPECT_TRUE(inOwn);
  }

  auto* back = new LogFade("back", OC_FADE_BACK);
  auto* front = new LogFade("front", OC_FADE_FRONT);
  auto* cursor = new LogObject("cursor", OC_CURSOR, OT_CURSOR);
  auto* background = new LogObject("bg", OC_BACKGROUND, OT_GRASS);
  gWorld->Add(back);
  gWorld->Add(front);
  gWorld->Add(cursor);
  gWorld->Add(background);
  EXPECT_EQ(gWorld->fadeBack, back);
  EXPECT_EQ(gWorld->fadeFront, front);
  EXPECT_EQ(gWorld->cursor, cursor);
  EXPECT_EQ(gWorld->background, background);
  // Both fade layers keep id 0 and take no number: the cursor gets the 12 that the twelve rows
  // left next, and the background 13.
  EXPECT_EQ(back->id, 0u);
  EXPECT_EQ(front->id, 0u);
  EXPECT_EQ(cursor->id, expectedId);
  EXPECT_EQ(background->id, expectedId + 1);
}

// A neutral soldier files in neither fighter list, and a Projectile handed to Add files nowhere
// the passes reach. Both still take numbers 0 and 1. No list owns them, so the test deletes them.
TEST_F(WorldTest, UnfiledKindsAreNumberedButNeverUpdatedOrDrawn) {
  // A soldier of the neutral side, and pool kinds handed to Add.
  auto* stray = new LogSoldier("stray", SIDE_NEUTRAL);
  auto* shot = new Projectile();
  gWorld->Add(stray);
  gWorld->Add(shot);
  EXPECT_EQ(stray->id, 0u);
  EXPECT_EQ(shot->id, 1u);
  EXPECT_TRUE(gWorld->grannies.empty());
  EXPECT_TRUE(gWorld->kids.empty());
  gWorld->Update();
  gWorld->Draw();
  EXPECT_TRUE(gLog.empty());
  delete stray;
  delete shot;
}

TEST_F(WorldTest, UpdatePassRunsInFixedOrderAndBuildsEveryTransform) {
  FillEveryList();
  gWorld->Update();
  // Grannies, kids and towers first. Then the interface, buttons and overlay items, each in filing
  // order. The node, back fade and cursor come last.
  const std::vector<std::string> expected = {
      "U:granny", "U:kid",    "U:tower",       "U:stat",    "U:hud",  "U:ring",
      "U:quit",   "U:button", "U:worldButton", "U:endGame", "U:item", "U:panel",
      "U:node",   "U:back",   "U:cursor"};
  EXPECT_EQ(gLog, expected);

  // Bases, paths, the background and the front fade have no Update but
  // still get their transform (a built matrix has m[2][2] = 1).
  std::vector<GameObject*> all = {gWorld->bases[0], gWorld->paths[0], gWorld->background,
                                  gWorld->fadeBack, gWorld->fadeFront, gWorld->cursor,
                                  gWorld->grannies[0], gWorld->towers[0]};
  for (GameObject* o : all) EXPECT_FLOAT_EQ(o->transform.m[2][2], 1.0f) << o->type;
}

TEST_F(WorldTest, ObjectAppendedDuringThePassIsUpdatedInTheSamePass) {
  class Spawner : public LogObject {
   public:
    // An OC_HUD object, so it and its child both sit in the interface list.
    Spawner() : LogObject("spawner", OC_HUD) {}
    void Update() override {
      LogObject::Update();
      // spawned stops a second child if the spawner is updated again.
      if (!spawned) gWorld->Add(new LogObject("child", OC_HUD));
      spawned = true;
    }
    bool spawned = false;
  };
  gWorld->Add(new Spawner());
  gWorld->Update();
  // The child's update follows at once, so the interface pass reaches entries appended during it.
  EXPECT_EQ(gLog, (std::vector<std::string>{"U:spawner", "U:child"}));
}

TEST_F(WorldTest, DrawPassLayersFadesBelowTheStatPanelTopButtonsAndCursor) {
  FillEveryList();
  gWorld->fadeBack->shown = true;
  gWorld->fadeFront->shown = true;
  gWorld->Draw();
  // Drawn in layers, not filing order. The world button sits between the node and the tower, below
  // the fighters. The stat panel, quit button and end-game button draw above both fades, and the
  // cursor is drawn last.
  const std::vector<std::string> expected = {
      "D:background", "D:path",  "D:node",  "D:worldButton", "D:tower",  "D:granny",
      "D:kid",        "D:base",  "D:hud",   "D:ring",        "D:button", "D:item",
      "D:panel",      "D:back",  "D:front", "D:stat",        "D:quit",   "D:endGame",
      "D:cursor"};
  EXPECT_EQ(gLog, expected);

  // Hidden fade layers are skipped.
  gLog.clear();
  gWorld->fadeBack->shown = false;
  gWorld->fadeFront->shown = false;
  gWorld->Draw();
  for (const std::string& line : gLog) {
    EXPECT_NE(line, "D:back");
    EXPECT_NE(line, "D:front");
  }
}

TEST_F(WorldTest, RemoveDeadDestroysQueuedFightersLastQueuedFirst) {
  auto* granny = new LogSoldier("granny", SIDE_GRANNY);
  auto* kid = new LogSoldier("kid", SIDE_KID);
  auto* tower = new LogTower("tower");
  auto* survivor = new LogSoldier("survivor", SIDE_KID);
  auto* hud = new LogObject("hud", OC_HUD);
  for (GameObject* o : std::vector<GameObject*>{granny, kid, tower, survivor, hud}) {
    gWorld->Add(o);
  }
  // Queued out of filing order; RemoveDead works from the back, so granny goes first and kid last.
  gWorld->deadList = {kid, tower, hud, granny};
  gWorld->RemoveDead();
  // hud is in the queue but not a fighter, so it is only dropped from the queue and never
  // destroyed.
  EXPECT_EQ(gLog, (std::vector<std::string>{"~granny", "~tower", "~kid"}));
  EXPECT_TRUE(gWorld->deadList.empty());
  EXPECT_TRUE(gWorld->grannies.empty());
  EXPECT_TRUE(gWorld->towers.empty());
  ASSERT_EQ(gWorld->kids.size(), 1u);
  EXPECT_EQ(gWorld->kids[0], survivor);
  // Entries of other kinds are only dropped.
  ASSERT_EQ(gWorld->interface.size(), 1u);
  EXPECT_EQ(gWorld->interface[0], hud);
}

TEST_F(WorldTest, RemoveDeadDestroysAFighterQueuedTwiceOnlyOnce) {
  auto* kid = new LogSoldier("kid", SIDE_KID);
  gWorld->Add(kid);
  // The same kid twice: the log shows one destruction, so the second entry finds nothing left to
  // destroy.
  gWorld->deadList = {kid, kid};
  gWorld->RemoveDead();
  EXPECT_EQ(gLog, (std::vector<std::string>{"~kid"}));
  EXPECT_TRUE(gWorld->kids.empty());
}

TEST_F(WorldTest, ClearScreenAndClearBattleEachLeaveTheOthersLists) {
  FillEveryList();
  gWorld->Add(new LogObject("overlay", OC_HUD));  // goes to interface
  gWorld->CreatePools();

  gLog.clear();
  gWorld->ClearScreen();
  // Each list emptied from its back, lists in a fixed order.
  const std::vector<std::string> screen = {
      "~base",  "~overlay", "~ring",        "~hud",   "~stat", "~panel",      "~item",
      "~endGame", "~worldButton", "~button", "~quit", "~node", "~path", "~background"};
  EXPECT_EQ(gLog, screen);
  EXPECT_EQ(gWorld->background, nullptr);
  // ClearScreen leaves the fighter queues, the pools, the fades and the cursor.
  EXPECT_EQ(gWorld->grannies.size(), 1u);
  EXPECT_EQ(gWorld->kids.size(), 1u);
  EXPECT_EQ(gWorld->towers.size(), 1u);
  EXPECT_TRUE(gWorld->PoolsExist());
  EXPECT_NE(gWorld->fadeBack, nullptr);
  EXPECT_NE(gWorld->cursor, nullptr);

  gWorld->Add(new LogObject("hud2", OC_HUD));
  gWorld->Add(new LogObject("background2", OC_BACKGROUND, OT_GRASS));
  gWorld->Add(new LogSoldier("granny2", SIDE_GRANNY));
  gLog.clear();
  // A kid already queued dead when the battle is cleared: it is destroyed once and the queue comes
  // back empty.
  gWorld->deadList.push_back(gWorld->kids[0]);
  gWorld->ClearBattle();
  // Each queue emptied from its front.
  EXPECT_EQ(gLog, (std::vector<std::string>{"~granny", "~granny2", "~kid", "~tower"}));
  EXPECT_TRUE(gWorld->deadList.empty());  // nothing left pointing at freed fighters
  EXPECT_FALSE(gWorld->PoolsExist());
  for (auto* p : gWorld->projectilePool) EXPECT_EQ(p, nullptr);
  for (auto* e : gWorld->emitterPool) EXPECT_EQ(e, nullptr);
  EXPECT_EQ(gWorld->interface.size(), 1u);
  EXPECT_NE(gWorld->background, nullptr);
  EXPECT_NE(gWorld->fadeFront, nullptr);
}

TEST_F(WorldTest, PoolsAreNumberedProjectilesFirstAndSkippedWhenAbsent) {
  // No battle: both passes run without touching the (null) pools.
  gWorld->Update();
  gWorld->Draw();
  gWorld->StartEffect(0, 0, 203, 0, 0);

  // From 7, projectiles take 7 to 7 + N - 1 and emitters 7 + N to 7 + 2N - 1, where N is
  // WORLD_POOL_SIZE; nextId ends at 7 + 2N.
  gWorld->nextId = 7;
  gWorld->CreatePools();
  for (size_t i = 0; i < WORLD_POOL_SIZE; ++i) {
    EXPECT_EQ(gWorld->projectilePool[i]->id, 7 + i);
    EXPECT_EQ(gWorld->emitterPool[i]->id, 7 + WORLD_POOL_SIZE + i);
  }
  EXPECT_EQ(gWorld->nextId, 7u + 2 * WORLD_POOL_SIZE);
  const Projectile* idle = gWorld->projectilePool[0];
  EXPECT_FALSE(idle->active);
  EXPECT_EQ(idle->type, OT_SHOT_IDLE);
  EXPECT_EQ(idle->category, OC_PROJECTILE);
  EXPECT_FLOAT_EQ(idle->size.x, 10.0f);
  // A 10-wide idle shot has radius 5.
  EXPECT_FLOAT_EQ(idle->radius, 5.0f);
  // Idle projectiles and free emitters are neither updated nor drawn.
  gWorld->Update();
  gWorld->Draw();
}

TEST_F(WorldTest, StartEffectTakesTheFirstFreeEmitterAndDropsWhenAllAreBusy) {
  gWorld->CreatePools();
  // Emitter 0 counts as busy while visible, so the effect goes to emitter 1.
  gWorld->emitterPool[0]->visible = true;
  gWorld->StartEffect(10, 20, 203, 0, 0);
  EXPECT_TRUE(gWorld->emitterPool[1]->visible);
  EXPECT_EQ(gWorld->emitterPool[1]->type, 203);
  EXPECT_FLOAT_EQ(gWorld->emitterPool[1]->pos.x, 10.0f);
  EXPECT_FALSE(gWorld->emitterPool[2]->visible);

  for (auto* e : gWorld->emitterPool) e->visible = true;
  const float before = gWorld->emitterPool[0]->pos.x;
  // Every emitter is busy, so the effect is dropped: emitter 0 keeps its position.
  gWorld->StartEffect(99, 99, 203, 0, 0);
  EXPECT_FLOAT_EQ(gWorld->emitterPool[0]->pos.x, before);
  for (auto* e : gWorld->emitterPool) e->visible = false;
}

TEST_F(WorldTest, FindLooksUpEachQueueBySerialNumber) {
  auto* granny = new LogSoldier("granny", SIDE_GRANNY);
  auto* kid = new LogSoldier("kid", SIDE_KID);
  auto* tower = new LogTower("tower");
  gWorld->Add(granny);
  gWorld->Add(kid);
  gWorld->Add(tower);
  EXPECT_EQ(gWorld->FindGranny(granny->id), granny);
  EXPECT_EQ(gWorld->FindKid(kid->id), kid);
  EXPECT_EQ(gWorld->FindTower(tower->id), tower);
  // Each Find searches only its own queue, so a kid's id is not found among grannies, nor a
  // tower's among kids; 12345 was never given out.
  EXPECT_EQ(gWorld->FindGranny(kid->id), nullptr);
  EXPECT_EQ(gWorld->FindKid(tower->id), nullptr);
  EXPECT_EQ(gWorld->FindTower(12345), nullptr);
}

TEST_F(WorldTest, OverlayObjectsRunOnlyThroughTheOverlayOperations) {
  gWorld->Add(new LogObject("cursor", OC_CURSOR, OT_CURSOR));
  gWorld->overlayObjects = {new LogObject("a", OC_HUD), new LogObject("b", OC_BUTTON)};
  gWorld->Update();
  gWorld->Draw();
  // Update and Draw never reach overlayObjects; only the cursor runs.
  EXPECT_EQ(gLog, (std::vector<std::string>{"U:cursor", "D:cursor"}));

  gLog.clear();
  gWorld->UpdateOverlayObjects();
  EXPECT_EQ(gLog, (std::vector<std::string>{"U:a", "U:b"}));
  gLog.clear();
  gWorld->RunOverlayObjects();
  // Each overlay object is updated and drawn in turn, then the cursor, with transforms built as
  // the m[2][2] check shows.
  EXPECT_EQ(gLog, (std::vector<std::string>{"U:a", "D:a", "U:b", "D:b", "U:cursor",
                                             "D:cursor"}));
  EXPECT_FLOAT_EQ(gWorld->overlayObjects[0]->transform.m[2][2], 1.0f);

  gLog.clear();
  gWorld->DestroyOverlayObjects();
  // Destroyed from the back of the list.
  EXPECT_EQ(gLog, (std::vector<std::string>{"~b", "~a"}));
  EXPECT_TRUE(gWorld->overlayObjects.empty());
}

// ------------------------------------------------------------ GameObject

class GameObjectTest : public WorldTest {};

TEST_F(GameObjectTest, ConstructionDefaultsAndSlotRange) {
  // Arguments: position, side, width, height, category, type, rotation. The id stays 0 until Add
  // numbers the object.
  GameObject o(5, 6, SIDE_KID, 100, 50, OC_HUD, OT_COIN, 30);
  EXPECT_FLOAT_EQ(o.pos.x, 5);
  EXPECT_FLOAT_EQ(o.pos.y, 6);
  EXPECT_FLOAT_EQ(o.radius, 50);
  EXPECT_TRUE(o.visible);
  EXPECT_FALSE(o.headingSet);
  EXPECT_EQ(o.id, 0u);
  EXPECT_FLOAT_EQ(o.rotation, 30);
  EXPECT_EQ(o.texOffset, 0.0f);
  EXPECT_EQ(o.frameStep, 0.0f);
  EXPECT_EQ(o.mesh, nullptr);  // no sprites loaded

  // The type is also the sprite slot: 0 .. 215 only.
  EXPECT_NO_THROW(GameObject(0, 0, 2, 1, 1, OC_HUD, 215));
  // The type indexes the sprite slots, so 216 and -1 throw std::out_of_range.
  EXPECT_THROW(GameObject(0, 0, 2, 1, 1, OC_HUD, 216), std::out_of_range);
  EXPECT_THROW(GameObject(0, 0, 2, 1, 1, OC_HUD, -1), std::out_of_range);

  // An assets table with a sprite in the slot hands over its handles.
  AssetTable table;
  Sprite sprite;
  // Distinct pointer values that are only compared and never used.
  sprite.mesh = reinterpret_cast<QNGfxVertexList*>(0x10);
  sprite.outline = reinterpret_cast<QNGfxVertexList*>(0x20);
  sprite.texture = reinterpret_cast<QNGfxTexture*>(0x30);
  table.sprites[OT_COIN] = &sprite;
  gAssets = &table;
  GameObject withSprite(0, 0, 2, 1, 1, OC_HUD, OT_COIN);
  // gAssets and the slot are restored at once, since the table is local to this test.
  gAssets = nullptr;
  table.sprites[OT_COIN] = nullptr;
  EXPECT_EQ(withSprite.mesh, sprite.mesh);
  EXPECT_EQ(withSprite.outlineMesh, sprite.outline);
  EXPECT_EQ(withSprite.texture, sprite.texture);
}

TEST_F(GameObjectTest, SoldiersStartAtTheirSidesSpawnPointWithTheWalkStrip) {
  gLevel = new Level();
  gLevel->grannySpawn = {50, 0};
  gLevel->kidBase = {900, 200};
  gLevel->kidSpawnOffset = {-50, 0};
  GameObject granny(-400, 77, SIDE_GRANNY, 34, 34, OC_SOLDIER, OT_GRANNY_TANK);
  GameObject kid(-400, 77, SIDE_KID, 34, 34, OC_SOLDIER, OT_KID_TANK);
  GameObject neutral(-400, 77, SIDE_NEUTRAL, 34, 34, OC_SOLDIER, OT_KID_TANK);
  GameObject tower(-400, 77, SIDE_KID, 40, 40, OC_TOWER, OT_KID_TOWER_AOE);
  EXPECT_FLOAT_EQ(granny.pos.x, 50);
  EXPECT_FLOAT_EQ(granny.pos.y, 0);
  // A kid starts at kidBase plus kidSpawnOffset: 900 - 50 = 850 and 200 + 0 = 200. The neutral
  // soldier and the tower keep their given position.
  EXPECT_FLOAT_EQ(kid.pos.x, 850);
  EXPECT_FLOAT_EQ(kid.pos.y, 200);
  EXPECT_FLOAT_EQ(neutral.pos.x, -400);
  EXPECT_FLOAT_EQ(tower.pos.x, -400);
  // A soldier starts on its walk strip, at offset 0.125 with step 0.125 and timer 0.05; a tower
  // gets no frame step.
  EXPECT_FLOAT_EQ(granny.texOffset, 0.125f);
  EXPECT_FLOAT_EQ(granny.frameStep, 0.125f);
  EXPECT_FLOAT_EQ(granny.frameTimer, 0.05f);
  EXPECT_EQ(tower.frameStep, 0.0f);
}

// Where the transform puts a point of the unit mesh.
QNVec2 Apply(const GameObject& o, float x, float y) {
  const QNVec2 v = {x, y};
  QNVec2 r;
  QNMtx33MultVec(&r, &o.transform, &v);
  return r;
}

TEST_F(GameObjectTest, ScreenSpaceFollowsTheCameraWorldSpaceZoomsAboutTheOrigin) {
  Camera camera;
  camera.pos = {300, -40};
  camera.shakeOffset = {2, 1};
  camera.zoom = 2.0f;
  gCamera = &camera;

  GameObject button(0, 0, SIDE_NEUTRAL, 100, 50, OC_BUTTON, OT_BACK_BUTTON);
  button.BuildTransform();
  // The mesh's corners sit at plus and minus 0.5.
  QNVec2 lo = Apply(button, -0.5f, -0.5f), hi = Apply(button, 0.5f, 0.5f);
  // 100 x 50 around the view centre whatever the zoom.
  EXPECT_NEAR(lo.x, 302 - 50, 1e-3);
  EXPECT_NEAR(lo.y, -39 - 25, 1e-3);
  EXPECT_NEAR(hi.x, 302 + 50, 1e-3);
  EXPECT_NEAR(hi.y, -39 + 25, 1e-3);

  GameObject tower(10, 20, SIDE_GRANNY, 100, 50, OC_TOWER, OT_GRANNY_TOWER_AOE);
  tower.BuildTransform();
  lo = Apply(tower, -0.5f, -0.5f);
  hi = Apply(tower, 0.5f, 0.5f);
  // A world-space tower is scaled about the origin: position (10, 20) becomes (20, 40), and its
  // half-sizes 50 and 25 become 100 and 50.
  EXPECT_NEAR(lo.x, 20 - 100, 1e-3);
  EXPECT_NEAR(lo.y, 40 - 50, 1e-3);
  EXPECT_NEAR(hi.x, 20 + 100, 1e-3);
  EXPECT_NEAR(hi.y, 40 + 50, 1e-3);

  // Rotation acts before the scale: a quarter turn of a 100 x 50 road piece
  // sends the unit mesh's right edge to the top (x 0, y 25 x zoom).
  GameObject road(0, 0, SIDE_NEUTRAL, 100, 50, OC_PATH, OT_PATH_0, 90);
  road.BuildTransform();
  const QNVec2 p = Apply(road, 0.5f, 0.0f);
  EXPECT_NEAR(p.x, 0, 0.05);
  EXPECT_NEAR(p.y, 50, 1e-2);
  gCamera = nullptr;
}

TEST_F(GameObjectTest, BaseHealthGaugeFrameFollowsItsSidesHitPoints) {
  gLevel = new Level();
  struct Row {
    int hp;
    float frame;
  };
  const Row rows[] = {{20, 0.0f}, {18, 0.0f}, {17, 0.25f}, {10, 0.25f},
                      {9, 0.5f},  {1, 0.5f},  {0, 0.75f},  {-2, 0.75f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hp);
    // The y of -205 makes this gauge the grannies' and -200 the kids', as the ASSERTs check.
    BaseGauge granny(0, -205);  // the grannies' row
    BaseGauge kid(0, -200);
    ASSERT_EQ(granny.side, SIDE_GRANNY);
    ASSERT_EQ(kid.side, SIDE_KID);
    gLevel->resources.grannyBaseHp = row.hp;
    gLevel->resources.kidBaseHp = 20;
    granny.Update();
    kid.Update();
    // Granny hp 18 to 20 gives frame 0, 10 to 17 gives 0.25, 1 to 9 gives 0.5, and 0 or below
    // 0.75. The kid gauge reads only the kids' hp, 20, so it stays at 0.
    EXPECT_FLOAT_EQ(granny.texOffset, row.frame);
    EXPECT_FLOAT_EQ(kid.texOffset, 0.0f);
  }
}

TEST_F(GameObjectTest, WaveFillerGrowsOncePerSecondOfWaitingUpToTheFullBar) {
  GameClock clock;
  gClock = &clock;
  gLevel = new Level();
  gLevel->levelNumber = 1;  // the tutorial's bar stays empty
  gLevel->waveCount = 4;
  gLevel->now = 10.0;
  gLevel->barTickTime = 9.5;
  WaveFiller filler(-541, 0);
  // One step per second of waiting: the full width over 4 waves of 60 seconds.
  const float step = WAVE_FILLER_FULL_WIDTH / 4 / 60;

  // now 10 less tick 9.5 is half a second, so it does not grow.
  filler.Update();  // half a second: nothing yet
  EXPECT_EQ(filler.size.x, 0.0f);

  gLevel->barTickTime = 9.0;
  filler.Update();
  EXPECT_FLOAT_EQ(filler.size.x, step);
  // The width grows by one step while the centre moves half a step right, so the left edge stays
  // at -541; the tick time moves to now.
  EXPECT_FLOAT_EQ(filler.pos.x, -541 + step / 2);  // left edge stays put
  EXPECT_EQ(gLevel->barTickTime, 10.0);

  gLevel->now = 11.0;
  gLevel->waves.waveActive = true;  // a wave is being sent
  filler.Update();
  // While a wave is active the bar stays put even though a second has passed.
  EXPECT_FLOAT_EQ(filler.size.x, step);

  gLevel->waves.waveActive = false;
  clock.timeScale = 2;  // double speed: the same step, as game seconds come twice as fast
  filler.Update();
  EXPECT_FLOAT_EQ(filler.size.x, 2 * step);

  // A second less the rounding of a sum of double-speed frames counts.
  gLevel->now = gLevel->barTickTime + 30 * (2.0 / 60) - 1e-12;
  filler.Update();
  EXPECT_FLOAT_EQ(filler.size.x, 3 * step);

  filler.size.x = WAVE_FILLER_FULL_WIDTH - 1;
  gLevel->now = 20.0;
  filler.Update();
  // Growth stops at the full width, including on later updates.
  EXPECT_EQ(filler.size.x, WAVE_FILLER_FULL_WIDTH);
  gLevel->now = 30.0;
  filler.Update();
  EXPECT_EQ(filler.size.x, WAVE_FILLER_FULL_WIDTH);
  gClock = nullptr;
}

TEST_F(GameObjectTest, CursorSpriteHangsFromTheCursorPoint) {
  GameCursor cursor;
  cursor.x = -600;
  cursor.y = 300;
  gCursor = &cursor;
  GameObject sprite(0, 0, SIDE_NEUTRAL, 50, 50, OC_CURSOR, OT_CURSOR);
  sprite.Update();
  // The sprite hangs half its 50 size right and down from the cursor: -600 + 25 = -575 and 300 -
  // 25 = 275.
  EXPECT_FLOAT_EQ(sprite.pos.x, -575);
  EXPECT_FLOAT_EQ(sprite.pos.y, 275);
  gCursor = nullptr;
}

}  // namespace
