/*
 * Turns an object type id and a position into game objects and files them in gWorld. CreateObject
 * checks the id is in 0 .. 200, then picks a builder by id range: soldiers go through
 * CreateSoldier, towers through CreateTower, and most interface pieces through AddPicture or
 * AddButton with a size fixed per type. Soldier stats start from the kSoldiers table. Granny kinds
 * then take the upgrade levels read from gProfile, and the boss takes stats set by the level. Shop
 * upgrade buttons get their state from the same profile levels and star count when they are built.
 */
#include "framework/ObjectFactory.h"

#include "QNGameStateMgr.h"
#include "audio/AudioSystem.h"
#include "battle/BaseGauge.h"
#include "battle/Level.h"
#include "battle/Soldier.h"
#include "battle/Tower.h"
#include "battle/WaveBar.h"
#include "framework/Button.h"
#include "framework/GameObject.h"
#include "framework/Profile.h"
#include "framework/ScreenLayout.h"
#include "framework/World.h"
#include "frontend/BlackScreen.h"
#include "frontend/Shop.h"

namespace {

enum SoldierClass { SC_NORMAL, SC_RUSHER, SC_ANTI_RUSHER, SC_SUPPORT };

struct SoldierRow {
  SoldierClass cls;
  SoldierStats stats;  // role, speed, hp, damage, cooldown, reach, bounty
};

// Kinds 0 .. 18 before upgrades; the boss's hp and damage come by level.
const SoldierRow kSoldiers[19] = {
    {SC_NORMAL, {ROLE_NORMAL, 60, 45, 5, 1.2f, 60, 0}},              // granny shooter
    {SC_NORMAL, {ROLE_NORMAL, 45, 80, 4, 1.5f, 1, 0}},               // granny tank
    {SC_RUSHER, {ROLE_RUSHER, 120, 10, 0, 0.0f, 0, 0}},              // granny speed
    {SC_RUSHER, {ROLE_RUSHER, 60, 35, 5, 1.0f, 60, 0}},              // granny saboteur
    {SC_ANTI_RUSHER, {ROLE_ANTI_RUSHER, 60, 50, 5, 0.6f, 60, 0}},    // granny slow
    {SC_ANTI_RUSHER, {ROLE_ANTI_RUSHER, 60, 100, 10, 0.5f, 1, 0}},   // granny bruiser
    {SC_ANTI_RUSHER, {ROLE_ANTI_RUSHER, 60, 50, 12, 4.0f, 60, 0}},   // granny stun
    {SC_SUPPORT, {ROLE_NORMAL, 60, 60, -10, 3.0f, 60, 0}},           // granny heal
    {SC_SUPPORT, {ROLE_NORMAL, 60, 60, 2, 0.4f, 60, 0}},             // granny buff
    {SC_NORMAL, {ROLE_NORMAL, 60, 20, 2, 0.6f, 60, 10}},             // kid shooter
    {SC_NORMAL, {ROLE_NORMAL, 45, 50, 2, 1.2f, 4, 30}},              // kid tank
    {SC_RUSHER, {ROLE_RUSHER, 120, 10, 0, 0.0f, 0, 10}},             // kid speed
    {SC_RUSHER, {ROLE_RUSHER, 60, 25, 3, 1.0f, 60, 25}},             // kid saboteur
    {SC_ANTI_RUSHER, {ROLE_ANTI_RUSHER, 60, 25, 2, 0.4f, 60, 20}},   // kid slow
    {SC_ANTI_RUSHER, {ROLE_ANTI_RUSHER, 60, 40, 5, 0.5f, 4, 40}},    // kid bruiser
    {SC_ANTI_RUSHER, {ROLE_ANTI_RUSHER, 60, 25, 10, 4.0f, 60, 35}},  // kid stun
    {SC_SUPPORT, {ROLE_NORMAL, 60, 25, -7, 1.5f, 60, 30}},           // kid heal
    {SC_SUPPORT, {ROLE_NORMAL, 60, 25, 2, 0.4f, 60, 40}},            // kid buff
    {SC_ANTI_RUSHER, {ROLE_ANTI_RUSHER, 30, 500, 40, 0.5f, 10, 0}},  // kid boss
};

// Only granny kinds 0 .. 8 change here. Both checks run, so level 2 keeps level 1's change too:
// Shooter_Upgrade 2 gives reach 80 and cooldown 0.9. Levels above 2 act like 2, and 0 or below
// leave the table values.
void ApplyUpgrades(ObjectType type, SoldierStats& s) {
  switch (type) {
    case OT_GRANNY_SHOOTER: {
      const int l = gProfile.Shooter_Upgrade;
      if (l >= 1) s.reach = 80;
      if (l >= 2) s.cooldown = 0.9f;
      break;
    }
    case OT_GRANNY_TANK: {
      const int l = gProfile.Tank_Upgrade;
      if (l >= 1) s.speed = 60;
      if (l >= 2) s.hp = 100;
      break;
    }
    case OT_GRANNY_SPEED: {
      const int l = gProfile.Speed_Upgrade;
      if (l >= 1) s.hp = 20;
      if (l >= 2) s.speed = 240;
      break;
    }
    case OT_GRANNY_SABOTEUR: {
      const int l = gProfile.Saboteur_Upgrade;
      if (l >= 1) s.speed = 80;
      if (l >= 2) s.cooldown = 0.7f;
      break;
    }
    case OT_GRANNY_SLOW: {
      const int l = gProfile.Slow_Upgrade;
      if (l >= 1) s.reach = 80;
      if (l >= 2) s.damage = 8;
      break;
    }
    case OT_GRANNY_BRUISER: {
      const int l = gProfile.Bruiser_Upgrade;
      if (l >= 1) s.hp = 120;
      if (l >= 2) s.damage = 12;
      break;
    }
    case OT_GRANNY_STUN: {
      const int l = gProfile.Stun_Upgrade;
      if (l >= 1) s.damage = 15;
      if (l >= 2) s.reach = 80;
      break;
    }
    case OT_GRANNY_HEAL: {
      const int l = gProfile.Heal_Upgrade;
      if (l >= 1) s.reach = 80;
      // The damage stays negative like the base -10; the larger magnitude is the level 2 gain.
      if (l >= 2) s.damage = -15;
      break;
    }
    case OT_GRANNY_BUFF: {
      const int l = gProfile.Buff_Upgrade;
      if (l >= 1) s.hp = 75;
      if (l >= 2) s.reach = 80;
      break;
    }
    default: break;
  }
}

// Only the even levels 2 .. 10 have their own rows. Any other number, including a screen state
// passed in when no level is running, gets 500 hp and 40 damage. Level 6, for example, gives 750
// hp.
void BossByLevel(int level, SoldierStats& s) {
  switch (level) {
    case 2: s.hp = 300; s.damage = 20; break;
    case 4: s.hp = 500; s.damage = 40; break;
    case 6: s.hp = 750; s.damage = 40; break;
    case 8: s.hp = 1000; s.damage = 50; break;
    case 10: s.hp = 1250; s.damage = 50; break;
    default: s.hp = 500; s.damage = 40; break;
  }
}

// CreateObject calls this only with ids 0 .. 18, so indexing kSoldiers is in range. The switch
// covers all four classes, so soldier is never null when it is filed.
void CreateSoldier(ObjectType type, float x, float y) {
  const SoldierStats s = SoldierStatsFor(type);
  // Ids 0 .. 8 are granny soldiers; 9 .. 18, boss included, belong to the kid side.
  const int32_t side = type <= OT_GRANNY_BUFF ? SIDE_GRANNY : SIDE_KID;
  // The boss is twice the width of the other soldiers, and height equals width for every soldier.
  const float w = type == OT_KID_BOSS ? 68.0f : 34.0f;
  Soldier* soldier = nullptr;
  switch (kSoldiers[type].cls) {
    case SC_NORMAL:
      soldier = new Normal(s.speed, s.role, s.hp, s.bounty, s.damage, s.cooldown, s.reach, side,
                           x, y, w, w, type);
      break;
    case SC_RUSHER:
      soldier = new Rusher(s.speed, s.role, s.hp, s.bounty, s.damage, s.cooldown, s.reach, side,
                           x, y, w, w, type);
      break;
    case SC_ANTI_RUSHER:
      soldier = new Anti_Rusher(s.speed, s.role, s.hp, s.bounty, s.damage, s.cooldown, s.reach,
                                side, x, y, w, w, type);
      break;
    case SC_SUPPORT:
      soldier = new Support(s.speed, s.role, s.hp, s.bounty, s.damage, s.cooldown, s.reach,
                            side, x, y, w, w, type);
      break;
  }
  gWorld->Add(soldier);
}

// Towers 43 .. 52: class, hp, bounty, damage, cooldown. Single_Target fixes
// its own hp and damage, SlowDown and Poison their damage.
void CreateTower(ObjectType type, float x, float y) {
  // Granny towers are ids 43 .. 47: 60 wide with no bounty. Kid towers are 40 wide with bounty 30.
  // Every tower has reach 90 and starts with cooldown 1.0, except the area towers. The default
  // case files nothing.
  const bool granny = type <= OT_GRANNY_TOWER_AOE_BIG;
  const int32_t side = granny ? SIDE_GRANNY : SIDE_KID;
  const float w = granny ? 60.0f : 40.0f;
  const int bounty = granny ? 0 : 30;
  const float reach = 90.0f;
  Tower* tower = nullptr;
  switch (type) {
    case OT_GRANNY_TOWER_SINGLE:
    case OT_KID_TOWER_SINGLE:
      tower = new Single_Target(0, bounty, 0, 1.0f, reach, side, x, y, w, w, type);
      break;
    case OT_GRANNY_TOWER_SLOW:
      tower = new SlowDown(30, bounty, 0, 1.0f, reach, side, x, y, w, w, type);
      break;
    case OT_KID_TOWER_SLOW:
      tower = new SlowDown(35, bounty, 0, 1.0f, reach, side, x, y, w, w, type);
      break;
    case OT_GRANNY_TOWER_POISON:
      tower = new Poison(25, bounty, 0, 1.0f, reach, side, x, y, w, w, type);
      break;
    case OT_KID_TOWER_POISON:
      tower = new Poison(35, bounty, 0, 1.0f, reach, side, x, y, w, w, type);
      break;
    case OT_GRANNY_TOWER_AOE:
      // The big area tower differs from the plain one only in damage and cooldown. Granny: 6 / 2.5
      // against 10 / 4.0. Kid: both 5, with cooldown 1.5 against 4.0.
      tower = new AreaOfEffect(30, bounty, 6, 2.5f, reach, side, x, y, w, w, type);
      break;
    case OT_GRANNY_TOWER_AOE_BIG:
      tower = new AreaOfEffect(30, bounty, 10, 4.0f, reach, side, x, y, w, w, type);
      break;
    case OT_KID_TOWER_AOE:
      tower = new AreaOfEffect(35, bounty, 5, 1.5f, reach, side, x, y, w, w, type);
      break;
    case OT_KID_TOWER_AOE_BIG:
      tower = new AreaOfEffect(35, bounty, 5, 4.0f, reach, side, x, y, w, w, type);
      break;
    default: return;
  }
  gWorld->Add(tower);
}

// A plain picture.
GameObject* AddPicture(ObjectType type, float x, float y, float w, float h, int32_t category,
                       int32_t side = SIDE_NEUTRAL) {
  // GameObject takes side before the size, unlike Button's (x, y, w, h, type, step) order. Side
  // defaults to neutral.
  GameObject* o = new GameObject(x, y, side, w, h, category, type);
  gWorld->Add(o);
  return o;
}

// A plain button with its frame step set before filing.
Button* AddButton(ObjectType type, float x, float y, float w, float h, float frameStep) {
  Button* b = new Button(x, y, w, h, type, frameStep);
  gWorld->Add(b);
  return b;
}

// Step 1: bought -> done; no stars -> locked. Step 2: bought -> done; at
// most one star or step 1 not bought -> locked. Otherwise it stays idle.
void SetShopButtonState(DescriptionButton* button, float x) {
  // No upgrade level means the button sells nothing in the profile, so its state is left as built.
  // Worked cases: step 1, level 0, 0 stars gives locked. Step 2, level 0, 5 stars gives locked.
  // Step 2, level 1, 3 stars matches no branch and stays idle.
  const UpgradeStep u = UpgradeStepFor(button->type, x);
  if (!u.level) return;
  const int level = *u.level;
  const int stars = gProfile.Stars_Collected;
  if (u.step == 1) {
    if (level >= 1) {
      button->SetState(BS_DONE);
    } else if (stars == 0) {
      button->SetState(BS_LOCKED);
    }
  } else {
    if (level == 2) {
      button->SetState(BS_DONE);
    } else if (stars <= 1 || level == 0) {
      button->SetState(BS_LOCKED);
    }
  }
}

// Music volume for the bar on the music row, else effects volume.
float VolumeForBar(float y);

}  // namespace

