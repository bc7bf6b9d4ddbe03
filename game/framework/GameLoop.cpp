#include "framework/GameLoop.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "QNGameStateMgr.h"
#include "QNGraphics.h"
#include "QNInput.h"
#include "QNSystem.h"
#include "QNTime.h"
#include "audio/AudioSystem.h"
#include "framework/AssetTable.h"
#include "framework/BlackScreen.h"
#include "framework/CacheRoom.h"
#include "framework/Camera.h"
#include "framework/DevTools.h"
#include "framework/FontSet.h"
#include "framework/GameClock.h"
#include "framework/GameObject.h"
#include "framework/GameRandom.h"
#include "framework/KeyCodes.h"
#include "framework/LoadingPicture.h"
#include "framework/Notice.h"
#include "framework/ObjectFactory.h"
#include "framework/PadControls.h"
#include "framework/TouchControls.h"
#include "framework/UserFolders.h"
#include "framework/Screens.h"
#include "framework/Settings.h"
#include "framework/World.h"
#include "framework/BlackScreen.h"
#include "framework/DevKeys.h"
#include "framework/Overlay.h"
#include "framework/Profile.h"

double gStartupSeconds = 0;
bool gHeadless = false;

namespace {

double sStartTime = 0;

void Mark(FrameMark mark) { gDevTools.frameMark(mark); }

void EngineFrameEnd() {
  gDevTools.beforeFrameEnd();
  QNSysFrameEnd();
  if (gStartupSeconds == 0) gStartupSeconds = QNGetTime(nullptr) - sStartTime;
}

void EngineAudioUpdate() {
  if (!gAudio) return;
  // Nobody hears a minimised game.
  gAudio->PauseWhileAway(QNSysIsMinimized() != 0);
  gAudio->Update();
}

void EngineCursor(int32_t* x, int32_t* y) { QNInputGetCursorPosition(x, y); }

int WindowExists() { return QNSysDoesWindowExist(); }

// Id of the screen whose callbacks are loaded; the current state may read
// GS_OVERLAY or GS_NONE while that screen still runs underneath.
uint32_t sScreen = 0;

// The desktop icon the build makes (and the installer puts in the icon
// theme beside the data folder) is the window's icon too.
void SetWindowIcon() {
  const char* const kIcon = "icons/hicolor/128x128/apps/io.github.vexmire.Vexmire.png";
  for (const char* root : {"", "../"}) {
    if (QNSysSetWindowIcon((std::string(root) + kIcon).c_str())) return;
  }
}

// Once the first frame is out: decoding the icon and handing it to the
// window system need not hold that frame up.
void SetWindowIconOnce() {
  static bool set = false;
  if (set || gHeadless || !gLoopPlatform.windowExists()) return;
  set = true;
  SetWindowIcon();
}

void RunScreen() {
  LoopPlatform& p = gLoopPlatform;
  while (gQNGameStateNext == gQNGameStateCurr && p.windowExists()) {
    p.frameStart();
    SetPadDpadRole(gQNGameStateCurr, false);
    p.inputUpdate();
    HandPadStickToCamera();
    HandTouchToCamera(gQNGameStateCurr);
    UpdateCursor();
    Mark(FrameMark::kUpdateBegin);
    QNGameStateUpdate();
    Mark(FrameMark::kUpdateEnd);
    if (gDevTools.drawsFrame()) {
      Mark(FrameMark::kDrawBegin);
      QNGameStateDraw();
      DrawNotice();
      Mark(FrameMark::kDrawEnd);
    }
    p.frameEnd();
    SetWindowIconOnce();
    Mark(FrameMark::kFrameDone);
    gClock->Advance();
    p.audioUpdate();
    KeepSettings();
    RunOverlayLoop();
  }
}

// The player is leaving (a screen asked to quit, or the window was closed)
// while the profile holds progress its file does not: quitting is a save
// point too, and if that save fails as well the player is asked first. A
// run without a window, a driver's close and a stop signal do not ask.
bool QuitWouldLoseProgress() {
  const bool quitting = gQNGameStateNext == GS_QUIT || !gLoopPlatform.windowExists();
  if (!quitting || !gProfile.unsavedProgress || gHeadless || gDevTools.closeRequested() ||
      QNSysStopSignalled())
    return false;
  return !gProfile.SaveProfile();
}

void DrawQuitQuestion() {
  const uint32_t font = (*gFonts)[kFontBold20];
  const int32_t x = static_cast<int32_t>(QNGfxGetWinMinX()) + 150;
  const int32_t top = static_cast<int32_t>(QNGfxGetWinMaxY()) - 230;
  const std::string lines[3] = {"YOUR PROGRESS COULD NOT BE SAVED", gProfile.problem,
                                "PRESS Y TO QUIT AND LOSE IT, N TO KEEP PLAYING"};
  QNGfxSetBlendMode(QN_GFX_BM_BLEND);
  for (int i = 0; i < 3; ++i) {
    QNGfxSetRenderMode(QN_GFX_RM_COLOR);
    QNGfxSetTintColor(1, 1, 1, 1);
    QNGfxTextureSet(nullptr, 0, 0);
    QNGfxSetTransparency(1);
    QNGfxPrint(font, lines[i].c_str(), x, top - 50 * i, 1, 1, 1);
  }
}

// Asks over the dimmed, frozen screen whether to quit anyway: true for Y
// (or Enter, or a second close), false for N (or Escape).
bool PlayerQuitsAnyway() {
  LoopPlatform& p = gLoopPlatform;
  QNSysCancelClose();
  const float dim = gWorld->fadeFront->alpha;
  const double stopped = QNGetTime(nullptr);
  bool quit = true;
  while (p.windowExists()) {
    p.frameStart();
    p.inputUpdate();
    UpdateCursor();
    if (gDevTools.drawsFrame()) {
      gWorld->fadeFront->alpha = 0.75f;
      QNGameStateDraw();
      gWorld->fadeFront->alpha = dim;
      DrawQuitQuestion();
    }
    const bool yes = QNInputCheckTriggered(kKeyY) || QNInputCheckTriggered(kKeyEnter);
    const bool no = QNInputCheckTriggered(kKeyN) || QNInputCheckTriggered(kKeyEscape);
    p.frameEnd();
    p.audioUpdate();
    if (yes || no) {
      quit = yes;
      break;
    }
  }
  std::printf(quit ? "Quit without saving\n" : "Quit withdrawn: progress not saved\n");
  gClock->StoodStill(QNGetTime(nullptr) - stopped);
  return quit;
}

// Back to the screen the player tried to leave, as it was.
void KeepPlaying() {
  if (gQNGameStateNext == GS_QUIT) gQNGameStateNext = sScreen;
  if (gQNGameStateCurr == GS_OVERLAY) RunOverlayLoop();
  RunScreen();
}

}  // namespace

