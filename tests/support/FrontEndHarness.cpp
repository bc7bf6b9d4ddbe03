/*
 * Builds a windowless front-end stage for each test and drives it frame by frame. One AudioSystem
 * on a loopback output lives for the whole suite. SetUp points gWorld, gCursor, gOverlay and
 * gAudio at this fixture's objects, resets volumes, mutes, fades and the profile, and creates the
 * black fade screen; TearDown lets go of held input, destroys the objects and nulls the globals
 * again. Click and Tap script a press and a release one frame apart through Pump, and the overlay
 * helpers replay the game loop's overlay hand-over without drawing.
 */
#include "support/FrontEndHarness.h"

#include "QNGameStateMgr.h"
#include "QNInput.h"
#include "QNSystem.h"
#include "framework/BlackScreen.h"
#include "framework/Button.h"
#include "framework/KeyCodes.h"
#include "framework/ObjectFactory.h"
#include "framework/Profile.h"

AudioSystem* FrontEndTest::sAudio = nullptr;

void FrontEndTest::SetUpTestSuite() {
  QNInputInit();
  // Created once per suite and shared through sAudio; SetUp resets its settings for each test
  // instead of building a new one.
  sAudio = new AudioSystem();
  // Tests run from the build tree, where the game's sound files are made.
  sAudio->resourceRoot = "Resources/";
  sAudio->output.kind = AUDIO_OUTPUT_LOOPBACK;
  sAudio->Init();
}

void FrontEndTest::TearDownTestSuite() {
  // Torn down in the reverse order of SetUpTestSuite: the audio is released and deleted before
  // input shuts down.
  sAudio->Release();
  delete sAudio;
  sAudio = nullptr;
  QNInputExit();
}

void FrontEndTest::SetUp() {
  QNInputReset();
  gWorld = &world;
  gCursor = &cursor;
  gOverlay = &overlay;
  gAudio = sAudio;
  // Every test starts at the audio system's start-up settings.
  sAudio->musicVolume = sAudio->effectsVolume = 1.0f;
  sAudio->musicMuted = sAudio->effectsMuted = false;
  // Both the stored fields and the groups are set, so the fields and what MusicGroupVolume and
  // MusicGroupMuted read from the group agree from the start.
  AudioSystem::CheckFmodResult(sAudio->musicGroup->SetVolume(1.0f));
  AudioSystem::CheckFmodResult(sAudio->effectsGroup->SetVolume(1.0f));
  AudioSystem::CheckFmodResult(sAudio->musicGroup->SetMute(false));
  AudioSystem::CheckFmodResult(sAudio->effectsGroup->SetMute(false));
  sAudio->musicFade[MUSIC_MENU] = sAudio->musicFade[MUSIC_BATTLE] = FADE_NONE;
  gProfile.ResetProfile();
  gFullScreen = true;
  // The next lines rely on this call to set world.fadeBack; TearDown deletes both fade layers
  // itself.
  CreateObject(OT_BLACK_SCREEN, 0, 0);
  // A screen that has finished clearing.
  world.fadeBack->alpha = 0.0f;
  world.fadeBack->shown = false;
}

void FrontEndTest::TearDown() {
  // Let go of anything still held, so the next test starts clean.
  QNInputScriptKey(static_cast<u8>(kMouseLeft), 0);
  Pump();
  Pump();
  // The fade layers are deleted by hand and set to null, and only then are the globals cleared, so
  // no global is left pointing at freed objects.
  world.DestroyOverlayObjects();
  world.ClearScreen();
  delete world.fadeBack;
  delete world.fadeFront;
  world.fadeBack = world.fadeFront = nullptr;
  gWorld = nullptr;
  gCursor = nullptr;
  gOverlay = nullptr;
  gAudio = nullptr;
}

void FrontEndTest::Pump() {
  QNSysUpdate();
  QNInputUpdate();
}

void FrontEndTest::Click(const GameObject* target, const std::function<void()>& step) {
  // The cursor moves onto the target before the press, so the press lands over it; step runs once
  // after the press frame and once after the release frame.
  gCursor->x = target->pos.x;
  gCursor->y = target->pos.y;
  QNInputScriptKey(static_cast<u8>(kMouseLeft), 1);
  Pump();
  step();
  QNInputScriptKey(static_cast<u8>(kMouseLeft), 0);
  Pump();
  step();
}

void FrontEndTest::Tap(uint32_t key, const std::function<void()>& step) {
  QNInputScriptKey(static_cast<u8>(key), 1);
  Pump();
  step();
  QNInputScriptKey(static_cast<u8>(key), 0);
  Pump();
  step();
}

void FrontEndTest::BeginOverlay() {
  ASSERT_EQ(gQNGameStateCurr, GS_OVERLAY);
  overlay.init();
  // activeKind records which kind's run has begun; OverlayFrame compares it with kind to notice a
  // change.
  overlay.activeKind = overlay.kind;
}

void FrontEndTest::OverlayFrame() {
  overlay.update();
  // While the kind is unchanged, the same run goes on. On a change, the old run's objects are
  // destroyed, and a new run begins only if the state is still the overlay; if the overlay handed
  // the screen back, nothing starts.
  if (overlay.activeKind == overlay.kind) return;
  world.DestroyOverlayObjects();
  if (gQNGameStateCurr == GS_OVERLAY) BeginOverlay();
}

int FrontEndTest::RunOverlay(int max) {
  int frames = 0;
  // Stops at max even if the overlay never ends: with the default of 200, a stuck overlay returns
  // 200.
  while (OverlayRunning() && frames < max) {
    Pump();
    OverlayFrame();
    ++frames;
  }
  return frames;
}

bool FrontEndTest::OverlayRunning() const { return gQNGameStateCurr == GS_OVERLAY; }

GameObject* FrontEndTest::Find(const std::vector<GameObject*>& list, int32_t type) {
  for (GameObject* o : list) {
    if (o->type == type) return o;
  }
  return nullptr;
}

Button* FrontEndTest::OverlayButton(int32_t type) const {
  return dynamic_cast<Button*>(Find(world.overlayObjects, type));
}

float FrontEndTest::MusicGroupVolume() const {
  // v stays -1 if GetVolume fails, and the EXPECT reports that failure as well.
  float v = -1;
  EXPECT_EQ(AUDIO_OK, sAudio->musicGroup->GetVolume(&v));
  return v;
}

bool FrontEndTest::MusicGroupMuted() const {
  bool m = false;
  EXPECT_EQ(AUDIO_OK, sAudio->musicGroup->GetMute(&m));
  return m;
}

void FrontEndTest::OnScreen(uint32_t screen) {
  // Curr and Next are set equal, so no change of screen is pending.
  gQNGameStateCurr = gQNGameStateNext = screen;
}
