// Object type ids, object categories and sides.
//
// An object type id is also the index of the sprite slot (AssetTable) whose
// texture and mesh the object shows, so the list covers all 216 slots, also
// those whose objects are made outside the factory (shots, road pieces,
// particles).
#ifndef VEXMIRE_OBJECT_TYPES_H
#define VEXMIRE_OBJECT_TYPES_H

#include <cstdint>

typedef int32_t ObjectType;

// Number of sprite slots and therefore of object type ids (0 .. 215).
#define OBJECT_TYPE_COUNT 216

// Sides (GameObject::side).
enum {
  SIDE_GRANNY = 0,   // the player
  SIDE_KID = 1,      // the enemy
  SIDE_NEUTRAL = 2,  // interface pieces, paths, idle shots
};

// Which World list holds an object, its draw layer, and whether it lives in
// screen space (HUD, buttons, overlay items, fades, cursor) or world space.
enum ObjectCategory : int32_t {
  OC_SOLDIER = 0,
  OC_TOWER = 1,
  OC_PROJECTILE = 2,
  OC_PARTICLE = 3,
  OC_EMITTER = 4,
  OC_BASE = 5,
  OC_HUD = 6,
  OC_NODE_BUTTON = 7,
  OC_BUTTON = 8,
  OC_TOWER_NODE = 9,
  OC_PATH = 10,
  OC_BACKGROUND = 11,
  OC_OVERLAY_ITEM = 12,
  OC_WORLD_PANEL = 13,
  OC_WORLD_BUTTON = 14,
  OC_FADE_BACK = 15,
  OC_FADE_FRONT = 16,
  OC_CURSOR = 17,
};