LoopPlatform EngineLoopPlatform() {
  return {QNSysFrameStart, QNInputUpdate, EngineFrameEnd, WindowExists, EngineCursor,
          EngineAudioUpdate};
}

LoopPlatform gLoopPlatform = EngineLoopPlatform();

namespace {

// The plain game's answers to the developer tools' hooks.
void Nothing() {}
bool NoSeed(uint32_t*) { return false; }
bool EveryFrame() { return true; }
bool No() { return false; }
void NoMark(FrameMark) {}
long NoFrames() { return 0; }
int NoWindow() { return 0; }

LoopPlatform EndAtOnce() {
  LoopPlatform p = EngineLoopPlatform();
  p.windowExists = NoWindow;
  return p;
}

}  // namespace

DevTools PlainGameTools() {
  DevTools t;
  t.systemStarted = Nothing;
  t.seed = NoSeed;
  t.beforeFrameEnd = Nothing;
  t.drawsFrame = EveryFrame;
  t.closeRequested = No;
  t.frameMark = NoMark;
  t.frame = NoFrames;
  t.tracesInput = No;
  t.startHeadless = EndAtOnce;
  t.stopHeadless = Nothing;
  t.drawOnlySomeFrames = EngineLoopPlatform;
  return t;
}

DevTools gDevTools = PlainGameTools();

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
  const double stopped = QNGetTime(nullptr);
  while (gQNGameStateCurr == GS_OVERLAY) {
    gOverlay->init();
    gOverlay->activeKind = gOverlay->kind;
    // A panel acts on presses made on it, not on keys held from below.
    QNInputIgnoreHeld();
    // A closed window ends the run too: a pause menu would otherwise wait
    // for input that can no longer come.
    while (gOverlay->activeKind == gOverlay->kind && p.windowExists()) {
      p.frameStart();
      SetPadDpadRole(gQNGameStateCurr, true);
      p.inputUpdate();
      const bool draws = gDevTools.drawsFrame();
      if (draws) {
        Mark(FrameMark::kDrawBegin);
        QNGameStateDraw();
        Mark(FrameMark::kDrawEnd);
      }
      UpdateCursor();
      Mark(FrameMark::kUpdateBegin);
      gOverlay->update();
      Mark(FrameMark::kUpdateEnd);
      if (draws) {
        Mark(FrameMark::kDrawBegin);
        gOverlay->draw();
        DrawNotice();
        Mark(FrameMark::kDrawEnd);
      }
      p.frameEnd();
      Mark(FrameMark::kFrameDone);
      p.audioUpdate();
      KeepSettings();
    }
    gWorld->DestroyOverlayObjects();
    if (!p.windowExists()) break;
  }
  gClock->frameTime = frameTime;
  // Nothing of the battle recharges or ripens during a pause.
  gClock->StoodStill(QNGetTime(nullptr) - stopped);
}

