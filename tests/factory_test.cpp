// CreateObject's catalogue: what each type id builds (class, size, category,
// side, starting values), where it is filed, the soldier and tower stats,
// the profile-driven starting states, and the ids that build nothing.
// No window: every sprite slot is empty.
#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>
#include <vector>

#include "QNGameStateMgr.h"
#include "audio/AudioSystem.h"
#include "battle/BaseGauge.h"
#include "battle/BattleButtons.h"
#include "battle/Level.h"
#include "battle/Path.h"
#include "battle/TowerNode.h"
#include "battle/Soldier.h"
#include "battle/Tower.h"
#include "battle/WaveBar.h"
#include "framework/BlackScreen.h"
#include "framework/Button.h"
#include "framework/GameObject.h"
#include "framework/ObjectFactory.h"
#include "framework/Profile.h"
#include "framework/World.h"

namespace {

// Each test starts from a reset profile and a new empty World. Teardown destroys that World,
// resets the profile again, puts back the game state saved in SetUp and deletes gLevel. Deleting a
// null gLevel does nothing, so tests that never build a Level need no cleanup of their own.
class FactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The soldier and boss tests overwrite gQNGameStateCurr, so its value is saved before any test
    // body runs and restored in TearDown.
    savedState = gQNGameStateCurr;
    // The profile must be reset before anything is built, because shop buttons and granny stats
    // read their starting values from it at creation.
    gProfile.ResetProfile();
    gWorld = new World();
  }
  void TearDown() override {
    // The World is destroyed before the profile reset and state restore, so teardown builds
    // nothing and reads nothing from a half-reset profile.
    DestroyWorld();
    gProfile.ResetProfile();
    gQNGameStateCurr = savedState;
    delete gLevel;
    gLevel = nullptr;
  }
  void DestroyWorld() {
    // The lists are emptied first. The two fade layers and the cursor, which Filed treats as
    // single slots, are then deleted one by one. Deleting an empty slot is harmless, so this works
    // whatever the test built.
    gWorld->ClearBattle();
    gWorld->ClearScreen();
    delete gWorld->fadeBack;
    delete gWorld->fadeFront;
    delete gWorld->cursor;
    delete gWorld;
    gWorld = nullptr;
  }
  // Lets one test build many types in turn, each into an empty World, so BuildOne's check for
  // exactly one filed object holds for every row.
  void FreshWorld() {
    DestroyWorld();
    gWorld = new World();
  }

  // Everything the World holds, list by list.
  static std::vector<GameObject*> Filed() {
    // Gathers every list and single slot the World files objects in. An empty World gives an empty
    // vector, which the build-nothing test relies on.
    const World& w = *gWorld;
    std::vector<GameObject*> all(w.grannies.begin(), w.grannies.end());
    all.insert(all.end(), w.kids.begin(), w.kids.end());
    all.insert(all.end(), w.towers.begin(), w.towers.end());
    // The braced list takes pointers to these four lists. It only deduces one element type because
    // all four are the same container type.
    for (const auto* list : {&w.bases, &w.interface, &w.buttons, &w.overlayItems}) {
      all.insert(all.end(), list->begin(), list->end());
    }
    all.insert(all.end(), w.paths.begin(), w.paths.end());
    all.insert(all.end(), w.towerNodes.begin(), w.towerNodes.end());
    // The casts give the braced list a single element type, GameObject*, since the fade slots hold
    // BlackScreen pointers.
    for (GameObject* slot : {w.background, static_cast<GameObject*>(w.fadeBack),
                             static_cast<GameObject*>(w.fadeFront), w.cursor}) {
      // Empty slots are skipped, so they never count as built objects.
      if (slot) all.push_back(slot);
    }
    return all;
  }

  // Builds one type in a fresh World and returns its only object.
  GameObject* BuildOne(ObjectType type, float x = 12, float y = 34) {
    // Uses the default position (12, 34), which the picture test checks on every row. The count
    // check is an EXPECT so a row loop goes on after a bad row. Callers ASSERT on the null
    // returned when nothing was built.
    FreshWorld();
    CreateObject(type, x, y);
    const std::vector<GameObject*> all = Filed();
    EXPECT_EQ(all.size(), 1u) << "type " << type;
    return all.empty() ? nullptr : all[0];
  }

  // Holds gQNGameStateCurr between SetUp and TearDown.
  uint32_t savedState = 0;
};

// The exact class a picture-test row expects CreateObject to return: GameObject, Button,
// MojoButton or WaveFiller.
enum Kind { PLAIN, BUTTON, MOJO, FILLER };

