// Frame cost on the real renderer against the least a frame can cost: the
// floor draws one full-window picture (the main menu's background) per frame
// through the game's own texture program, blended as the game draws (the
// renderer skips the blend for an opaque picture, there as in the game). Every
// frame runs the engine's whole frame bracket (clear, draw, glFinish, swap).
//   BM_Floor                  the one-picture floor
//   BM_MainMenu/S             the real main-menu screen, update and draw
//   BM_BusyBattle/S           level 10's heaviest wave against 100 grannies,
//                             towers of both sides firing, busy projectile and
//                             particle pools, the HUD and its texts (draw only;
//                             bench/battle_bench times the step)
//   BM_Sprites/N/S            N blended 34x34 sprites drawn as game objects draw
// S is 1 with the draw shortcuts on (the game's default), 0 with them off.
// The CPU column is the whole process's CPU time, the GL's rasteriser
// threads included: on software GL that is the cost of the frame, and it
// holds steadier than the wall time on a shared machine. Compare each ratio
// within one run. Needs a
// display and software GL for the figures the game is judged on:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/frame_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"

#include "QNGameStateMgr.h"
#include "QNGraphics.h"
#include "QNInput.h"
#include "QNMtx33.h"
#include "QNSystem.h"
#include "QNTime.h"
#include "battle/Level.h"
#include "battle/Path.h"
#include "battle/Projectile.h"
#include "battle/Soldier.h"
#include "framework/AssetTable.h"
#include "framework/Camera.h"
#include "framework/FontSet.h"
#include "framework/GameClock.h"
#include "framework/GameLoop.h"
#include "framework/GameObject.h"
#include "framework/ObjectFactory.h"
#include "framework/Profile.h"
#include "framework/Screens.h"
#include "framework/World.h"

