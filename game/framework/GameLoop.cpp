#include "framework/GameLoop.h"

#include <cstdlib>
#include <ctime>

#include "QNGameStateMgr.h"
#include "QNGraphics.h"
#include "QNInput.h"
#include "QNSystem.h"
#include "QNTime.h"
#include "audio/AudioSystem.h"
#include "battle/Level.h"
#include "framework/AssetTable.h"
#include "framework/Camera.h"
#include "framework/FontSet.h"
#include "framework/FrameTimes.h"
#include "framework/GameClock.h"
#include "framework/GameObject.h"
#include "framework/GameRandom.h"
#include "framework/Headless.h"
#include "framework/ObjectFactory.h"
#include "framework/Screens.h"
#include "framework/TestDriver.h"
#include "framework/World.h"
#include "frontend/BlackScreen.h"
#include "frontend/DevKeys.h"
#include "frontend/Overlay.h"
#include "frontend/Profile.h"

double gStartupSeconds = 0;

namespace {

double sStartTime = 0;

void EngineFrameEnd() {
  TestDriverBeforeFrameEnd();
  QNSysFrameEnd();
  if (gStartupSeconds == 0) gStartupSeconds = QNGetTime(nullptr) - sStartTime;
}

void EngineAudioUpdate() {
  if (gAudio) gAudio->Update();
}

void EngineCursor(int32_t* x, int32_t* y) { QNInputGetCursorPosition(x, y); }

int WindowExists() { return QNSysDoesWindowExist(); }

// Id of the screen whose callbacks are loaded; the current state may read
// GS_OVERLAY or GS_NONE while that screen still runs underneath.
uint32_t sScreen = 0;

void RunScreen() {
  LoopPlatform& p = gLoopPlatform;
  while (gQNGameStateNext == gQNGameStateCurr && p.windowExists()) {
    p.frameStart();
    p.inputUpdate();
    UpdateCursor();
    gFrameTimes.UpdateBegin();
    QNGameStateUpdate();
    gFrameTimes.UpdateEnd();
    if (TestDriverDrawsFrame()) {
      gFrameTimes.DrawBegin();
      QNGameStateDraw();
      gFrameTimes.DrawEnd();
    }
    p.frameEnd();
    gFrameTimes.FrameDone();
    gClock->Advance();
    p.audioUpdate();
    RunOverlayLoop();
  }
}

}  // namespace

LoopPlatform EngineLoopPlatform() {
  return {QNSysFrameStart, QNInputUpdate, EngineFrameEnd, WindowExists, EngineCursor,
          EngineAudioUpdate};
}

LoopPlatform gLoopPlatform = EngineLoopPlatform();

void UpdateCursor() {
  int32_t x = 0, y = 0;
  gLoopPlatform.cursorPosition(&x, &y);
  MapCursor(x, y, &gCursor->x, &gCursor->y);
}

void RunOverlayLoop() {
  LoopPlatform& p = gLoopPlatform;
  if (gQNGameStateCurr != GS_OVERLAY) return;
  // Game time stands still under an overlay: the screen's Draw, which
  // steps walk cycles and firing pictures, sees frames of no length.
  const double frameTime = gClock->frameTime;
  gClock->frameTime = 0;
  while (gQNGameStateCurr == GS_OVERLAY) {
    gOverlay->init();
    gOverlay->activeKind = gOverlay->kind;
    // A closed window ends the run too: a pause menu would otherwise wait
    // for input that can no longer come.
    while (gOverlay->activeKind == gOverlay->kind && p.windowExists()) {
      p.frameStart();
      p.inputUpdate();
      const bool draws = TestDriverDrawsFrame();
      if (draws) {
        gFrameTimes.DrawBegin();
        QNGameStateDraw();
        gFrameTimes.DrawEnd();
      }
      UpdateCursor();
      gFrameTimes.UpdateBegin();
      gOverlay->update();
      gFrameTimes.UpdateEnd();
      if (draws) {
        gFrameTimes.DrawBegin();
        gOverlay->draw();
        gFrameTimes.DrawEnd();
      }
      p.frameEnd();
      gFrameTimes.FrameDone();
      p.audioUpdate();
    }
    gWorld->DestroyOverlayObjects();
    if (!p.windowExists()) break;
  }
  gClock->frameTime = frameTime;
}