TEST_F(FactoryTest, PicturesAndButtonsGetTheirRowsSizeCategorySideAndStartingValues) {
  struct Row {
    ObjectType type;
    Kind kind;
    float w, h;
    int32_t category;
    int32_t side;
    float frameStep;
    float texOffset;
    bool visible;
  };
  // The frame step shared by the six-step buttons, so the rows compare the same float the code
  // produces.
  const float sixth = 1.0f / 6.0f;
  // The radius is left out of the rows because it is always checked as half the width. The upgrade
  // panels take texOffset from their index: panel 0 gives 0.0 and panel 9 gives 0.9.
  const Row rows[] = {
      {OT_MENU_BUTTON_0, BUTTON, 192, 96, OC_BUTTON, 2, 0.25f, 0, true},
      {OT_MENU_BUTTON_3, BUTTON, 192, 96, OC_BUTTON, 2, 0.25f, 0, true},
      {OT_WAVE_FLAG_1, PLAIN, 30, 60, OC_OVERLAY_ITEM, 2, 0, 0, true},
      {OT_VOLUME_BUTTON_0, BUTTON, 96, 96, OC_BUTTON, 2, sixth, 0, true},
      {OT_SOUND_TOGGLE_1, BUTTON, 96, 96, OC_BUTTON, 2, sixth, 0, true},
      {OT_FULLSCREEN_TOGGLE, BUTTON, 96, 96, OC_BUTTON, 2, sixth, 0.5f, true},
      {OT_PLAYER_BUTTON_2, BUTTON, 300, 300, OC_BUTTON, 2, 0.25f, 0, true},
      {OT_UPGRADE_PANEL_0, PLAIN, 100, 300, OC_HUD, 2, 0, 0.0f, true},
      {OT_UPGRADE_PANEL_9, PLAIN, 100, 300, OC_HUD, 2, 0, 0.9f, true},
      {OT_QUIT_BUTTON_1, BUTTON, 100, 100, OC_BUTTON, 2, 0.25f, 0, false},
      {OT_GAME_STAT, PLAIN, 400, 400, OC_HUD, 2, 0, 0, false},
      {OT_STARS_LEFT, PLAIN, 200, 50, OC_HUD, 2, 0, 0, true},
      {OT_PAUSE_BUTTON, BUTTON, 60, 60, OC_BUTTON, 2, 0.25f, 0, true},
      {OT_TIME_BUTTON, BUTTON, 60, 60, OC_BUTTON, 2, sixth, 0, true},
      {OT_COIN, PLAIN, 25, 25, OC_HUD, 2, 0, 0, true},
      {OT_TUTORIAL_PAGE_1, PLAIN, 400, 200, OC_OVERLAY_ITEM, 2, 0, 0, false},
      {OT_TUTORIAL_PAGE_12, PLAIN, 400, 200, OC_OVERLAY_ITEM, 2, 0, 0, false},
      {OT_CURSOR, PLAIN, 50, 50, OC_CURSOR, 2, 0.5f, 0, true},
      {OT_KID_ICON, PLAIN, 30, 30, OC_HUD, 1, 0, 0, true},
      {OT_GRANNY_ICON, PLAIN, 30, 30, OC_HUD, 0, 0, 0, true},
      {OT_DELETE_PLAYER_BUTTON, BUTTON, 64, 64, OC_BUTTON, 2, 0.25f, 0, true},
      {OT_FULLSCREEN, PLAIN, 192, 96, OC_HUD, 2, 0, 0, true},
      {OT_LOCKED_LEVEL, BUTTON, 128, 192, OC_BUTTON, 2, 0, 0, true},
      {OT_LOCKED_GRANNY, BUTTON, 60, 60, OC_BUTTON, 2, 0, 0, true},
      {OT_BACK_BUTTON, BUTTON, 64, 64, OC_BUTTON, 2, 0.25f, 0, true},
      {OT_SHOP_BUTTON, BUTTON, 256, 64, OC_BUTTON, 2, 0.25f, 0, true},
      {OT_GRASS, PLAIN, 2160, 2160, OC_BACKGROUND, 2, 0, 0, true},
      {OT_BG_MAKER_LOGO, PLAIN, 1200, 600, OC_BACKGROUND, 2, 0, 0, true},
      {OT_BG_UPGRADE, PLAIN, 1200, 600, OC_BACKGROUND, 2, 0, 0, true},
      {OT_GRANNY_BASE, PLAIN, 200, 200, OC_BASE, 0, 0, 0, true},
      {OT_KID_BASE, PLAIN, 200, 200, OC_BASE, 1, 0, 0, true},
      {OT_UI_PANEL, PLAIN, 1200, 150, OC_HUD, 2, 0, 0, true},
      {OT_WAVE_BAR, PLAIN, 1100, 34.375f, OC_HUD, 2, 0, 0, true},
      {OT_WAVE_FILLER, FILLER, 0, 20, OC_OVERLAY_ITEM, 2, 0, 0, true},
      {OT_LEVEL_UP_BUTTON, MOJO, 100, 50, OC_BUTTON, 2, 0.25f, 0.75f, true},
  };
  for (const Row& row : rows) {
    // Tags every failure inside the loop with the row's type id.
    SCOPED_TRACE(row.type);
    GameObject* o = BuildOne(row.type);
    ASSERT_NE(o, nullptr);
    // Maps the row's Kind to the type_info the built object must have.
    const std::type_info& expected = row.kind == PLAIN    ? typeid(GameObject)
                                     : row.kind == BUTTON ? typeid(Button)
                                     : row.kind == MOJO   ? typeid(MojoButton)
                                                          : typeid(WaveFiller);
    // typeid on the dereferenced object compares the exact dynamic class. A subclass of Button
    // would fail a BUTTON row, so this is stricter than a dynamic_cast.
    EXPECT_EQ(typeid(*o), expected);
    EXPECT_EQ(o->type, row.type);
    EXPECT_FLOAT_EQ(o->pos.x, 12);
    EXPECT_FLOAT_EQ(o->pos.y, 34);
    EXPECT_FLOAT_EQ(o->size.x, row.w);
    EXPECT_FLOAT_EQ(o->size.y, row.h);
    EXPECT_FLOAT_EQ(o->radius, row.w / 2);
    EXPECT_EQ(o->category, row.category);
    EXPECT_EQ(o->side, row.side);
    EXPECT_FLOAT_EQ(o->frameStep, row.frameStep);
    EXPECT_FLOAT_EQ(o->texOffset, row.texOffset);
    EXPECT_EQ(o->visible, row.visible);
    EXPECT_EQ(o->rotation, 0.0f);
    // No row's object takes a serial number: id stays 0.
    EXPECT_EQ(o->id, 0u);
  }
  // Starting values that need a second look.
  GameObject* panel = BuildOne(OT_UPGRADE_PANEL_0 + 3);
  EXPECT_FLOAT_EQ(panel->texOffset, 0.3f);
  EXPECT_FLOAT_EQ(panel->texBase, 0.3f);
  // The first quit button starts disabled, while the second, in the rows, starts hidden.
  auto* quit = dynamic_cast<Button*>(BuildOne(OT_QUIT_BUTTON_0));
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->state, BS_DISABLED);
  // The MojoButton's blink timer starts at zero, and the button starts idle.
  auto* mojo = dynamic_cast<MojoButton*>(BuildOne(OT_LEVEL_UP_BUTTON));
  ASSERT_NE(mojo, nullptr);
  EXPECT_EQ(mojo->blinkTimer, 0.0);
  EXPECT_EQ(mojo->state, BS_IDLE);
  // The fullscreen toggle's base frame equals its starting offset, 0.5.
  EXPECT_FLOAT_EQ(BuildOne(OT_FULLSCREEN_TOGGLE)->texBase, 0.5f);
}

