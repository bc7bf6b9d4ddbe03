// The screen table: registration, callback hand-out and its fatal reports.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

#include "QNGameStateMgr.h"

namespace {

int gCalls = 0;
void CountCall() { ++gCalls; }
void Other() {}

// Registered rows persist for the whole test process, so every test uses ids
// of its own; tests that fill the table do it inside a death test's child.
TEST(GameStateMgr, InitCopiesTheInitialIdAndLoadsItsCallbacks) {
  QNGameStateMgrAdd(1000, CountCall, Other, CountCall, Other, CountCall, Other);
  QNGameStateMgrInit(1000);
  EXPECT_EQ(gQNGameStateInit, 1000u);
  EXPECT_EQ(gQNGameStateCurr, 1000u);
  EXPECT_EQ(gQNGameStatePrev, 1000u);
  EXPECT_EQ(gQNGameStateNext, 1000u);
  EXPECT_EQ(QNGameStateLoad, &CountCall);
  EXPECT_EQ(QNGameStateInit, &Other);
  EXPECT_EQ(QNGameStateUpdate, &CountCall);
  EXPECT_EQ(QNGameStateDraw, &Other);
  EXPECT_EQ(QNGameStateFree, &CountCall);
  EXPECT_EQ(QNGameStateUnload, &Other);
}

TEST(GameStateMgr, MissingCallbacksBecomeOneHarmlessEmptyFunction) {
  QNGameStateMgrAdd(1001, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  QNGameStateMgrInit(1001);
  QNGameStateFn fns[] = {QNGameStateLoad, QNGameStateInit,  QNGameStateUpdate,
                         QNGameStateDraw, QNGameStateFree, QNGameStateUnload};
  gCalls = 0;
  for (QNGameStateFn fn : fns) {
    ASSERT_NE(fn, nullptr);
    EXPECT_EQ(fn, fns[0]);
    fn();
  }
  EXPECT_EQ(gCalls, 0);
}

TEST(GameStateMgr, UpdateFollowsTheCurrentIdAndSpecialIdsGiveEmptyCallbacks) {
  QNGameStateMgrAdd(1002, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  QNGameStateMgrAdd(1003, nullptr, nullptr, CountCall, nullptr, nullptr, nullptr);
  QNGameStateMgrInit(1002);
  QNGameStateFn empty = QNGameStateUpdate;
  gQNGameStateCurr = 1003;
  QNGameStateMgrUpdate();
  EXPECT_EQ(QNGameStateUpdate, &CountCall);
  for (u32 special : {GS_QUIT, GS_RESTART}) {
    gQNGameStateCurr = special;
    QNGameStateMgrUpdate();
    EXPECT_EQ(QNGameStateUpdate, empty);
    EXPECT_EQ(QNGameStateLoad, empty);
  }
  QNGameStateMgrInit(GS_QUIT);
  EXPECT_EQ(QNGameStateInit, empty);
}

// The engine reports on stdout; death tests read stderr, so the dying child
// sends its stdout there. The threadsafe style re-runs the test in a fresh
// process, so each child starts with an empty table.
void StdoutToStderr() {
  fflush(stdout);
  dup2(2, 1);
}

class GameStateMgrDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(GameStateMgrDeathTest, SixtyFourRowsFitAndTheNextOneIsTheFullTableAssertion) {
  EXPECT_EXIT(
      {
        StdoutToStderr();
        for (u32 id = 0; id < GAME_STATE_NUM_MAX; ++id)
          QNGameStateMgrAdd(id * 7, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        printf("64 rows fitted\n");
        QNGameStateMgrAdd(9999, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
      },
      ::testing::ExitedWithCode(1),
      "^64 rows fitted\nQN_ASSERT_MESG: sGameStateNum < GAME_STATE_NUM_MAX\nLine: 68\n"
      "Func: QNGameStateMgrAdd\nFile: .*engine/src/QNGameStateMgr\\.cpp\n"
      "Mesg: game state list is full\\. Cannot add new game state!!\n$");
}

TEST_F(GameStateMgrDeathTest, DuplicateIdIsFatalWhateverTheCallbacks) {
  QNGameStateMgrAdd(1004, CountCall, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EXIT(
      {
        StdoutToStderr();
        QNGameStateMgrAdd(1004, nullptr, Other, nullptr, nullptr, nullptr, nullptr);
      },
      ::testing::ExitedWithCode(1), "^QN_FATAL_ERROR: duplicate game state id \\(1004\\)$");
}

TEST_F(GameStateMgrDeathTest, UnregisteredCurrentIdIsFatal) {
  QNGameStateMgrAdd(1005, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  QNGameStateMgrInit(1005);
  EXPECT_EXIT(
      {
        StdoutToStderr();
        gQNGameStateCurr = 424242;
        QNGameStateMgrUpdate();
      },
      ::testing::ExitedWithCode(1), "^QN_FATAL_ERROR: invalid state$");
}

}  // namespace