// Ids outside 0 .. 18 give value-initialised stats. The row is copied, so upgrades and boss values
// never change the table.
SoldierStats SoldierStatsFor(ObjectType type) {
  if (type < OT_GRANNY_SHOOTER || type > OT_KID_BOSS) return SoldierStats{};
  SoldierStats s = kSoldiers[type].stats;
  if (type <= OT_GRANNY_BUFF) ApplyUpgrades(type, s);
  // The running battle's level: during a restart from the pause menu the
  // current screen state is an overlay state, not the level.
  if (type == OT_KID_BOSS) {
    // Without a running level, the current screen state number is read as the level, and
    // BossByLevel's default covers any value that is not an even level.
    BossByLevel(gLevel ? gLevel->levelNumber : static_cast<int>(gQNGameStateCurr), s);
  }
  return s;
}

// The level is returned as a pointer into gProfile, so a caller reads the live value after a
// purchase. The x position takes part in choosing the column. When no column matches, the result
// is a null level with step 0.
UpgradeStep UpgradeStepFor(ObjectType type, float x) {
  // The shop's column table says which upgrade a button sells.
  const ShopColumn* column = ShopColumnFor(type, x);
  if (!column) return {nullptr, 0};
  return {&(gProfile.*column->level), ShopStepOf(type)};
}