TEST_F(FactoryTest, IdsThatBuildNothingLeaveTheWorldUnchanged) {
  // A mix of named ids and raw out-of-range values, including 1000 and -1, that CreateObject must
  // quietly ignore.
  const ObjectType ids[] = {OT_SOLDIER_DESCRIPTION, OT_MELEE_HIT_0, OT_PATH_0, OT_PATH_1,
                            OT_UPGRADE_DESC_0, OT_TUTORIAL_PANEL_2, OT_TOWER_BUTTON_0,
                            OT_TOWER_DESC_4, OT_PAUSE_STATE_0, OT_END_GAME_2, OT_YES_NO_1,
                            OT_CONFIRMATION, OT_NEXT_LEVEL_BUTTON, OT_SHOT_IDLE,
                            OT_SHOT_COOKIE, 140, OT_SHOT_HEAL_KID, OT_NODE_BUTTON_1, OT_RING,
                            OT_TOWER_NODE, 184, OT_GRANNY_BAR, OT_GRANNY_FILLER, OT_STAR,
                            202, 210, 215, 216, 1000, -1};
  // No fresh World is made between ids, so an empty Filed after each call shows that none of the
  // ids so far built anything.
  for (ObjectType id : ids) {
    CreateObject(id, 0, 0);
    EXPECT_TRUE(Filed().empty()) << "type " << id;
  }
  // Ignored ids consume no serial number either.
  EXPECT_EQ(gWorld->nextId, 0u);
}

TEST_F(FactoryTest, BlackScreenFillsBothFadeSlotsBlackFirst) {
  // One OT_BLACK_SCREEN call fills both fade slots.
  CreateObject(OT_BLACK_SCREEN, 0, 0);
  ASSERT_NE(gWorld->fadeBack, nullptr);
  ASSERT_NE(gWorld->fadeFront, nullptr);
  // Nothing besides the two layers is filed.
  EXPECT_EQ(Filed().size(), 2u);
  struct Row {
    BlackScreen* layer;
    int32_t category;
    float alpha;
  };
  // The back layer starts fully opaque at alpha 1 and the front one fully clear at 0. Both start
  // shown and not fading.
  for (const Row& row : {Row{gWorld->fadeBack, OC_FADE_BACK, 1.0f},
                         Row{gWorld->fadeFront, OC_FADE_FRONT, 0.0f}}) {
    EXPECT_EQ(row.layer->category, row.category);
    EXPECT_EQ(row.layer->alpha, row.alpha);
    EXPECT_TRUE(row.layer->shown);
    EXPECT_FALSE(row.layer->fading);
    EXPECT_EQ(row.layer->type, OT_BLACK_SCREEN);
    EXPECT_EQ(row.layer->side, SIDE_NEUTRAL);
    EXPECT_FLOAT_EQ(row.layer->size.x, 1200);
    EXPECT_FLOAT_EQ(row.layer->size.y, 600);
  }
  EXPECT_EQ(gWorld->nextId, 0u);  // fade layers take no serial number
}

TEST_F(FactoryTest, GaugeSideAndVolumeBarFrameDependOnTheExactY) {
  // Only the y coordinate differs between these two gauges: at y -205 the gauge belongs to the
  // granny side, at y -200 to the kid side.
  EXPECT_EQ(BuildOne(OT_BASE_HEALTH, 500, -205)->side, SIDE_GRANNY);
  EXPECT_EQ(BuildOne(OT_BASE_HEALTH, 500, -200)->side, SIDE_KID);
  // Built again, because each BuildOne call destroys the object the previous call returned.
  GameObject* gauge = BuildOne(OT_BASE_HEALTH, 500, -205);
  EXPECT_NE(dynamic_cast<BaseGauge*>(gauge), nullptr);
  EXPECT_FLOAT_EQ(gauge->size.x, 30);
  EXPECT_EQ(gauge->category, OC_HUD);

  // The AudioSystem lives on the stack and gAudio points at it. Only EXPECT checks follow, so the
  // reset to nullptr at the end is always reached and gAudio never outlives the object.
  AudioSystem audio;
  audio.musicVolume = 0.6f;
  audio.effectsVolume = 0.2f;
  gAudio = &audio;
  GameObject* music = BuildOne(OT_VOLUME_BAR, 0, 50);
  // The y coordinate picks which volume the bar shows. Its offset is that volume times 5/6, so the
  // music bar at y 50 gives 0.6 × 5/6 = 0.5.
  EXPECT_FLOAT_EQ(music->texOffset, 0.5f);
  EXPECT_FLOAT_EQ(music->size.x, 350);
  GameObject* effects = BuildOne(OT_VOLUME_BAR, 0, -50);
  // The effects bar at y -50 reads the effects volume instead: 0.2 × 5/6.
  EXPECT_FLOAT_EQ(effects->texOffset, 0.2f * 5 / 6);
  gAudio = nullptr;
}