namespace {

constexpr float kWindowW = 1200.0f;
constexpr float kWindowH = 600.0f;

// The game's own start-up, once per process: window, every asset, the
// singletons and the screen table.
bool StartGame() {
  static int started = -1;
  if (started >= 0) return started == 1;
  EnterBuildRoot();
  char folder[] = "/tmp/vexmire_bench_XXXXXX";
  if (mkdtemp(folder)) setenv("VEXMIRE_PROFILE_DIR", folder, 1);
  QNTimeSetFixedStep(60);
  gProfile.InitProfiles();
  started = QNSysInit(nullptr, 1, 1200, 600, 0, 60, nullptr) ? 1 : 0;
  if (!started) return false;
  QNSysSetWindowTitle("Vexmire! frame bench");
  QNGfxSetBackgroundColor(0, 0, 0);
  GlobalSetup();
  SingletonSetup();
  RegisterScreens();
  return true;
}

void Frame(void (*draw)()) {
  QNSysFrameStart();
  draw();
  QNSysFrameEnd();
}

// ---- floor -------------------------------------------------------------------

void DrawOnePicture() {
  const Sprite* sprite = gAssets->sprites.at(OT_BG_MAIN_MENU);
  QNMtx33 m;
  QNMtx33Scale(&m, kWindowW, kWindowH);
  QNGfxSetBlendMode(QN_GFX_BM_BLEND);
  QNGfxSetRenderMode(QN_GFX_RM_TEXTURE);
  QNGfxSetTransform(&m);
  QNGfxSetTintColor(1.0f, 1.0f, 1.0f, 1.0f);
  QNGfxTextureSet(sprite->texture, 0.0f, 0.0f);
  QNGfxSetTransparency(1.0f);
  QNGfxMeshDraw(sprite->mesh, QN_GFX_DM_TRIANGLES);
}

void BM_Floor(benchmark::State& state) {
  if (!StartGame()) return state.SkipWithError("no window (display?)");
  QNGfxSetDrawShortcuts(1);
  for (auto _ : state) Frame(DrawOnePicture);
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(0.5);

// ---- main menu ---------------------------------------------------------------

void ScreenFrame() {
  QNSysFrameStart();
  QNInputUpdate();
  UpdateCursor();
  QNGameStateUpdate();
  QNGameStateDraw();
  QNSysFrameEnd();
  gClock->Advance();
}

void BM_MainMenu(benchmark::State& state) {
  if (!StartGame()) return state.SkipWithError("no window (display?)");
  QNGfxSetDrawShortcuts(static_cast<s32>(state.range(0)));
  QNGameStateMgrInit(GS_MAIN_MENU);
  QNGameStateMgrUpdate();
  QNGameStateLoad();
  QNGameStateInit();
  gClock->EnterState();
  // Past the fade-in: the menu as it stands while the player chooses.
  for (int i = 0; i < 120; ++i) ScreenFrame();
  for (auto _ : state) ScreenFrame();
  if (gQNGameStateNext != GS_MAIN_MENU) state.SkipWithError("the menu left by itself");
  QNGameStateFree();
  QNGameStateUnload();
  QNGfxSetDrawShortcuts(1);
}
BENCHMARK(BM_MainMenu)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(0.5);

// ---- busy battle -------------------------------------------------------------

// Centre of the fight, where the camera looks.
constexpr float kFightX = 1850.0f;

// Towers of every kind on both sides of the fight, all within range of it.
void PlaceTowers() {
  for (int k = 0; k < 5; ++k) {
    const float x = 1600.0f + 120.0f * static_cast<float>(k);
    CreateObject(static_cast<ObjectType>(OT_GRANNY_TOWER_SINGLE + k), x, 110.0f);
    CreateObject(static_cast<ObjectType>(OT_KID_TOWER_SINGLE + k), x + 60.0f, -90.0f);
  }
}

// The battle HUD of a late level, as the level screens lay it out.
void PlaceHud() {
  CreateObject(OT_UI_PANEL, 0.0f, -225.0f);
  CreateObject(OT_GRANNY_ICON, 450.0f, -205.0f);
  CreateObject(OT_BASE_HEALTH, 500.0f, -205.0f);
  CreateObject(OT_KID_ICON, 450.0f, -255.0f);
  CreateObject(OT_BASE_HEALTH, 500.0f, -255.0f);
  CreateObject(OT_COIN, -550.0f, -200.0f);
  for (int k = 0; k < 9; ++k)
    CreateObject(static_cast<ObjectType>(OT_SOLDIER_BUTTON_0 + k), -300.0f + 75.0f * k, -230.0f);
  CreateObject(OT_LEVEL_UP_BUTTON, -510.0f, -245.0f);
  CreateObject(OT_WAVE_BAR, 0.0f, -140.0f);
  for (int c = 1; c < 5; ++c) CreateObject(OT_WAVE_FLAG_0, 220.0f * c - 535.0f, -120.0f);
  CreateObject(OT_WAVE_FILLER, -540.0f, -140.0f);
  CreateObject(OT_PAUSE_BUTTON, 550.0f, 250.0f);
  CreateObject(OT_TIME_BUTTON, 470.0f, 250.0f);
}

void SetUpBattle() {
  gWorld->ClearScreen();
  gLevel = new Level();
  CreateObject(OT_GRASS, 2000.0f, 0.0f);
  StartBusyBattle();
  PlaceTowers();
  PlaceHud();
  for (int i = 0; i < 200; ++i) {
    LaunchProjectile(kFightX, 200.0f, OT_SHOT_COOKIE, 0, gWorld->kids[i % gWorld->kids.size()]);
  }
  for (int i = 0; i < 150; ++i) {
    gWorld->StartEffect(1700.0f + static_cast<float>(i % 30) * 10.0f, 0.0f, 203 + i % 12, 50.0f,
                        1.0f);
  }
  gCamera->pos = {kFightX, 0.0f};
  gCamera->zoom = 1.0f;
  QNGfxSetCamPosition(kFightX, 0.0f);
}

void TearDownBattle() {
  gWorld->ClearBattle();
  gWorld->ClearScreen();
  ReleaseBattle();
  gCamera->pos = {0.0f, 0.0f};
  QNGfxSetCamPosition(0.0f, 0.0f);
}

void PrintHudTexts() {
  const float minX = QNGfxGetWinMinX(), maxX = QNGfxGetWinMaxX(), maxY = QNGfxGetWinMaxY();
  QNGfxSetRenderMode(QN_GFX_RM_COLOR);
  QNGfxSetTintColor(1.0f, 1.0f, 1.0f, 1.0f);
  QNGfxSetTransparency(1.0f);
  const uint32_t font = (*gFonts)[kFontBold25];
  QNGfxPrint(font, "45 / 150", static_cast<s32>(minX + 80.0f), static_cast<s32>(maxY - 500.0f), 1,
             1, 1);
  QNGfxPrint(font, "130", static_cast<s32>(minX + 80.0f), static_cast<s32>(maxY - 560.0f), 1, 1, 1);
  QNGfxPrint(font, "20", static_cast<s32>(maxX - 70.0f), static_cast<s32>(maxY - 510.0f), 1, 1, 1);
}

void DrawBattle() {
  QNGfxSetBlendMode(QN_GFX_BM_BLEND);
  gWorld->Draw();
  PrintHudTexts();
}

void BM_BusyBattle(benchmark::State& state) {
  if (!StartGame()) return state.SkipWithError("no window (display?)");
  QNGfxSetDrawShortcuts(static_cast<s32>(state.range(0)));
  std::srand(1);
  SetUpBattle();
  for (auto _ : state) {
    state.PauseTiming();
    BattleStep(nullptr);
    state.ResumeTiming();
    Frame(DrawBattle);
  }
  state.counters["soldiers"] = static_cast<double>(gWorld->grannies.size() + gWorld->kids.size());
  TearDownBattle();
  QNGfxSetDrawShortcuts(1);
}
BENCHMARK(BM_BusyBattle)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(0.5);

// ---- sprites -----------------------------------------------------------------

void BM_Sprites(benchmark::State& state) {
  if (!StartGame()) return state.SkipWithError("no window (display?)");
  const int count = static_cast<int>(state.range(0));
  QNGfxSetDrawShortcuts(static_cast<s32>(state.range(1)));
  // A granny's walking frame, 34 x 34, spread over the window in rows.
  std::vector<std::unique_ptr<GameObject>> sprites;
  for (int i = 0; i < count; ++i) {
    const float x = -583.0f + static_cast<float>((i * 37) % 1166);
    const float y = -283.0f + static_cast<float>((i * 37 / 1166 * 23) % 566);
    sprites.push_back(std::make_unique<GameObject>(x, y, SIDE_GRANNY, 34.0f, 34.0f, OC_SOLDIER,
                                                   OT_GRANNY_SHOOTER, 0.0f));
    sprites.back()->pos = {x, y};
    sprites.back()->BuildTransform();
  }
  for (auto _ : state) {
    QNSysFrameStart();
    QNGfxSetBlendMode(QN_GFX_BM_BLEND);
    for (auto& s : sprites) s->DrawSprite();
    QNSysFrameEnd();
  }
  state.counters["sprites"] = count;
  QNGfxSetDrawShortcuts(1);
}
BENCHMARK(BM_Sprites)
    ->ArgsProduct({{0, 200, 1000, 3000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->MinTime(0.5);

}  // namespace