void CreateObject(ObjectType type, float x, float y) {
  // Ids above 200 and negative ids build nothing; the checks below assume this range.
  if (type < 0 || type > OT_LEVEL_UP_BUTTON) return;

  if (type <= OT_KID_BOSS) {
    CreateSoldier(type, x, y);
    return;
  }
  if (type >= OT_SOLDIER_BUTTON_0 && type <= OT_SOLDIER_BUTTON_8) {
    gWorld->Add(new SoldierButton(x, y, 60.0f, 60.0f, type, 0.25f));
    return;
  }
  if (type >= OT_MENU_BUTTON_0 && type <= OT_MENU_BUTTON_3) {
    AddButton(type, x, y, 192.0f, 96.0f, 0.25f);
    return;
  }
  if (type >= OT_LEVEL_BUTTON_1 && type <= OT_LEVEL_BUTTON_10) {
    // Columns come in groups of three per earned star count.
    const int stars = gProfile.Level_Stars.at(static_cast<size_t>(type - OT_LEVEL_BUTTON_1));
    Button* b = new Button(x, y, 128.0f, 192.0f, type, 1.0f / 12.0f);
    // Base and offset are set together so the animation starts and loops inside the star group.
    b->texBase = b->texOffset = 3.0f * static_cast<float>(stars) / 12.0f;
    gWorld->Add(b);
    return;
  }
  if (type >= OT_GRANNY_TOWER_SINGLE && type <= OT_KID_TOWER_AOE_BIG) {
    CreateTower(type, x, y);
    return;
  }
  if (type == OT_WAVE_FLAG_0 || type == OT_WAVE_FLAG_1) {
    AddPicture(type, x, y, 30.0f, 60.0f, OC_OVERLAY_ITEM);
    return;
  }
  if (type >= OT_VOLUME_BUTTON_0 && type <= OT_SOUND_TOGGLE_1) {
    AddButton(type, x, y, 96.0f, 96.0f, 1.0f / 6.0f);
    return;
  }
  if (type >= OT_PLAYER_BUTTON_0 && type <= OT_PLAYER_BUTTON_3) {
    AddButton(type, x, y, 300.0f, 300.0f, 0.25f);
    return;
  }
  if (type >= OT_UPGRADE_PANEL_0 && type <= OT_UPGRADE_PANEL_9) {
    // Ten panels cut from one picture.
    GameObject* o = AddPicture(type, x, y, 100.0f, 300.0f, OC_HUD);
    // Each panel shows a tenth of the picture: id 73 starts at 0.3.
    o->texOffset = o->texBase = static_cast<float>(type - OT_UPGRADE_PANEL_0) / 10.0f;
    return;
  }
  if (type >= OT_UPGRADE_BUTTON_0 && type <= OT_UPGRADE_BUTTON_10) {
    auto* b = new DescriptionButton(x, y, 80.0f, 80.0f, type, 1.0f / 6.0f, OC_BUTTON);
    gWorld->Add(b);
    // The state reflects the profile at build time; nothing here updates it after a later
    // purchase.
    SetShopButtonState(b, x);
    return;
  }
  if (type >= OT_TUTORIAL_PAGE_1 && type <= OT_TUTORIAL_PAGE_12) {
    // Tutorial pages are filed hidden and made visible elsewhere.
    AddPicture(type, x, y, 400.0f, 200.0f, OC_OVERLAY_ITEM)->visible = false;
    return;
  }
  // Ids 186 .. 191 are full 1200 x 600 backgrounds.
  if (type >= OT_BG_MAKER_LOGO && type <= OT_BG_UPGRADE) {
    AddPicture(type, x, y, 1200.0f, 600.0f, OC_BACKGROUND);
    return;
  }

  switch (type) {
    case OT_FULLSCREEN_TOGGLE: {
      Button* b = new Button(x, y, 96.0f, 96.0f, type, 1.0f / 6.0f);
      // With frame step 1/6, an offset of 0.5 starts the toggle on its fourth frame.
      b->texBase = b->texOffset = 0.5f;
      gWorld->Add(b);
      break;
    }
    case OT_QUIT_BUTTON_0:
    case OT_QUIT_BUTTON_1: {
      Button* b = AddButton(type, x, y, 100.0f, 100.0f, 0.25f);
      // Quit buttons start hidden and disabled, so they take no input until turned on.
      b->visible = false;
      b->SetState(BS_DISABLED);
      break;
    }
    case OT_GAME_STAT: AddPicture(type, x, y, 400.0f, 400.0f, OC_HUD)->visible = false; break;
    case OT_STARS_LEFT: AddPicture(type, x, y, 200.0f, 50.0f, OC_HUD); break;
    case OT_PAUSE_BUTTON: AddButton(type, x, y, 60.0f, 60.0f, 0.25f); break;
    case OT_TIME_BUTTON: AddButton(type, x, y, 60.0f, 60.0f, 1.0f / 6.0f); break;
    case OT_COIN: AddPicture(type, x, y, 25.0f, 25.0f, OC_HUD); break;
    case OT_CURSOR: {
      GameObject* o = new GameObject(x, y, SIDE_NEUTRAL, 50.0f, 50.0f, OC_CURSOR, type);
      o->frameStep = 0.5f;
      gWorld->Add(o);
      break;
    }
    case OT_BASE_HEALTH: gWorld->Add(new BaseGauge(x, y)); break;
    case OT_KID_ICON: AddPicture(type, x, y, 30.0f, 30.0f, OC_HUD, SIDE_KID); break;
    case OT_GRANNY_ICON: AddPicture(type, x, y, 30.0f, 30.0f, OC_HUD, SIDE_GRANNY); break;
    case OT_DELETE_PLAYER_BUTTON: AddButton(type, x, y, 64.0f, 64.0f, 0.25f); break;
    case OT_VOLUME_BAR: {
      GameObject* o = new GameObject(x, y, SIDE_NEUTRAL, 350.0f, 96.0f, OC_HUD, type);
      // The volume is scaled onto six frames of 1/6 each: volume 1.0 gives offset 5/6, the last
      // frame, and 0.6 gives 0.5.
      o->texOffset = VolumeForBar(y) * 5.0f / 6.0f;
      gWorld->Add(o);
      break;
    }
    case OT_FULLSCREEN: AddPicture(type, x, y, 192.0f, 96.0f, OC_HUD); break;
    case OT_LOCKED_LEVEL: AddButton(type, x, y, 128.0f, 192.0f, 0.0f); break;
    case OT_LOCKED_GRANNY: AddButton(type, x, y, 60.0f, 60.0f, 0.0f); break;
    case OT_BACK_BUTTON: AddButton(type, x, y, 64.0f, 64.0f, 0.25f); break;
    case OT_SHOP_BUTTON: AddButton(type, x, y, 256.0f, 64.0f, 0.25f); break;
    case OT_GRASS: AddPicture(type, x, y, 2160.0f, 2160.0f, OC_BACKGROUND); break;
    case OT_BLACK_SCREEN: {
      // Every run starts on black and fades in.
      auto* back = new BlackScreen(x, y, OC_FADE_BACK, 1.0f);
      // The back layer starts at alpha 1 (black) and the front at 0. Overlay's fade and panels
      // later ramp or set these two layers.
      back->shown = true;
      gWorld->Add(back);
      auto* front = new BlackScreen(x, y, OC_FADE_FRONT, 0.0f);
      front->shown = true;
      gWorld->Add(front);
      break;
    }
    case OT_GRANNY_BASE: AddPicture(type, x, y, 200.0f, 200.0f, OC_BASE, SIDE_GRANNY); break;
    case OT_KID_BASE: AddPicture(type, x, y, 200.0f, 200.0f, OC_BASE, SIDE_KID); break;
    case OT_UI_PANEL: AddPicture(type, x, y, 1200.0f, 150.0f, OC_HUD); break;
    case OT_WAVE_BAR: AddPicture(type, x, y, 1100.0f, 34.375f, OC_HUD); break;
    case OT_WAVE_FILLER: gWorld->Add(new WaveFiller(x, y)); break;
    case OT_LEVEL_UP_BUTTON: {
      auto* b = new MojoButton(x, y, 100.0f, 50.0f, type, 0.25f);
      // With step 0.25, an offset of 0.75 starts on the fourth frame; the blink timer starts from
      // zero.
      b->texOffset = 0.75f;
      b->blinkTimer = 0.0;
      gWorld->Add(b);
      break;
    }
    // Remaining ids in range, such as shots, road pieces, descriptions and tower nodes, reach this
    // case and file nothing.
    default: break;  // not built
  }
}

namespace {
float VolumeForBar(float y) {
  // The music volume is chosen only when the bar's y equals kMusicRowY exactly, as a float
  // comparison; every other row reads the effects volume.
  if (!gAudio) return 1.0f;  // the audio system's starting volume
  return y == kMusicRowY ? gAudio->musicVolume : gAudio->effectsVolume;
}
}  // namespace