TEST_F(FactoryTest, LevelButtonsStartOnTheFrameGroupOfTheirStars) {
  // Level_Stars is indexed from zero, so index 1 holds level 2's stars.
  gProfile.Level_Stars[1] = 2;  // level 2
  gProfile.Level_Stars[9] = 3;  // level 10
  struct Row {
    ObjectType type;
    float offset;
  };
  // The starting frame moves three twelfth-frames per star. 0 stars gives 0, 2 stars give 2 × 3/12
  // = 0.5, and 3 stars give 0.75.
  for (const Row& row : {Row{OT_LEVEL_BUTTON_1, 0.0f}, Row{OT_LEVEL_BUTTON_2, 0.5f},
                         Row{OT_LEVEL_BUTTON_10, 0.75f}}) {
    SCOPED_TRACE(row.type);
    GameObject* b = BuildOne(row.type);
    EXPECT_EQ(typeid(*b), typeid(Button));
    EXPECT_FLOAT_EQ(b->texOffset, row.offset);
    EXPECT_FLOAT_EQ(b->texBase, row.offset);
    EXPECT_FLOAT_EQ(b->frameStep, 1.0f / 12);
    EXPECT_FLOAT_EQ(b->size.x, 128);
    EXPECT_FLOAT_EQ(b->size.y, 192);
  }
}

TEST_F(FactoryTest, SoldierButtonFilesItselfWithBarFillAndDescription) {
  // Soldier button 4 is built directly rather than through BuildOne, because it files four
  // objects: one button and three overlay items.
  CreateObject(OT_SOLDIER_BUTTON_0 + 4, -60, -250);
  ASSERT_EQ(gWorld->buttons.size(), 1u);
  // The three overlay items are filed in a fixed order: cooldown bar, cooldown fill, description.
  ASSERT_EQ(gWorld->overlayItems.size(), 3u);
  auto* b = dynamic_cast<SoldierButton*>(gWorld->buttons[0]);
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->size.x, 60);
  EXPECT_FLOAT_EQ(b->frameStep, 0.25f);
  EXPECT_EQ(b->category, OC_BUTTON);
  EXPECT_EQ(b->cooldownBar, gWorld->overlayItems[0]);
  EXPECT_EQ(b->cooldownFill, gWorld->overlayItems[1]);
  EXPECT_EQ(b->description, gWorld->overlayItems[2]);
  // The cooldown bar sits 20 below the button's y of -250.
  EXPECT_FLOAT_EQ(b->cooldownBar->pos.y, -270);
  // The fill starts with zero width.
  EXPECT_FLOAT_EQ(b->cooldownFill->size.x, 0);
  EXPECT_EQ(b->description->type, OT_SOLDIER_DESCRIPTION);
  // Description 4 starts on frame 4 / 10 = 0.4 and stays hidden until hover.
  EXPECT_FLOAT_EQ(b->description->texOffset, 0.4f);
  EXPECT_FALSE(b->description->visible);
  EXPECT_TRUE(b->cooldownBar->visible);
}

// ------------------------------------------------------------- Soldiers