void RunMainLoop() {
  if (gQNGameStateCurr == GS_QUIT) return;
  while (gLoopPlatform.windowExists()) {
    if (gQNGameStateCurr == GS_RESTART) {
      gQNGameStateCurr = gQNGameStateNext = gQNGameStatePrev;
    } else {
      QNGameStateMgrUpdate();
      sScreen = gQNGameStateCurr;
      QNGameStateLoad();
    }
    QNGameStateInit();
    gClock->EnterState();
    RunScreen();
    QNGameStateFree();
    if (gQNGameStateNext != GS_RESTART) QNGameStateUnload();
    // An overlay opened from another overlay hands back GS_NONE; what ran
    // (and what a restart must return to) is the screen underneath.
    const bool placeholder = gQNGameStateCurr == GS_NONE || gQNGameStateCurr == GS_OVERLAY;
    gQNGameStatePrev = placeholder ? sScreen : gQNGameStateCurr;
    gQNGameStateCurr = gQNGameStateNext;
    if (gQNGameStateCurr == GS_QUIT) break;
  }
}

void GlobalSetup() {
  gAssets = new AssetTable();
  // Without a window there is nothing to show pictures or text on; objects
  // keep null textures and meshes.
  if (!gHeadless) gAssets->LoadAll();
  gCursor = new GameCursor();
  gFonts = gHeadless ? nullptr : new FontSet();
  gClock = new GameClock();
  gClock->startTime = QNGetTime(nullptr);
  gClock->stateTime = 0;
  gClock->timeScale = 1;
  gAudio = new AudioSystem();
  // A headless run plays its sounds to no one, exactly as a drawn run does.
  if (gHeadless) gAudio->output.kind = AUDIO_OUTPUT_SILENT;
  gAudio->Init();
}

void SingletonSetup() {
  gCamera = new Camera();
  gWorld = new World();
  gOverlay = new Overlay();
  gLevel = nullptr;
  CreateObject(OT_BLACK_SCREEN, 0, 0);
  QNInputShowCursor(false);
  CreateObject(OT_CURSOR, gCursor->x, gCursor->y);
  SeedRandom(static_cast<uint32_t>(std::clock()));
}

void GlobalTeardown() {
  if (!gHeadless) gAssets->FreeAll();
  delete gAssets;
  gAssets = nullptr;
  delete gCursor;
  gCursor = nullptr;
  delete gFonts;
  gFonts = nullptr;
  delete gClock;
  gClock = nullptr;
  gAudio->Release();
  delete gAudio;
  gAudio = nullptr;
}

void SingletonTeardown() {
  delete gWorld->fadeBack;
  gWorld->fadeBack = nullptr;
  delete gWorld->fadeFront;
  gWorld->fadeFront = nullptr;
  delete gWorld->cursor;
  gWorld->cursor = nullptr;
  delete gCamera;
  gCamera = nullptr;
  delete gWorld;
  gWorld = nullptr;
  delete gOverlay;
  gOverlay = nullptr;
}

namespace {

// The window and its renderer, or for a headless run the input and the
// frame clock alone; and the loop's engine calls to go with them.
void StartSystem(const DriverOptions& options) {
  if (options.headless) {
    HeadlessSystemInit();
    gLoopPlatform = HeadlessLoopPlatform();
    return;
  }
  AssetTable::DecodeAhead();
  QNSysInit(nullptr, 1, 1200, 600, 0, 60, nullptr);
  if (options.noDrawShortcuts) QNGfxSetDrawShortcuts(0);
  QNSysSetWindowTitle("Vexmire!");
  if (!options.windowed) QNToogleFullScreen(true);
  QNGfxSetBackgroundColor(0, 0, 0);
  if (options.drawOnlyScreenshots) gLoopPlatform = SelectiveDrawLoopPlatform();
}

}  // namespace

int RunGame(const DriverOptions& options) {
  sStartTime = QNGetTime(nullptr);
  gStartupSeconds = 0;
  gFrameTimes.enabled = options.frameTimes;
  gDevKeys = options.devKeys;
  // The images and sounds decode on worker threads while the window and
  // its GL context start; the singletons below take them in their order.
  AudioSystem::DecodeEffectsAhead();
  gProfile.InitProfiles();
  if (options.profileSlot > 0) gProfile.OpenProfile(static_cast<int>(options.profileSlot));
  StartSystem(options);
  TestDriverSystemStarted();
  GlobalSetup();
  SingletonSetup();
  // A given seed covers the C library's generator too (the kids' wave order
  // and the engine's random float), so different seeds play different games.
  uint32_t seed = 0;
  if (TestDriverSeed(&seed)) {
    SeedRandom(seed);
    std::srand(seed);
  }
  RegisterScreens();
  QNGameStateMgrInit(options.startScreen >= 0 ? static_cast<uint32_t>(options.startScreen)
                                              : GS_SPLASH_1);

  RunMainLoop();

  GlobalTeardown();
  SingletonTeardown();
  if (options.headless) {
    HeadlessSystemExit();
  } else {
    QNSysExit();
  }
  gLoopPlatform = EngineLoopPlatform();
  return 0;
}