enum ObjectTypeId : int32_t {
  // Granny soldiers 0 .. 8 (kind k = type).
  OT_GRANNY_SHOOTER = 0,
  OT_GRANNY_TANK = 1,
  OT_GRANNY_SPEED = 2,
  OT_GRANNY_SABOTEUR = 3,
  OT_GRANNY_SLOW = 4,
  OT_GRANNY_BRUISER = 5,
  OT_GRANNY_STUN = 6,
  OT_GRANNY_HEAL = 7,
  OT_GRANNY_BUFF = 8,
  // Kid soldiers 9 .. 17 and the boss.
  OT_KID_SHOOTER = 9,
  OT_KID_TANK = 10,
  OT_KID_SPEED = 11,
  OT_KID_SABOTEUR = 12,
  OT_KID_SLOW = 13,
  OT_KID_BRUISER = 14,
  OT_KID_STUN = 15,
  OT_KID_HEAL = 16,
  OT_KID_BUFF = 17,
  OT_KID_BOSS = 18,
  // Battle HUD buttons that send granny kind (type - 19).
  OT_SOLDIER_BUTTON_0 = 19,
  OT_SOLDIER_BUTTON_1,
  OT_SOLDIER_BUTTON_2,
  OT_SOLDIER_BUTTON_3,
  OT_SOLDIER_BUTTON_4,
  OT_SOLDIER_BUTTON_5,
  OT_SOLDIER_BUTTON_6,
  OT_SOLDIER_BUTTON_7,
  OT_SOLDIER_BUTTON_8 = 27,
  OT_SOLDIER_DESCRIPTION = 28,
  OT_MENU_BUTTON_0 = 29,
  OT_MENU_BUTTON_1,
  OT_MENU_BUTTON_2,
  OT_MENU_BUTTON_3 = 32,
  OT_LEVEL_BUTTON_1 = 33,
  OT_LEVEL_BUTTON_2,
  OT_LEVEL_BUTTON_3,
  OT_LEVEL_BUTTON_4,
  OT_LEVEL_BUTTON_5,
  OT_LEVEL_BUTTON_6,
  OT_LEVEL_BUTTON_7,
  OT_LEVEL_BUTTON_8,
  OT_LEVEL_BUTTON_9,
  OT_LEVEL_BUTTON_10 = 42,
  OT_GRANNY_TOWER_SINGLE = 43,
  OT_GRANNY_TOWER_SLOW = 44,
  OT_GRANNY_TOWER_AOE = 45,
  OT_GRANNY_TOWER_POISON = 46,
  OT_GRANNY_TOWER_AOE_BIG = 47,
  OT_KID_TOWER_SINGLE = 48,
  OT_KID_TOWER_AOE = 49,
  OT_KID_TOWER_SLOW = 50,
  OT_KID_TOWER_POISON = 51,
  OT_KID_TOWER_AOE_BIG = 52,
  OT_MELEE_HIT_0 = 53,
  OT_MELEE_HIT_1 = 54,
  OT_MELEE_HIT_2 = 55,
  OT_MELEE_HIT_3 = 56,
  OT_PATH_0 = 57,  // straight road piece
  OT_PATH_1 = 58,  // corner road piece
  OT_WAVE_FLAG_0 = 59,
  OT_WAVE_FLAG_1 = 60,
  OT_VOLUME_BUTTON_0 = 61,  // volume down
  OT_VOLUME_BUTTON_1 = 62,  // volume up
  OT_SOUND_TOGGLE_0 = 63,   // music on / off
  OT_SOUND_TOGGLE_1 = 64,   // effects on / off
  OT_FULLSCREEN_TOGGLE = 65,
  OT_PLAYER_BUTTON_0 = 66,
  OT_PLAYER_BUTTON_1,
  OT_PLAYER_BUTTON_2,
  OT_PLAYER_BUTTON_3 = 69,
  OT_UPGRADE_PANEL_0 = 70,  // .. 79, one per shop column
  OT_UPGRADE_PANEL_9 = 79,
  OT_UPGRADE_DESC_0 = 80,  // .. 91
  OT_UPGRADE_DESC_11 = 91,
  OT_TUTORIAL_PANEL_0 = 92,  // .. 94
  OT_TUTORIAL_PANEL_2 = 94,
  OT_UPGRADE_BUTTON_0 = 95,  // .. 105
  OT_UPGRADE_BUTTON_10 = 105,
  OT_TOWER_BUTTON_0 = 106,  // .. 110 tower choices, 111 close
  OT_TOWER_BUTTON_5 = 111,
  OT_TOWER_DESC_0 = 112,  // .. 116
  OT_TOWER_DESC_4 = 116,
  OT_QUIT_BUTTON_0 = 117,
  OT_QUIT_BUTTON_1 = 118,
  OT_PAUSE_STATE_0 = 119,  // .. 121
  OT_PAUSE_STATE_2 = 121,
  OT_END_GAME_0 = 122,  // .. 124
  OT_END_GAME_2 = 124,
  OT_YES_NO_0 = 125,
  OT_YES_NO_1 = 126,
  OT_CONFIRMATION = 127,
  OT_GAME_STAT = 128,
  OT_NEXT_LEVEL_BUTTON = 129,
  OT_STARS_LEFT = 130,
  OT_PAUSE_BUTTON = 131,
  OT_TIME_BUTTON = 132,
  OT_SHOT_IDLE = 133,
  OT_SHOT_COOKIE = 134,
  OT_SHOT_BALL = 135,
  OT_SHOT_NINJA_STAR = 136,
  OT_SHOT_BOOK = 137,
  OT_SHOT_CRAZY_CAT = 138,
  OT_SHOT_SLEEPY = 139,
  // 140: an empty slot
  OT_SHOT_TOILET_ROLL = 141,
  OT_SHOT_DENTURES = 142,
  OT_SHOT_PILLOW = 143,
  OT_SHOT_CAKE = 144,
  OT_SHOT_TOY_CAR = 145,
  OT_SHOT_BROCCOLI = 146,
  OT_SHOT_FART = 147,
  OT_SHOT_BONE = 148,
  OT_SHOT_MUD = 149,
  OT_SHOT_STUN_GRANNY = 150,
  OT_SHOT_STUN_KID = 151,
  OT_SHOT_HEAL_GRANNY = 152,
  OT_SHOT_HEAL_KID = 153,
  OT_COIN = 154,
  OT_NODE_BUTTON_1 = 155,
  OT_NODE_BUTTON_2 = 156,
  OT_NODE_BUTTON_3 = 157,
  OT_NODE_BUTTON_4 = 158,
  OT_RING = 159,
  OT_TUTORIAL_PAGE_1 = 160,  // .. 171
  OT_TUTORIAL_PAGE_12 = 171,
  OT_CURSOR = 172,
  OT_BASE_HEALTH = 173,
  OT_KID_ICON = 174,
  OT_GRANNY_ICON = 175,
  OT_DELETE_PLAYER_BUTTON = 176,
  OT_VOLUME_BAR = 177,
  OT_FULLSCREEN = 178,
  OT_LOCKED_LEVEL = 179,
  OT_LOCKED_GRANNY = 180,
  OT_TOWER_NODE = 181,
  OT_BACK_BUTTON = 182,
  OT_SHOP_BUTTON = 183,
  // 184: an empty slot
  OT_GRASS = 185,
  OT_BG_MAKER_LOGO = 186,
  OT_BG_TEAM_LOGO = 187,
  OT_BG_MAIN_MENU = 188,
  OT_BG_CREDITS = 189,
  OT_BG_OPTIONS = 190,
  OT_BG_UPGRADE = 191,
  OT_BLACK_SCREEN = 192,
  OT_GRANNY_BASE = 193,
  OT_KID_BASE = 194,
  OT_UI_PANEL = 195,
  OT_WAVE_BAR = 196,
  OT_WAVE_FILLER = 197,
  OT_GRANNY_BAR = 198,
  OT_GRANNY_FILLER = 199,
  OT_LEVEL_UP_BUTTON = 200,
  OT_STAR = 201,
  // 202: the empty sprite of particles and emitters; 203 .. 214 the
  // particle effect kinds (their disc sprites); 215 stays empty.
  OT_PARTICLE_NONE = 202,
  OT_PARTICLE_FIRST = 203,
  OT_PARTICLE_LAST = 214,
};

#endif