TEST_F(FactoryTest, SoldiersGetTheirKindsClassStatsAndSideAtTheSpawnPoint) {
  // Grannies spawn at grannySpawn. Kids spawn at kidBase plus kidSpawnOffset, (1000, 300) + (0,
  // -50) = (1000, 250).
  gLevel = new Level();
  gLevel->grannySpawn = {50, 0};
  gLevel->kidBase = {1000, 300};
  gLevel->kidSpawnOffset = {0, -50};
  // A non-zero game state gives the boss row its hp 500 and damage 40.
  gQNGameStateCurr = 1;
  enum Cls { N, R, A, S };
  struct Row {
    ObjectType type;
    Cls cls;
    int role;
    float speed;
    int hp, damage;
    float cooldown, reach;
    int bounty;
  };
  // Rows give ids 0 to 18 in order. Range is checked as reach plus width, so the shooter's range
  // is 60 + 34 = 94.
  const Row rows[] = {
      {0, N, 0, 60, 45, 5, 1.2f, 60, 0},    {1, N, 0, 45, 80, 4, 1.5f, 1, 0},
      {2, R, 1, 120, 10, 0, 0.0f, 0, 0},    {3, R, 1, 60, 35, 5, 1.0f, 60, 0},
      {4, A, 2, 60, 50, 5, 0.6f, 60, 0},    {5, A, 2, 60, 100, 10, 0.5f, 1, 0},
      {6, A, 2, 60, 50, 12, 4.0f, 60, 0},   {7, S, 0, 60, 60, -10, 3.0f, 60, 0},
      {8, S, 0, 60, 60, 2, 0.4f, 60, 0},    {9, N, 0, 60, 20, 2, 0.6f, 60, 10},
      {10, N, 0, 45, 50, 2, 1.2f, 4, 30},   {11, R, 1, 120, 10, 0, 0.0f, 0, 10},
      {12, R, 1, 60, 25, 3, 1.0f, 60, 25},  {13, A, 2, 60, 25, 2, 0.4f, 60, 20},
      {14, A, 2, 60, 40, 5, 0.5f, 4, 40},   {15, A, 2, 60, 25, 10, 4.0f, 60, 35},
      {16, S, 0, 60, 25, -7, 1.5f, 60, 30}, {17, S, 0, 60, 25, 2, 0.4f, 60, 40},
      {18, A, 2, 30, 500, 40, 0.5f, 10, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    // Building at (-999, 999) shows the position argument is ignored: soldiers are placed at their
    // side's spawn point.
    GameObject* o = BuildOne(row.type, -999, 999);
    auto* s = dynamic_cast<Soldier*>(o);
    ASSERT_NE(s, nullptr);
    const std::type_info& cls = row.cls == N   ? typeid(Normal)
                                : row.cls == R ? typeid(Rusher)
                                : row.cls == A ? typeid(Anti_Rusher)
                                               : typeid(Support);
    EXPECT_EQ(typeid(*s), cls);
    // Ids up to OT_GRANNY_BUFF are granny soldiers; the rest are kids.
    const bool granny = row.type <= OT_GRANNY_BUFF;
    // Only the boss is drawn at double size, 68 instead of 34.
    const float w = row.type == OT_KID_BOSS ? 68 : 34;
    EXPECT_EQ(s->side, granny ? SIDE_GRANNY : SIDE_KID);
    EXPECT_EQ(granny ? gWorld->grannies.size() : gWorld->kids.size(), 1u);
    EXPECT_EQ(s->category, OC_SOLDIER);
    EXPECT_FLOAT_EQ(s->size.x, w);
    EXPECT_FLOAT_EQ(s->size.y, w);
    EXPECT_FLOAT_EQ(s->pos.x, granny ? 50 : 1000);
    EXPECT_FLOAT_EQ(s->pos.y, granny ? 0 : 250);
    EXPECT_EQ(s->role, row.role);
    EXPECT_FLOAT_EQ(s->speed, row.speed);
    // Soldiers start moving at full speed along x.
    EXPECT_FLOAT_EQ(s->velocity.x, row.speed);
    EXPECT_EQ(s->hp, row.hp);
    EXPECT_EQ(s->maxHp, row.hp);
    EXPECT_EQ(s->damage, row.damage);
    EXPECT_FLOAT_EQ(s->attackCooldown, row.cooldown);
    // attackElapsed starts equal to the cooldown, which the test checks as a double.
    EXPECT_DOUBLE_EQ(s->attackElapsed, static_cast<double>(row.cooldown));
    EXPECT_FLOAT_EQ(s->range, row.reach + w);
    EXPECT_EQ(s->bounty, row.bounty);
  }
}

TEST_F(FactoryTest, GrannyStatsFollowTheProfilesUpgradeLevelAtCreation) {
  // Per kind: the profile key, then stats at levels 0, 1 and 2 as
  // {speed, hp, damage, cooldown, reach}.
  struct Stats {
    float speed;
    int hp, damage;
    float cooldown, reach;
  };
  struct Row {
    // A pointer to the Profile field that holds this kind's upgrade level.
    int Profile::*key;
    Stats at[3];
  };
  const Row rows[9] = {
      {&Profile::Shooter_Upgrade, {{60, 45, 5, 1.2f, 60}, {60, 45, 5, 1.2f, 80}, {60, 45, 5, 0.9f, 80}}},
      {&Profile::Tank_Upgrade, {{45, 80, 4, 1.5f, 1}, {60, 80, 4, 1.5f, 1}, {60, 100, 4, 1.5f, 1}}},
      {&Profile::Speed_Upgrade, {{120, 10, 0, 0, 0}, {120, 20, 0, 0, 0}, {240, 20, 0, 0, 0}}},
      {&Profile::Saboteur_Upgrade, {{60, 35, 5, 1.0f, 60}, {80, 35, 5, 1.0f, 60}, {80, 35, 5, 0.7f, 60}}},
      {&Profile::Slow_Upgrade, {{60, 50, 5, 0.6f, 60}, {60, 50, 5, 0.6f, 80}, {60, 50, 8, 0.6f, 80}}},
      {&Profile::Bruiser_Upgrade, {{60, 100, 10, 0.5f, 1}, {60, 120, 10, 0.5f, 1}, {60, 120, 12, 0.5f, 1}}},
      {&Profile::Stun_Upgrade, {{60, 50, 12, 4.0f, 60}, {60, 50, 15, 4.0f, 60}, {60, 50, 15, 4.0f, 80}}},
      {&Profile::Heal_Upgrade, {{60, 60, -10, 3.0f, 60}, {60, 60, -10, 3.0f, 80}, {60, 60, -15, 3.0f, 80}}},
      {&Profile::Buff_Upgrade, {{60, 60, 2, 0.4f, 60}, {60, 75, 2, 0.4f, 60}, {60, 75, 2, 0.4f, 80}}},
  };
  // Each of the nine granny kinds is checked at upgrade levels 0, 1 and 2.
  for (int kind = 0; kind < 9; ++kind) {
    for (int level = 0; level <= 2; ++level) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " level " << level);
      // The profile is reset on each pass, so only the one upgrade under test is non-zero when the
      // soldier is built.
      gProfile.ResetProfile();
      // Sets that one upgrade level through the member pointer.
      gProfile.*(rows[kind].key) = level;
      const Stats& e = rows[kind].at[level];
      auto* s = dynamic_cast<Soldier*>(BuildOne(kind));
      ASSERT_NE(s, nullptr);
      EXPECT_FLOAT_EQ(s->speed, e.speed);
      EXPECT_EQ(s->hp, e.hp);
      EXPECT_EQ(s->damage, e.damage);
      EXPECT_FLOAT_EQ(s->attackCooldown, e.cooldown);
      // Range is reach plus the soldier's width of 34.
      EXPECT_FLOAT_EQ(s->range, e.reach + 34);
    }
  }
  // Kids ignore every upgrade.
  gProfile.Shooter_Upgrade = 2;
  // At Shooter_Upgrade 2 a granny shooter would reach 80 + 34. The kid shooter keeps the base 60 +
  // 34 = 94.
  auto* kid = dynamic_cast<Soldier*>(BuildOne(OT_KID_SHOOTER));
  EXPECT_FLOAT_EQ(kid->range, 60 + 34);
}

