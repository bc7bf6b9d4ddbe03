// The table of screens (game states) and the six callbacks of the current one.
#ifndef QN_GAME_STATE_MGR_H
#define QN_GAME_STATE_MGR_H

#include "QNTypes.h"

// QNGameStateMgrAdd asserts fewer rows than this before filing one; the row count is a u8.
#define GAME_STATE_NUM_MAX 64
// For this and GS_RESTART, QNGameStateMgrUpdate points every callback at an empty function without
// searching the table, so a screen added under either id is never selected.
#define GS_QUIT 0xFFFFFFFFu
#define GS_RESTART 0xFFFFFFFEu

QN_C_BEGIN

typedef void (*QNGameStateFn)(void);

extern u32 gQNGameStateInit;
extern u32 gQNGameStateCurr;
extern u32 gQNGameStatePrev;
extern u32 gQNGameStateNext;

// Each starts at an empty function and is only ever set to a non-null one.
extern QNGameStateFn QNGameStateLoad;
extern QNGameStateFn QNGameStateInit;
extern QNGameStateFn QNGameStateUpdate;
extern QNGameStateFn QNGameStateDraw;
extern QNGameStateFn QNGameStateFree;
extern QNGameStateFn QNGameStateUnload;

void QNGameStateMgrAdd(u32 id, QNGameStateFn load, QNGameStateFn init, QNGameStateFn update,
                       QNGameStateFn draw, QNGameStateFn free, QNGameStateFn unload);
void QNGameStateMgrInit(u32 initialId);
void QNGameStateMgrUpdate(void);

QN_C_END

#endif