void RunMainLoop() {
  if (gQNGameStateCurr == GS_QUIT) return;
  while (gLoopPlatform.windowExists()) {
    if (gQNGameStateCurr == GS_RESTART) {
      gQNGameStateCurr = gQNGameStateNext = gQNGameStatePrev;
    } else {
      QNGameStateMgrUpdate();
      sScreen = gQNGameStateCurr;
      // A battle asked for before its files have come waits for them.
      if (!ScreenShowsBeforeLaterFiles(gQNGameStateCurr)) WaitForLaterFiles();
      QNGameStateLoad();
    }
    gClock->StartGameTime();
    QNGameStateInit();
    gClock->EnterState();
    // A screen acts on presses made on it: Enter or a mouse button still
    // held from the screen before is not one.
    QNInputIgnoreHeld();
    RunScreen();
    while (QuitWouldLoseProgress() && !PlayerQuitsAnyway()) KeepPlaying();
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
  SetUpPadControls();
  gFonts = gHeadless ? nullptr : new FontSet();
  gClock = new GameClock();
  gClock->startTime = QNGetTime(nullptr);
  gClock->stateTime = 0;
  gClock->timeScale = 1;
  gAudio = new AudioSystem();
  // A headless run plays its sounds to no one, exactly as a drawn run does.
  if (gHeadless) gAudio->output.kind = AUDIO_OUTPUT_SILENT;
  // The first frame does not wait for the music, which starts on the menu.
  gAudio->musicOpensLater = true;
  gAudio->Init();
}

void SingletonSetup() {
  gCamera = new Camera();
  gWorld = new World();
  gOverlay = new Overlay();
  CreateObject(OT_BLACK_SCREEN, 0, 0);
  QNInputShowCursor(false);
  CreateObject(OT_CURSOR, gCursor->x, gCursor->y);
  const uint32_t seed = static_cast<uint32_t>(std::clock());
  SeedRandom(seed);
  if (gAudio) gAudio->SeedSoundRandom(seed);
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

// The engine's halts (a broken picture, a GL error, a fatal report) end the
// process with exit() from wherever they happen: what the run made that
// outlives it otherwise is released here (the normal shut-down has already
// let go of everything, so then there is nothing left to do). The window
// and its GL context are still up at this point.
void ReleaseAfterHalt() {
  if (gFonts) {
    for (uint32_t font : gFonts->fonts) QNGfxDestroyFont(font);
    delete gFonts;
    gFonts = nullptr;
  }
  if (gAudio) {
    gAudio->Release();
    delete gAudio;
    gAudio = nullptr;
  }
}

// The player's cache folder ($XDG_CACHE_HOME, else ~/.cache), where the GL
// driver keeps its shaders: a cache, so a run without a home keeps none.
std::string CacheFolder() {
  const char* home = std::getenv("HOME");
  return XdgBaseFolder("XDG_CACHE_HOME", ".cache", home ? home : "");
}

// Where the renderer keeps its linked programs between runs: in the cache
// folder, unless that has no room, when the driver's cache is turned off
// too (a full disk kills the driver as it starts).
std::string ProgramCacheFolder() {
  const std::string cache = CacheFolder();
  if (cache.empty()) return cache;
  const std::string problem = CacheFolderProblem(cache);
  if (problem.empty()) return cache + "/vexmire";
  TurnDriverCacheOff();
  std::printf("Cache folder \"%s\" %s; the graphics caches are off for this run\n",
              cache.c_str(), problem.c_str());
  return "";
}

// The window and its renderer, or for a headless run the input and the
// frame clock alone; and the loop's engine calls to go with them.
void StartSystem(const RunOptions& options) {
  if (options.headless) {
    gHeadless = true;
    gLoopPlatform = gDevTools.startHeadless();
    return;
  }
  AssetTable::DecodeAhead();
  FontSet::CreateAhead();
  QNGfxSetProgramCacheFolder(ProgramCacheFolder().c_str());
  QNSysInit(nullptr, 1, 1200, 600, 0, 60, nullptr);
  if (options.noDrawShortcuts) QNGfxSetDrawShortcuts(0);
  QNSysSetWindowTitle("Vexmire!");
  QNGfxSetBackgroundColor(0, 0, 0);
  if (options.drawOnlyScreenshots) gLoopPlatform = gDevTools.drawOnlySomeFrames();
}

}  // namespace

int RunGame(const RunOptions& options) {
  static bool releaseAfterHalt = std::atexit(ReleaseAfterHalt) == 0;
  (void)releaseAfterHalt;
  sStartTime = QNGetTime(nullptr);
  gStartupSeconds = 0;
  gDevKeys = options.devKeys;
  // The images and sounds decode on worker threads while the window and
  // its GL context start, and the sound output gets ready on another; the
  // singletons below take them in their order.
  AudioSystem::OpenOutputAhead(options.headless);
  AudioSystem::DecodeEffectsAhead();
  gProfile.InitProfiles();
  // A profile asked for that cannot be opened ends the run at once.
  if (options.profileSlot > 0 && !gProfile.OpenProfile(static_cast<int>(options.profileSlot)))
    return 1;
  StartSystem(options);
  gDevTools.systemStarted();
  GlobalSetup();
  // The player's volumes, mutes, window size and full screen, once the
  // audio and the window are there to take them.
  if (!options.headless) StartSettings(options.windowed);
  SingletonSetup();
  // A given seed covers the C library's generator too (the kids' wave order
  // and the engine's random float), so different seeds play different games.
  uint32_t seed = 0;
  if (gDevTools.seed(&seed)) {
    SeedRandom(seed);
    gAudio->SeedSoundRandom(seed);
    std::srand(seed);
  }
  RegisterScreens();
  QNGameStateMgrInit(options.startScreen >= 0 ? static_cast<uint32_t>(options.startScreen)
                                              : GS_SPLASH_1);

  RunMainLoop();

  StopSettings();
  GlobalTeardown();
  SingletonTeardown();
  if (options.headless) {
    gDevTools.stopHeadless();
    gHeadless = false;
  } else {
    QNSysExit();
  }
  gLoopPlatform = EngineLoopPlatform();
  ClearNotice();
  // The player select stopped the game on a profile it could not open.
  return gProfile.openFailed ? 1 : 0;
}