TEST_F(FactoryTest, BossStrengthFollowsTheCurrentLevel) {
  struct Row {
    uint32_t level;
    int hp, damage;
  };
  // The even levels 2 to 10 each have their own values. Levels 3 and 0 fall to the same 500 and 40
  // as level 4.
  const Row rows[] = {{2, 300, 20},   {4, 500, 40},   {6, 750, 40}, {8, 1000, 50},
                      {10, 1250, 50}, {3, 500, 40},   {0, 500, 40}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.level);
    // The boss reads gQNGameStateCurr at creation; TearDown restores it afterwards.
    gQNGameStateCurr = row.level;
    auto* boss = dynamic_cast<Anti_Rusher*>(BuildOne(OT_KID_BOSS));
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->hp, row.hp);
    EXPECT_EQ(boss->damage, row.damage);
    // Whatever the level, the boss carries no bounty.
    EXPECT_EQ(boss->bounty, 0);
  }
}

// --------------------------------------------------------------- Towers

TEST_F(FactoryTest, TowersGetTheirClassStatsAndKeepTheirPosition) {
  enum Cls { ST, SD, AOE, PO };
  struct Row {
    ObjectType type;
    Cls cls;
    int kind;
    int hp, bounty, damage;
    float cooldown;
  };
  // Rows cover tower ids 43 to 52. The granny towers carry bounty 0 and the kid towers 30.
  const Row rows[] = {
      {43, ST, TOWER_SINGLE_TARGET, 35, 0, 5, 1.0f},  {44, SD, TOWER_SLOW_DOWN, 30, 0, 5, 1.0f},
      {45, AOE, TOWER_AREA_OF_EFFECT, 30, 0, 6, 2.5f}, {46, PO, TOWER_POISON, 25, 0, 5, 1.0f},
      {47, AOE, TOWER_AREA_OF_EFFECT, 30, 0, 10, 4.0f}, {48, ST, TOWER_SINGLE_TARGET, 35, 30, 5, 1.0f},
      {49, AOE, TOWER_AREA_OF_EFFECT, 35, 30, 5, 1.5f}, {50, SD, TOWER_SLOW_DOWN, 35, 30, 5, 1.0f},
      {51, PO, TOWER_POISON, 35, 30, 5, 1.0f},         {52, AOE, TOWER_AREA_OF_EFFECT, 35, 30, 5, 4.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    // Unlike soldiers, towers keep the position they are given.
    auto* t = dynamic_cast<Tower*>(BuildOne(row.type, 250, -125));
    ASSERT_NE(t, nullptr);
    const std::type_info& cls = row.cls == ST   ? typeid(Single_Target)
                                : row.cls == SD ? typeid(SlowDown)
                                : row.cls == AOE ? typeid(AreaOfEffect)
                                                 : typeid(Poison);
    EXPECT_EQ(typeid(*t), cls);
    // Ids up to OT_GRANNY_TOWER_AOE_BIG are granny towers, 60 wide. The rest are kid towers, 40
    // wide.
    const bool granny = row.type <= OT_GRANNY_TOWER_AOE_BIG;
    const float w = granny ? 60 : 40;
    EXPECT_EQ(gWorld->towers.size(), 1u);
    EXPECT_EQ(t->side, granny ? SIDE_GRANNY : SIDE_KID);
    EXPECT_EQ(t->category, OC_TOWER);
    EXPECT_FLOAT_EQ(t->size.x, w);
    EXPECT_FLOAT_EQ(t->pos.x, 250);
    EXPECT_FLOAT_EQ(t->pos.y, -125);
    EXPECT_EQ(t->towerKind, row.kind);
    EXPECT_EQ(t->hp, row.hp);
    EXPECT_EQ(t->maxHp, row.hp);
    EXPECT_EQ(t->bounty, row.bounty);
    EXPECT_EQ(t->damage, row.damage);
    EXPECT_FLOAT_EQ(t->attackCooldown, row.cooldown);
    // Range is 90 plus width, so 150 for a granny tower and 130 for a kid tower.
    EXPECT_FLOAT_EQ(t->range, 90 + w);
    EXPECT_FLOAT_EQ(t->frameStep, 0.25f);
    // Towers start with frameTimer at 1 and not firing.
    EXPECT_FLOAT_EQ(t->frameTimer, 1.0f);
    EXPECT_FALSE(t->firing);
  }
}

// ---------------------------------------------------------- Shop buttons

TEST_F(FactoryTest, ShopButtonsStartDoneLockedOrIdleFromTheProfile) {
  struct Row {
    ObjectType type;
    float x;
    // Together, the type id and x pick the upgrade a shop button stands for.
    int Profile::*key;  // null: the button stands for no upgrade
    int level;
    int stars;
    int state;
  };
  const Row rows[] = {
      // Step 1.
      {95, -420, &Profile::Tank_Upgrade, 1, 0, BS_DONE},
      {95, -300, &Profile::Speed_Upgrade, 0, 0, BS_LOCKED},
      {95, 60, &Profile::Bruiser_Upgrade, 0, 1, BS_IDLE},
      {95, 420, &Profile::Buff_Upgrade, 2, 5, BS_DONE},
      {96, -540, &Profile::Shooter_Upgrade, 0, 0, BS_LOCKED},
      {96, 300, &Profile::Heal_Upgrade, 0, 3, BS_IDLE},
      {97, 0, &Profile::Saboteur_Upgrade, 1, 0, BS_DONE},
      {98, 0, &Profile::Money_Rate_Upgrade, 0, 0, BS_LOCKED},
      // Step 2.
      {99, 0, &Profile::Shooter_Upgrade, 2, 0, BS_DONE},
      {100, 0, &Profile::Tank_Upgrade, 1, 2, BS_IDLE},
      {100, 0, &Profile::Tank_Upgrade, 1, 1, BS_LOCKED},
      {101, -300, &Profile::Speed_Upgrade, 0, 9, BS_LOCKED},
      {101, -180, &Profile::Saboteur_Upgrade, 1, 2, BS_IDLE},
      {102, 0, &Profile::Heal_Upgrade, 1, 1, BS_LOCKED},
      {103, 180, &Profile::Stun_Upgrade, 2, 0, BS_DONE},
      {103, 60, &Profile::Bruiser_Upgrade, 1, 4, BS_IDLE},
      {104, 0, &Profile::Money_Rate_Upgrade, 1, 2, BS_IDLE},
      {105, 0, &Profile::Buff_Upgrade, 0, 5, BS_LOCKED},
      // Positions that stand for no upgrade keep the idle state.
      {95, 0, nullptr, 0, 0, BS_IDLE},
      {101, 999, nullptr, 0, 0, BS_IDLE},
  };
  const float sixth = 1.0f / 6;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.type << " at " << row.x);
    gProfile.ResetProfile();
    // Rows with no key leave every upgrade at its reset value of 0.
    if (row.key) gProfile.*(row.key) = row.level;
    gProfile.Stars_Collected = row.stars;
    FreshWorld();
    // Built with CreateObject, because a placement with a panel files two objects.
    CreateObject(row.type, row.x, 100);
    ASSERT_EQ(gWorld->buttons.size(), 1u);
    auto* b = dynamic_cast<DescriptionButton*>(gWorld->buttons[0]);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->state, row.state);
    // The starting frame follows the state: done is frame 4, locked frame 3, idle frame 0. A done
    // button therefore starts at 4 × 1/6.
    const float frame = row.state == BS_DONE ? 4 : row.state == BS_LOCKED ? 3 : 0;
    EXPECT_FLOAT_EQ(b->texOffset, frame * sixth);
    EXPECT_FLOAT_EQ(b->size.x, 80);
    EXPECT_FLOAT_EQ(b->frameStep, sixth);
    // Its description panel, when the placement has one, waits hidden
    // above the button.
    if (row.key) {
      ASSERT_NE(b->description, nullptr);
      EXPECT_FALSE(b->description->visible);
      // The panel sits 55.5 above the button: 100 + 55.5 = 155.5.
      EXPECT_FLOAT_EQ(b->description->pos.y, 155.5f);
      EXPECT_EQ(gWorld->overlayItems.size(), 1u);
    } else if (row.type == 95) {
      EXPECT_EQ(b->description, nullptr);
    }
  }
}

