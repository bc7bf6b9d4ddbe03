// The eleven battle screens. Each level has its own Load, which lays its
// row of LevelLayouts.cpp; Init, Update, Draw, Free and Unload are shared,
// with a few variants:
//
//   Init:   level 0 adds the tutorial's pause and speed buttons. Every
//           level's wave bar is laid once, by its Load (a second one on
//           top would darken the bar's translucent edge).
//   Update: level 0 runs the tutorial in place of the HUD handlers; the
//           others run the battle frame with the HUD (the battle frame
//           itself marks a fallen base on levels 4 - 10).
//
// A restart runs Free and Init only. Whatever Init filed in the screen's
// lists (the bases, the tutorial's corner buttons) is
// taken out again by Free, so a restart starts with what the first start
// had and nothing piles up.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "QNGraphics.h"
#include "audio/AudioSystem.h"
#include "audio/SoundIds.h"
#include "battle/Hud.h"
#include "battle/Level.h"
#include "battle/LevelLayouts.h"
#include "battle/Tutorial.h"
#include "battle/WaveBar.h"
#include "framework/Camera.h"
#include "framework/GameClock.h"
#include "framework/GameObject.h"
#include "framework/ObjectFactory.h"
#include "framework/PadControls.h"
#include "framework/Profile.h"
#include "framework/ScreenLayout.h"
#include "framework/Screens.h"
#include "framework/World.h"

