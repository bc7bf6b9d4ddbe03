// Game state manager: a fixed table of registered screens. The frame loop of
// the game drives it; this module only files rows and hands out callbacks.
//
// Calling order expected of the application:
//   1. QNGameStateMgrAdd for every screen (ids need not be dense or sorted);
//   2. QNGameStateMgrInit once with the first screen's id;
//   3. each time a new screen is entered (not on a restart):
//      QNGameStateMgrUpdate, then QNGameStateLoad, then QNGameStateInit.
//
// A screen asks for another one by writing gQNGameStateNext. GS_RESTART runs
// Free and Init of the same screen again; GS_QUIT ends the program.
//
// Missing callbacks are replaced by an empty function, so the exported
// pointers are never null once QNGameStateMgrUpdate has run.
//
// Failure reports are part of the engine's observable behaviour (tests and
// tools match them): a full table prints the engine assertion report, which
// names the line of the check in QNGameStateMgrAdd (68).
#include "QNGameStateMgr.h"

QN_C_BEGIN
u32 gQNGameStateInit = 0;
u32 gQNGameStateCurr = 0;
u32 gQNGameStatePrev = 0;
u32 gQNGameStateNext = 0;
QN_C_END

namespace {

void EmptyStateFn() {}

struct GameStateEntry {
  u32 id;
  QNGameStateFn load;
  QNGameStateFn init;
  QNGameStateFn update;
  QNGameStateFn draw;
  QNGameStateFn free;
  QNGameStateFn unload;
};

GameStateEntry sGameStates[GAME_STATE_NUM_MAX];
u8 sGameStateNum = 0;

QNGameStateFn OrEmpty(QNGameStateFn fn) { return fn ? fn : EmptyStateFn; }

void SetAllEmpty() {
  QNGameStateLoad = EmptyStateFn;
  QNGameStateInit = EmptyStateFn;
  QNGameStateUpdate = EmptyStateFn;
  QNGameStateDraw = EmptyStateFn;
  QNGameStateFree = EmptyStateFn;
  QNGameStateUnload = EmptyStateFn;
}

}  // namespace

QN_C_BEGIN
QNGameStateFn QNGameStateLoad = EmptyStateFn;
QNGameStateFn QNGameStateInit = EmptyStateFn;
QNGameStateFn QNGameStateUpdate = EmptyStateFn;
QNGameStateFn QNGameStateDraw = EmptyStateFn;
QNGameStateFn QNGameStateFree = EmptyStateFn;
QNGameStateFn QNGameStateUnload = EmptyStateFn;

void QNGameStateMgrAdd(u32 id, QNGameStateFn load, QNGameStateFn init, QNGameStateFn update,
                       QNGameStateFn draw, QNGameStateFn free, QNGameStateFn unload) {
  QN_ASSERT_MESG(sGameStateNum < GAME_STATE_NUM_MAX, "game state list is full. Cannot add new game state!!");

  for (u32 i = 0; i < sGameStateNum; ++i) {
    if (sGameStates[i].id == id) QN_FATAL_ERROR("duplicate game state id (%d)", (int)id);
  }

  GameStateEntry& row = sGameStates[sGameStateNum];
  row.id = id;
  row.load = OrEmpty(load);
  row.init = OrEmpty(init);
  row.update = OrEmpty(update);
  row.draw = OrEmpty(draw);
  row.free = OrEmpty(free);
  row.unload = OrEmpty(unload);
  ++sGameStateNum;
}

void QNGameStateMgrInit(u32 initialId) {
  gQNGameStateInit = initialId;
  gQNGameStateNext = initialId;
  gQNGameStatePrev = initialId;
  gQNGameStateCurr = initialId;
  QNGameStateMgrUpdate();
}

void QNGameStateMgrUpdate(void) {
  if (gQNGameStateCurr == GS_RESTART || gQNGameStateCurr == GS_QUIT) {
    SetAllEmpty();
    return;
  }
  for (u32 i = 0; i < sGameStateNum; ++i) {
    const GameStateEntry& row = sGameStates[i];
    if (row.id != gQNGameStateCurr) continue;
    QNGameStateLoad = OrEmpty(row.load);
    QNGameStateInit = OrEmpty(row.init);
    QNGameStateUpdate = OrEmpty(row.update);
    QNGameStateDraw = OrEmpty(row.draw);
    QNGameStateFree = OrEmpty(row.free);
    QNGameStateUnload = OrEmpty(row.unload);
    return;
  }
  QN_FATAL_ERROR("invalid state");
}
QN_C_END