// Each placement's description panel: the shop's table column, the step-2
// panel wherever the button stands, none for a shared step-1 type off its
// columns.
TEST_F(FactoryTest, ShopButtonsShowTheirColumnsPanelOnTheirColumnsSide) {
  struct Row {
    ObjectType type;
    float x;
    int32_t panel;  // -1: none
    float dx;
  };
  // The panel column holds raw type ids and dx is the panel's x offset from the button: +175 puts
  // it to the right, -175 to the left. -1 marks placements with no panel.
  const Row rows[] = {
      {95, -420, 80, 175},  {95, -300, 80, 175},  {95, 60, 80, 175},   {95, 420, 81, -175},
      {96, -540, 82, 175},  {96, -60, 82, 175},   {96, 180, 82, 175},  {96, 300, 82, 175},
      {97, -180, 84, 175},  {97, 0, 84, 175},     {98, 540, 91, -175}, {99, -540, 85, 175},
      {100, -420, 86, 175}, {101, -300, 87, 175}, {101, -180, 87, 175}, {101, 999, 87, 175},
      {102, 300, 88, 175},  {103, -60, 89, 175},  {103, 60, 89, 175},  {103, 180, 89, 175},
      {103, 999, 89, 175},  {104, 540, 90, -175}, {105, 420, 83, -175}, {95, 0, -1, 0},
      {96, 420, -1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.type << " at " << row.x);
    FreshWorld();
    CreateObject(row.type, row.x, -50);
    // at(0) throws when no button was filed, and gtest reports the throw as a failure of this
    // test.
    auto* b = dynamic_cast<DescriptionButton*>(gWorld->buttons.at(0));
    ASSERT_NE(b, nullptr);
    if (row.panel < 0) {
      EXPECT_EQ(b->description, nullptr);
      EXPECT_TRUE(gWorld->overlayItems.empty());
      // A placement with no panel files nothing in overlayItems.
      continue;
    }
    ASSERT_NE(b->description, nullptr);
    EXPECT_EQ(b->description->type, row.panel);
    // The panel's x follows the button's x. At y -50 its y is -50 + 55.5 = 5.5.
    EXPECT_FLOAT_EQ(b->description->pos.x, row.x + row.dx);
    EXPECT_FLOAT_EQ(b->description->pos.y, 5.5f);
    EXPECT_FLOAT_EQ(b->description->size.x, 300);
    EXPECT_EQ(b->description->category, OC_OVERLAY_ITEM);
  }
}

// ------------------------------------------- Button and fade starting rules