namespace {

constexpr int kTutorialLevel = 0;
// The battle's grass green.
constexpr float kGrassRed = 0.0f, kGrassGreen = 0.4f, kGrassBlue = 0.0f;


// ----------------------------------------------------------------- Load

void LoadHud(int n) {
  CreateObject(OT_GRASS, 500.0f, 0.0f);
  CreateObject(OT_UI_PANEL, 0.0f, -225.0f);
  if (n != kTutorialLevel) {
    CreateObject(OT_GRANNY_ICON, 450.0f, kGrannyGaugeY);
    CreateObject(OT_BASE_HEALTH, kBaseGaugeX, kGrannyGaugeY);
    CreateObject(OT_KID_ICON, 450.0f, kKidGaugeY);
    CreateObject(OT_BASE_HEALTH, kBaseGaugeX, kKidGaugeY);
    CreateObject(OT_COIN, -550.0f, -200.0f);
  }
  CreateSoldierButtons(n);
  if (n == kTutorialLevel) {
    CreateObject(OT_LEVEL_UP_BUTTON, -500.0f, -230.0f);
  } else {
    CreateObject(OT_LEVEL_UP_BUTTON, kLevelUpX, kLevelUpY);
  }
  CreateWaveBar(gLevel->waveCount);
}

void CreateCornerButtons() {
  CreateObject(OT_PAUSE_BUTTON, kCornerButtonX, kCornerButtonY);
  CreateObject(OT_TIME_BUTTON, 470.0f, 250.0f);
}

void LoadLevel(int n) {
  const LevelLayout& layout = LevelLayoutFor(n);
  LayRoad(layout);
  gLevel = new Level();
  SetupBattle(n);
  LayTowerPlaces(layout);
  QNGfxSetBackgroundColor(kGrassRed, kGrassGreen, kGrassBlue);
  QNGfxSetBlendMode(QN_GFX_BM_BLEND);
  LoadHud(n);
  if (n == kTutorialLevel) {
    // The guide's pages, all hidden until the tutorial shows one.
    for (int page = OT_TUTORIAL_PAGE_1; page <= OT_TUTORIAL_PAGE_12; ++page)
      CreateObject(static_cast<ObjectType>(page), -350.0f, 175.0f);
  } else {
    CreateCornerButtons();
  }
}

template <int N>
void Load() {
  LoadLevel(N);
}

// ----------------------------------------------------------------- Init

// What the last Init filed in the screen's lists.
std::vector<GameObject*> sInitObjects;

// Sizes of the lists an Init adds to.
struct ListMarks {
  size_t bases, interface, buttons, overlayItems;
};

ListMarks MarkLists() {
  return {gWorld->bases.size(), gWorld->interface.size(), gWorld->buttons.size(),
          gWorld->overlayItems.size()};
}

template <typename List>
void CollectSince(const List& list, size_t mark) {
  for (size_t i = mark; i < list.size(); ++i) sInitObjects.push_back(list[i]);
}

void RememberInitObjects(const ListMarks& m) {
  sInitObjects.clear();
  CollectSince(gWorld->bases, m.bases);
  CollectSince(gWorld->interface, m.interface);
  CollectSince(gWorld->buttons, m.buttons);
  CollectSince(gWorld->overlayItems, m.overlayItems);
}

template <typename List>
bool EraseFrom(List& list, GameObject* o) {
  auto it = std::find(list.begin(), list.end(), o);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void RemoveInitObjects() {
  for (GameObject* o : sInitObjects) {
    const bool filed = EraseFrom(gWorld->bases, o) || EraseFrom(gWorld->interface, o) ||
                       EraseFrom(gWorld->buttons, o) || EraseFrom(gWorld->overlayItems, o);
    if (filed) delete o;
  }
  sInitObjects.clear();
}

// The six steps every Init shares.
void StartLevel() {
  if (gAudio) gAudio->StartMusic(MUSIC_BATTLE);
  gWorld->CreatePools();
  gCamera->StartCamera(gLevel->boundsMaxX, gLevel->boundsMinX, gLevel->boundsMaxY,
                       gLevel->boundsMinY);
  StartBattle();
  gClock->timeScale = 1;
  CreateObject(OT_GRANNY_BASE, 0.0f, 0.0f);
  CreateObject(OT_KID_BASE, gLevel->kidBase.x, gLevel->kidBase.y);
}

void InitTutorial() {
  const ListMarks marks = MarkLists();
  StartLevel();
  CreateCornerButtons();
  RememberInitObjects(marks);
}

void InitLevel() {
  const ListMarks marks = MarkLists();
  StartLevel();
  RememberInitObjects(marks);
}

// --------------------------------------------------------------- Update

void UpdateTutorial() {
  const bool held = TutorialPageHoldsBattle(gProfile.tutorialPage);
  TutorialStep(gProfile.tutorialPage);
  HandleTutorialKeys();
  if (held) {
    HoldBattleStep();
  } else {
    BattleStep(nullptr);
  }
}

// Update A, B and C: the battle frame marks a fallen base by level.
void UpdateLevel() { BattleStep(RunHudHandlers); }

// ------------------------------------------------- Draw, Free, Unload

void DrawLevel() {
  gWorld->Draw();
  DrawBattleTexts();
  DrawPadSlot();
  DrawTutorialPadGuide();
  // The pointer stays on top of the pad's highlight and help.
  if (PadInUse() && gWorld->cursor) gWorld->cursor->Draw();
}

void FreeLevel() {
  gCamera->ResetCamera();
  ResetBattle();
  gWorld->ClearBattle();
  RemoveInitObjects();
}

// ReleaseBattle clears the screen's lists between freeing the Level's
// contents and the Level itself.
void UnloadLevel() { ReleaseBattle(); }

constexpr ScreenCallbacks Row(ScreenFn load, ScreenFn init, ScreenFn update) {
  return {load, init, update, DrawLevel, FreeLevel, UnloadLevel};
}

}  // namespace

const ScreenCallbacks kLevelScreens[11] = {
    Row(Load<0>, InitTutorial, UpdateTutorial),
    Row(Load<1>, InitLevel, UpdateLevel),
    Row(Load<2>, InitLevel, UpdateLevel),
    Row(Load<3>, InitLevel, UpdateLevel),
    Row(Load<4>, InitLevel, UpdateLevel),
    Row(Load<5>, InitLevel, UpdateLevel),
    Row(Load<6>, InitLevel, UpdateLevel),
    Row(Load<7>, InitLevel, UpdateLevel),
    Row(Load<8>, InitLevel, UpdateLevel),
    Row(Load<9>, InitLevel, UpdateLevel),
    Row(Load<10>, InitLevel, UpdateLevel),
};
