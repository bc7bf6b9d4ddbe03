/*
 * Builds the plain game's hook table, with a do-nothing or fixed answer for each hook, so the loop
 * runs before the tools are installed.
 */
#include "framework/DevTools.h"

namespace {

void Nothing() {}
bool NoSeed(uint32_t*) { return false; }
bool EveryFrame() { return true; }
bool No() { return false; }
void NoMark(FrameMark) {}
long NoFrames() { return 0; }
int NoWindow() { return 0; }

LoopPlatform EndAtOnce() {
  LoopPlatform p = EngineLoopPlatform();
  // Reporting no window is what makes a headless run without the tools end at once.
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