TEST_F(FactoryTest, StateRulesOfTheButtonsTheFactoryMakes) {
  // A disabled quit button ignores everything until it is enabled.
  CreateObject(OT_QUIT_BUTTON_0, 0, 0);
  // back() picks the newest button, since this test keeps one World for both buttons.
  auto* quit = static_cast<Button*>(gWorld->buttons.back());
  quit->SetState(BS_HOVER);
  quit->SetState(BS_PRESSED);
  EXPECT_EQ(quit->state, BS_DISABLED);
  quit->SetState(BS_ENABLED);
  quit->SetState(BS_PRESSED);
  // BS_ENABLED releases the lock, after which a press is accepted.
  EXPECT_EQ(quit->state, BS_PRESSED);
  // The pressed state shows frame 2 at a step of 0.25: 2 × 0.25 = 0.5.
  EXPECT_FLOAT_EQ(quit->texOffset, 0.5f);

  // A locked shop button only leaves the lock by BS_UNLOCK, to idle; a
  // bought-out one is final.
  gProfile.Stars_Collected = 0;
  // With the profile reset in SetUp and no stars, button 97 at x 0 starts locked.
  CreateObject(97, 0, 0);
  auto* shop = static_cast<DescriptionButton*>(gWorld->buttons.back());
  ASSERT_EQ(shop->state, BS_LOCKED);
  shop->SetState(BS_HOVER);
  // Hover is ignored while the button is locked.
  EXPECT_EQ(shop->state, BS_LOCKED);
  shop->SetState(BS_UNLOCK);
  // BS_UNLOCK goes to idle and frame 0.
  EXPECT_EQ(shop->state, BS_IDLE);
  EXPECT_EQ(shop->texOffset, 0.0f);
  shop->SetState(BS_HOVER);
  // Hovering shows the description panel, and going back to idle hides it again.
  EXPECT_TRUE(shop->description->visible);
  shop->SetState(BS_IDLE);
  EXPECT_FALSE(shop->description->visible);
  shop->SetState(BS_DONE);
  shop->SetState(BS_IDLE);
  // Once done, a later idle request is ignored; the button stays on frame 4 of six.
  EXPECT_EQ(shop->state, BS_DONE);
  EXPECT_FLOAT_EQ(shop->texOffset, 4.0f / 6);
}

TEST_F(FactoryTest, TheBackLayerStartsBlackAndClearsWhileTheFrontOneStays) {
  CreateObject(OT_BLACK_SCREEN, 0, 0);
  BlackScreen* back = gWorld->fadeBack;
  BlackScreen* front = gWorld->fadeFront;
  int updates = 0;
  // The cap of 100 keeps the loop from spinning forever if the back layer never hides.
  while (back->shown && updates < 100) {
    back->Update();
    front->Update();
    ++updates;
  }
  // The first update only starts the ramp; 25 steps of 0.04 clear it.
  EXPECT_EQ(updates, 26);
  EXPECT_EQ(back->alpha, 0.0f);
  EXPECT_FALSE(back->fading);
  EXPECT_EQ(front->alpha, 0.0f);
  // The front layer stays shown at alpha 0 throughout.
  EXPECT_TRUE(front->shown);
}

// ------------------------------------------------------------ Catalogue

// Every type the game builds has its row, registered by the folder that
// owns it; every other type has none.
TEST(ObjectCatalogue, EveryTypeTheGameBuildsHasARowAndNoOtherDoes) {
  struct Range {
    ObjectType first, last;
  };
  // Inclusive ranges of every type id that must have a catalogue row.
  const Range built[] = {
      {OT_GRANNY_SHOOTER, OT_SOLDIER_BUTTON_8},   {OT_MENU_BUTTON_0, OT_KID_TOWER_AOE_BIG},
      {OT_WAVE_FLAG_0, OT_UPGRADE_PANEL_9},        {OT_UPGRADE_BUTTON_0, OT_UPGRADE_BUTTON_10},
      {OT_QUIT_BUTTON_0, OT_QUIT_BUTTON_1},        {OT_GAME_STAT, OT_GAME_STAT},
      {OT_STARS_LEFT, OT_TIME_BUTTON},             {OT_COIN, OT_COIN},
      {OT_TUTORIAL_PAGE_1, OT_LOCKED_GRANNY},      {OT_BACK_BUTTON, OT_SHOP_BUTTON},
      {OT_GRASS, OT_WAVE_FILLER},                  {OT_LEVEL_UP_BUTTON, OT_LEVEL_UP_BUTTON},
  };
  // The loop runs two ids past each end of the valid range, so ids outside it are also checked for
  // having no row.
  for (ObjectType type = -2; type < OBJECT_TYPE_COUNT + 2; ++type) {
    bool expected = false;
    // A type is expected to have a row when any range contains it.
    for (const Range& r : built) expected = expected || (type >= r.first && type <= r.last);
    const CatalogueRow* row = CatalogueRowFor(type);
    EXPECT_EQ(row != nullptr, expected) << "type " << type;
    if (row) {
      // A row found for a type must cover that type within its first and last bounds.
      EXPECT_LE(row->first, type);
      EXPECT_GE(row->last, type);
    }
  }
}

// Two folders claiming one type would leave it to link order which one
// builds it: the second claim ends the program at start-up instead.
TEST(ObjectCatalogueDeathTest, ASecondRowForATypeEndsTheProgram) {
  // Claims OT_PAUSE_BUTTON, which a folder already registers, so registration must stop the
  // program.
  static const CatalogueRow again[] = {
      {OT_PAUSE_BUTTON, OT_PAUSE_BUTTON, MakePicture, 1, 1, OC_HUD, SIDE_NEUTRAL, 0, false}};
  // EXPECT_DEATH runs the registration in a child process, so the duplicate row never reaches this
  // process's catalogue.
  EXPECT_DEATH(RegisterCatalogue(again), "type 131 has two rows");
  static const CatalogueRow outside[] = {
      {OT_STAR, OBJECT_TYPE_COUNT, MakePicture, 1, 1, OC_HUD, SIDE_NEUTRAL, 0, false}};
  // The failure message names the first id at fault.
  EXPECT_DEATH(RegisterCatalogue(outside), "type 201 has a row that builds nothing valid");
}

}  // namespace
