// The battle HUD and its buttons without a window: soldier sends by key and
// click with their prices, locks and cooldowns; the level-up with its price
// and cap under each money-rate upgrade; build spots through the camera and
// never through the HUD strip; the ring of tower choices; pause and speed.
// Input is scripted through the engine's input hooks, one frame at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "QNGameStateMgr.h"
#include "QNInput.h"
#include "battle/BattleButtons.h"
#include "battle/Hud.h"
#include "battle/Level.h"
#include "battle/Soldier.h"
#include "battle/Tower.h"
#include "framework/Button.h"
#include "framework/Camera.h"
#include "framework/DevKeys.h"
#include "framework/GameClock.h"
#include "framework/ObjectFactory.h"
#include "framework/Overlay.h"
#include "framework/Profile.h"
#include "framework/World.h"
#include "framework/DevKeys.h"
#include "framework/Overlay.h"
#include "framework/Profile.h"

namespace {

constexpr uint8_t kMouse = 1;

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedState = gQNGameStateCurr;
    QNInputInit();
    gProfile.ResetProfile();
    gWorld = new World();
    gCamera = new Camera();
    gClock = new GameClock();
    gClock->frameTime = 1.0 / 60.0;
    gCursor = new GameCursor();
    gOverlay = new Overlay();
    gLevel = new Level();
    gLevel->levelNumber = 7;
    gDevKeys = false;
  }
  void TearDown() override {
    gWorld->ClearBattle();
    gWorld->ClearScreen();
    delete gWorld;
    gWorld = nullptr;
    delete gCamera;
    gCamera = nullptr;
    delete gClock;
    gClock = nullptr;
    delete gCursor;
    gCursor = nullptr;
    delete gOverlay;
    gOverlay = nullptr;
    delete gLevel;
    gLevel = nullptr;
    gProfile.ResetProfile();
    QNInputExit();
    gQNGameStateCurr = savedState;
  }

  // One battle frame's input: the scripted changes become this frame's
  // state, then the handlers and the buttons' own updates run.
  void Frame(void (*handler)() = RunHudHandlers) {
    QNInputApplyScripted();
    QNInputUpdate();
    handler();
    for (size_t i = 0; i < gWorld->buttons.size(); ++i) gWorld->buttons[i]->Update();
  }
  static void Key(uint8_t vk, bool down) { QNInputScriptKey(vk, down ? 1 : 0); }
  static void PointAt(float x, float y) {
    gCursor->x = x;
    gCursor->y = y;
  }
  // A click: down in one frame, up in the next.
  void Click(void (*handler)() = RunHudHandlers) {
    Key(kMouse, true);
    Frame(handler);
    Key(kMouse, false);
    Frame(handler);
  }
  void Tap(uint8_t vk, void (*handler)() = RunHudHandlers) {
    Key(vk, true);
    Frame(handler);
    Key(vk, false);
    Frame(handler);
  }

  static float& Money() { return gLevel->resources.money; }

  template <typename T>
  static T* First(int type) {
    for (GameObject* o : gWorld->buttons)
      if (o->type == type) return dynamic_cast<T*>(o);
    return nullptr;
  }
  static int Grannies(int type) {
    int n = 0;
    for (Soldier* s : gWorld->grannies) n += s->type == type;
    return n;
  }

  uint32_t savedState = 0;
};

// ------------------------------------------------------- soldier buttons

TEST_F(HudTest, EachHotkeySendsItsKindAtItsPriceAndStartsItsCooldown) {
  struct Row {
    int button, price, soldier;
    uint8_t key;
    double cooldown;
  };
  const Row rows[] = {{19, 10, 0, '1', 3},  {20, 20, 1, '2', 5},   {21, 20, 2, '3', 3},
                      {22, 35, 3, '4', 5},  {23, 50, 4, '5', 8},   {24, 100, 5, '6', 10},
                      {25, 75, 6, '7', 8},  {26, 80, 7, '8', 12},  {27, 90, 8, '9', 15}};
  CreateSoldierButtons(7);
  PointAt(0, 200);  // away from every button
  for (const Row& r : rows) {
    SCOPED_TRACE("button " + std::to_string(r.button));
    auto* b = First<SoldierButton>(r.button);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->pos.y, -230.0f);
    // One short of the price: nothing.
    Money() = static_cast<float>(r.price) - 0.5f;
    Tap(r.key, HandleSoldierButtons);
    EXPECT_EQ(Grannies(r.soldier), 0);
    // Exactly the price: one soldier, the money spent, the cooldown running.
    Money() = static_cast<float>(r.price);
    Frame(HandleSoldierButtons);  // the button leaves its lock
    Tap(r.key, HandleSoldierButtons);
    EXPECT_EQ(Grannies(r.soldier), 1);
    EXPECT_FLOAT_EQ(Money(), 0.0f);
    EXPECT_DOUBLE_EQ(b->cooldownTotal, r.cooldown);
    EXPECT_GT(b->cooldownLeft, r.cooldown - 0.1);
    EXPECT_TRUE(b->cooldownBar->visible && b->cooldownFill->visible);
    EXPECT_EQ(b->state, BS_LOCKED);
  }
}

TEST_F(HudTest, ALockedButtonRefusesItsHotkeyAndItsClick) {
  CreateSoldierButtons(1);
  auto* b = First<SoldierButton>(OT_SOLDIER_BUTTON_0);
  Money() = 100;
  PointAt(b->pos.x, b->pos.y);
  Tap('1');
  ASSERT_EQ(Grannies(OT_GRANNY_SHOOTER), 1);
  ASSERT_EQ(b->state, BS_LOCKED);  // cooling down, with money to spare
  Key('1', true);
  Key(kMouse, true);
  Frame();
  Key('1', false);
  Key(kMouse, false);
  Frame();
  EXPECT_EQ(Grannies(OT_GRANNY_SHOOTER), 1);
  EXPECT_FLOAT_EQ(Money(), 90.0f);
  EXPECT_TRUE(b->description->visible) << "a locked button under the cursor shows its sheet";
  PointAt(0, 200);
  Frame();
  EXPECT_FALSE(b->description->visible);
}

// The hotkey and a click released on the same button in one frame are one
// order, whichever came first.
TEST_F(HudTest, AClickAndTheHotkeyInOneFrameSendOne) {
  CreateSoldierButtons(1);
  auto* b = First<SoldierButton>(OT_SOLDIER_BUTTON_0);
  Money() = 100;
  PointAt(b->pos.x + 30, b->pos.y - 30);  // the corner counts as inside
  Key(kMouse, true);
  Frame();
  EXPECT_EQ(b->state, BS_PRESSED);
  Key(kMouse, false);
  Key('1', true);
  Frame();
  EXPECT_EQ(Grannies(OT_GRANNY_SHOOTER), 1);
  EXPECT_FLOAT_EQ(Money(), 90.0f);
  EXPECT_EQ(b->state, BS_LOCKED);
  EXPECT_GT(b->cooldownLeft, 2.9);
}

TEST_F(HudTest, ATapWithinOneFrameSendsOnce) {
  CreateSoldierButtons(1);
  auto* shooter = First<SoldierButton>(OT_SOLDIER_BUTTON_0);
  auto* tank = First<SoldierButton>(OT_SOLDIER_BUTTON_0 + 1);
  Money() = 100;
  PointAt(tank->pos.x, tank->pos.y);
  Key(kMouse, true);  // a touchpad tap: both edges before the next frame
  Key(kMouse, false);
  Key('1', true);  // and a quick key tap
  Key('1', false);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(Grannies(OT_GRANNY_TANK), 1);
  EXPECT_EQ(Grannies(OT_GRANNY_SHOOTER), 1);
  EXPECT_FLOAT_EQ(Money(), 70.0f);
  EXPECT_EQ(shooter->state, BS_LOCKED);
}

TEST_F(HudTest, ACooldownFillsItsBarToTheFullWidthThenBothVanish) {
  CreateSoldierButtons(1);
  auto* b = First<SoldierButton>(OT_SOLDIER_BUTTON_0);
  Money() = 100;
  StartCooldown(b, 1.0);
  float widest = 0;
  for (int i = 0; i < 59; ++i) {
    b->Update();
    widest = std::max(widest, b->cooldownFill->size.x);
    EXPECT_EQ(b->state, BS_LOCKED);
  }
  EXPECT_TRUE(b->cooldownBar->visible);
  EXPECT_NEAR(widest, 38.0f * 59 / 60, 0.01f);
  b->Update();  // the 60th frame ends the second
  b->Update();
  EXPECT_FALSE(b->cooldownBar->visible || b->cooldownFill->visible);
  EXPECT_LE(b->cooldownFill->size.x, 38.0f);
  EXPECT_LE(b->cooldownLeft, 0.0);
  EXPECT_EQ(b->state, BS_IDLE);
}

// ---------------------------------------------------------------- level-up

TEST_F(HudTest, LevelUpPriceAndCapFollowTheMoneyRateUpgrade) {
  struct Row {
    int upgrade;
    int price;     // of the first level-up from a cap of 100
    float ceiling;  // the cap never rises past it
  };
  for (const Row& r : {Row{0, 80, 300}, Row{1, 80, 500}, Row{2, 70, 500}}) {
    SCOPED_TRACE("Money_Rate_Upgrade " + std::to_string(r.upgrade));
    gProfile.Money_Rate_Upgrade = r.upgrade;
    gLevel->resources = Resources();
    gWorld->ClearScreen();
    CreateObject(OT_LEVEL_UP_BUTTON, -510, -245);
    auto* b = First<MojoButton>(OT_LEVEL_UP_BUTTON);
    PointAt(-510, -245);

    char text[16];
    FormatLevelUpPrice(text, sizeof text);
    EXPECT_EQ(std::string(text), std::to_string(r.price));
    Money() = static_cast<float>(r.price);
    Click();
    EXPECT_FLOAT_EQ(Money(), 0.0f);
    EXPECT_FLOAT_EQ(gLevel->resources.maxMoney, 150.0f);
    EXPECT_FLOAT_EQ(gLevel->resources.incomeRate, 2.0f);
    EXPECT_EQ(b->state, BS_LOCKED);

    // Level up as far as it goes; each costs the cap less the discount.
    int taken = 1;
    for (int i = 0; i < 20; ++i) {
      const float cap = gLevel->resources.maxMoney;
      Money() = cap;
      Frame();  // the button offers itself again
      Click();
      if (gLevel->resources.maxMoney == cap) break;
      ++taken;
      EXPECT_FLOAT_EQ(Money(), r.upgrade == 2 ? 30.0f : 20.0f) << "the cap less the discount";
    }
    EXPECT_FLOAT_EQ(gLevel->resources.maxMoney, r.ceiling);
    EXPECT_EQ(taken, static_cast<int>((r.ceiling - 100) / 50));
    EXPECT_EQ(b->state, BS_LOCKED);
    FormatLevelUpPrice(text, sizeof text);
    EXPECT_EQ(std::string(text), "MAX");
  }
}

TEST_F(HudTest, LevelUpReleasedOffTheButtonDoesNotStayPressed) {
  CreateObject(OT_LEVEL_UP_BUTTON, -510, -245);
  auto* b = First<MojoButton>(OT_LEVEL_UP_BUTTON);
  Money() = 100;
  PointAt(-510, -245);
  Key(kMouse, true);
  Frame();
  ASSERT_EQ(b->state, BS_PRESSED);
  PointAt(0, 100);
  Key(kMouse, false);
  Frame();
  EXPECT_NE(b->state, BS_PRESSED);
  EXPECT_FLOAT_EQ(gLevel->resources.maxMoney, 100.0f);

  // Later, with too little money, a click on it buys nothing.
  Money() = 10;
  PointAt(-510, -245);
  Click();
  EXPECT_FLOAT_EQ(Money(), 10.0f);
  EXPECT_FLOAT_EQ(gLevel->resources.maxMoney, 100.0f);
  EXPECT_EQ(b->state, BS_LOCKED);
}

TEST_F(HudTest, TheMoneyKeyPassesTheCap) {
  gDevKeys = true;
  Money() = 50;
  Tap('I');
  EXPECT_FLOAT_EQ(Money(), 150.0f);
}

// -------------------------------------------------------------- build spots

TEST_F(HudTest, WorldHitTestGoesThroughTheCameraAndNeverThroughTheHudStrip) {
  // A spot answers over its whole 100 x 100 plate; a choice over its size.
  TowerNodeButton spot(100, 50, 30, 30, OT_NODE_BUTTON_4, 0.25f, 0);
  Button choice(-560, -140, 27.5f, 27.5f, OT_TOWER_BUTTON_0, 0.25f, OC_WORLD_BUTTON);
  Button low(0, -180, 27.5f, 27.5f, OT_TOWER_BUTTON_0, 0.25f, OC_WORLD_BUTTON);
  gCamera->zoom = 2;
  gCamera->pos = {50, 20};
  struct Case {
    const Button* b;
    float x, y;
    bool under;
  };
  // The spot maps to x 50 .. 250, y -20 .. 180 on the screen.
  const Case cases[] = {
      {&spot, 50, -20, true},    {&spot, 250, 180, true},   {&spot, 49, 0, false},
      {&spot, 251, 0, false},    {&spot, 100, 181, false},  {&spot, 150, -21, false},
  };
  for (const Case& c : cases) {
    PointAt(c.x, c.y);
    EXPECT_EQ(c.b->IsUnderCursorWorld(), c.under) << c.x << ", " << c.y;
  }
  gCamera->zoom = 1;
  gCamera->pos = {0, 0};
  const Case strip[] = {
      {&low, 0, -180, false},       // behind the soldier row
      {&low, 0, -122 - 44, false},
      {&choice, -560, -140, true},  // the strip's bottom-left corner is open
      {&choice, -550, -150, true},
      {&choice, -549, -140, false},
      {&choice, -560, -151, false},
  };
  for (const Case& c : strip) {
    PointAt(c.x, c.y);
    EXPECT_EQ(c.b->IsUnderCursorWorld(), c.under) << c.x << ", " << c.y;
  }
}

TEST_F(HudTest, AClickOnTheHudStripNeverOpensASpotBehindIt) {
  auto* spot = new TowerNodeButton(0, -170, 30, 30, OT_NODE_BUTTON_1, 0.25f, 0);
  spot->visible = true;
  gWorld->Add(spot);
  for (float y : {-123.0f, -170.0f, -200.0f, -250.0f}) {
    PointAt(0, y);
    Click(HandleTowerNodeSelection);
    EXPECT_EQ(spot->state, BS_IDLE) << y;
  }
  PointAt(0, -122);  // just above the strip, still on the plate
  Click(HandleTowerNodeSelection);
  EXPECT_EQ(spot->state, BS_OPEN);
}

TEST_F(HudTest, EverySpotKindOpensAndClosesItsOwnChildrenOnly) {
  for (int kind = OT_NODE_BUTTON_1; kind <= OT_NODE_BUTTON_4; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    gWorld->ClearScreen();
    auto* spot = new TowerNodeButton(200, 100, 30, 30, kind, 0.25f, 0);
    spot->visible = true;
    gWorld->Add(spot);
    const int offered[] = {1, 2, 3, 5};
    int made = 0;
    for (DescriptionButton* c : spot->choices) made += c != nullptr;
    EXPECT_EQ(made, offered[kind - OT_NODE_BUTTON_1]);

    PointAt(200, 100);
    Click(HandleTowerNodeSelection);
    ASSERT_EQ(spot->state, BS_OPEN);
    for (DescriptionButton* c : spot->choices)
      if (c) EXPECT_TRUE(c->visible);
    EXPECT_TRUE(spot->ring->visible && spot->closeButton->visible);

    PointAt(-400, 250);  // a click elsewhere closes the ring
    Click(HandleTowerNodeSelection);
    EXPECT_EQ(spot->state, BS_IDLE);
    for (DescriptionButton* c : spot->choices)
      if (c) EXPECT_FALSE(c->visible);
    EXPECT_FALSE(spot->ring->visible || spot->closeButton->visible);
  }
}

TEST_F(HudTest, BuyingATowerBuildsItOnTheSpotAndHidesTheSpot) {
  auto* spot = new TowerNodeButton(200, 100, 30, 30, OT_NODE_BUTTON_2, 0.25f, 0);
  spot->visible = true;
  gWorld->Add(spot);
  PointAt(200, 100);
  Click(HandleTowerNodeSelection);
  ASSERT_EQ(spot->state, BS_OPEN);

  // The AOE choice (200) is locked at 150: its sheet shows, a click buys nothing.
  DescriptionButton* aoe = spot->choices[1];
  Money() = 150;
  PointAt(aoe->pos.x, aoe->pos.y);
  Click(HandleTowerNodeSelection);
  EXPECT_EQ(aoe->state, BS_LOCKED);
  EXPECT_TRUE(aoe->description->visible);
  EXPECT_TRUE(gWorld->towers.empty());

  // The single-target choice (100) unlocked and is bought.
  DescriptionButton* single = spot->choices[0];
  EXPECT_EQ(single->state, BS_IDLE);
  PointAt(single->pos.x, single->pos.y);
  Click(HandleTowerNodeSelection);
  ASSERT_EQ(gWorld->towers.size(), 1u);
  EXPECT_EQ(gWorld->towers[0]->type, OT_GRANNY_TOWER_SINGLE);
  EXPECT_FLOAT_EQ(gWorld->towers[0]->pos.x, 200.0f);
  EXPECT_FLOAT_EQ(Money(), 50.0f);
  EXPECT_EQ(spot->state, BS_DONE);
  EXPECT_FALSE(spot->visible || single->visible || aoe->visible);
  EXPECT_EQ(single->state, BS_LOCKED) << "50 left cannot pay for another";
  EXPECT_FALSE(single->description->visible);

  // The spot is gone for good: clicks there do nothing.
  PointAt(200, 100);
  Click(HandleTowerNodeSelection);
  EXPECT_EQ(spot->state, BS_DONE);
}

TEST_F(HudTest, TheClickThatOpensTheRingBuysNothing) {
  // The single-target choice sits at the spot + (-15, 30), inside the spot's
  // plate: the release that opens the ring is under it too.
  auto* spot = new TowerNodeButton(200, 100, 30, 30, OT_NODE_BUTTON_4, 0.25f, 0);
  spot->visible = true;
  gWorld->Add(spot);
  Money() = 100;
  PointAt(185, 130);
  Click();
  EXPECT_EQ(spot->state, BS_OPEN);
  EXPECT_TRUE(gWorld->towers.empty());
  EXPECT_FLOAT_EQ(Money(), 100.0f);
  // A release that follows a press made before the ring opened buys nothing
  // either; a click begun with the ring open buys.
  Key(kMouse, true);
  Frame();
  spot->SetState(BS_IDLE);
  spot->SetState(BS_OPEN);
  Key(kMouse, false);
  Frame();
  EXPECT_TRUE(gWorld->towers.empty());
  Click();
  EXPECT_EQ(spot->state, BS_DONE);
  EXPECT_EQ(gWorld->towers.size(), 1u);
}

TEST_F(HudTest, TheCloseButtonClosesTheRing) {
  auto* spot = new TowerNodeButton(200, 100, 30, 30, OT_NODE_BUTTON_4, 0.25f, 0);
  spot->visible = true;
  gWorld->Add(spot);
  PointAt(200, 100);
  Click(HandleTowerNodeSelection);
  ASSERT_EQ(spot->state, BS_OPEN);
  PointAt(160, 100);
  Click([] {});  // the ring's own update only
  EXPECT_EQ(spot->state, BS_IDLE);
  EXPECT_FALSE(spot->closeButton->visible);
}

// ------------------------------------------------------- keys and corners

TEST_F(HudTest, PauseKeysAndButtonOpenThePauseMenuOverTheLevel) {
  CreateObject(OT_PAUSE_BUTTON, 550, 250);
  for (uint8_t key : {uint8_t('P'), uint8_t(27)}) {
    gQNGameStateCurr = 7;
    PointAt(0, 200);
    Key(key, true);
    Frame();
    Key(key, false);
    EXPECT_EQ(gQNGameStateCurr, GS_OVERLAY) << int(key);
    EXPECT_EQ(gOverlay->kind, OVK_PAUSE);
    EXPECT_EQ(gOverlay->returnState, 7u);
    Frame();
  }
  gQNGameStateCurr = 7;
  PointAt(550, 250);
  Click();
  EXPECT_EQ(gQNGameStateCurr, GS_OVERLAY);
  EXPECT_EQ(gOverlay->returnState, 7u);
}

// The pause hides the sheets; resuming shows at once the sheet of the
// soldier button the pointer still rests on, and only that one.
TEST_F(HudTest, ResumingShowsTheSheetOfTheButtonStillHovered) {
  CreateSoldierButtons(7);
  auto* hovered = First<SoldierButton>(OT_SOLDIER_BUTTON_0);
  auto* left = First<SoldierButton>(OT_SOLDIER_BUTTON_0 + 1);
  Money() = 100;
  for (SoldierButton* b : {left, hovered}) {  // the pointer passes over both
    PointAt(b->pos.x, b->pos.y);
    Frame();
  }
  // The tank button kept its hover: the pointer left it while paused.
  left->SetState(BS_HOVER);
  ASSERT_TRUE(hovered->description->visible);
  gQNGameStateCurr = 7;
  Tap('P');
  ASSERT_EQ(gQNGameStateCurr, GS_OVERLAY);
  gOverlay->init();
  EXPECT_FALSE(hovered->description->visible);
  Key('P', true);  // P again resumes
  QNInputApplyScripted();
  QNInputUpdate();
  gOverlay->update();
  Key('P', false);
  gWorld->DestroyOverlayObjects();
  ASSERT_EQ(gQNGameStateCurr, 7u);
  EXPECT_TRUE(hovered->description->visible);
  EXPECT_FALSE(left->description->visible);
  Frame();
  EXPECT_TRUE(hovered->description->visible);
}

TEST_F(HudTest, TabAndTheSpeedButtonToggleTheGameSpeedAndItsPicture) {
  CreateObject(OT_TIME_BUTTON, 470, 250);
  auto* speed = First<Button>(OT_TIME_BUTTON);
  PointAt(0, 200);
  Tap(9);
  EXPECT_EQ(gClock->timeScale, 2);
  EXPECT_FLOAT_EQ(speed->texBase, 0.5f);
  EXPECT_FLOAT_EQ(speed->texOffset, 0.5f);
  Tap(9);
  EXPECT_EQ(gClock->timeScale, 1);
  EXPECT_FLOAT_EQ(speed->texOffset, 0.0f);
  PointAt(470, 250);
  Click();
  EXPECT_EQ(gClock->timeScale, 2);
  EXPECT_FLOAT_EQ(speed->texBase, 0.5f);
}

TEST_F(HudTest, ArrowsZoomWhileHeld) {
  Key(38, true);
  for (int i = 0; i < 4; ++i) Frame(HandleBattleKeys);
  Key(38, false);
  Frame(HandleBattleKeys);
  EXPECT_NEAR(gCamera->zoomTarget, 1.1f, 1e-5f);
  Key(40, true);
  for (int i = 0; i < 20; ++i) Frame(HandleBattleKeys);
  EXPECT_NEAR(gCamera->zoomTarget, 0.8f, 1e-5f);
}

TEST_F(HudTest, DeveloperKeysHitTheBasesOnlyWhenTurnedOn) {
  struct Case {
    bool devKeys;
    int kidBaseHp, grannyBaseHp;
    size_t kids;
    float money;
  } cases[] = {{false, 2, 20, 0, 50.0f}, {true, 1, 19, 1, 150.0f}};
  for (const Case& c : cases) {
    gDevKeys = c.devKeys;
    gWorld->ClearBattle();
    gLevel->resources.kidBaseHp = 2;
    gLevel->resources.grannyBaseHp = 20;
    Money() = 50;
    Tap('U');
    Tap(188);
    Tap('A');
    Tap('I');
    EXPECT_EQ(gLevel->resources.kidBaseHp, c.kidBaseHp) << c.devKeys;
    EXPECT_EQ(gLevel->resources.grannyBaseHp, c.grannyBaseHp) << c.devKeys;
    ASSERT_EQ(gWorld->kids.size(), c.kids) << c.devKeys;
    if (c.kids) EXPECT_EQ(gWorld->kids[0]->type, OT_KID_SABOTEUR);
    EXPECT_FLOAT_EQ(Money(), c.money) << c.devKeys;
  }
}

// The developer's kids-base key is a base hit like any other: once the
// battle is decided (won by that very key, or lost), it neither counts nor
// prints again.
TEST_F(HudTest, TheKidsBaseKeyCountsOnlyWhileTheBattleIsUndecided) {
  struct Case {
    const char* name;
    int kidBaseHp;
    bool lostFirst;  // the grannies' base falls before the taps
    int taps;
    int kidBaseHpAfter;
    const char* printed;  // the "Kids Hit!" lines of the taps
    int levelsComplete;
    int stars;
  } cases[] = {
      {"undecided", 3, false, 1, 2, "Kids Hit! HP Left: 2\n", 0, 0},
      {"won by the key, then tapped again", 1, false, 2, 0, "Kids Hit! HP Left: 0\n", 7, 3},
      {"lost before", 2, true, 1, 2, "", 0, 0},
  };
  for (const Case& c : cases) {
    gProfile.ResetProfile();
    delete gLevel;
    gLevel = new Level();
    gLevel->levelNumber = 7;
    gDevKeys = true;
    gLevel->resources.kidBaseHp = c.kidBaseHp;
    if (c.lostFirst) {
      gLevel->resources.grannyBaseHp = 1;
      HitGrannyBase();
      ASSERT_TRUE(gLevel->decided) << c.name;
    }
    testing::internal::CaptureStdout();
    for (int i = 0; i < c.taps; ++i) Tap('U', HandleBattleKeys);
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    std::string hits;
    for (size_t at = out.find("Kids Hit!"); at != std::string::npos;
         at = out.find("Kids Hit!", at + 1))
      hits += out.substr(at, out.find('\n', at) + 1 - at);
    EXPECT_EQ(gLevel->resources.kidBaseHp, c.kidBaseHpAfter) << c.name;
    EXPECT_EQ(hits, c.printed) << c.name;
    EXPECT_EQ(gProfile.Levels_Complete, c.levelsComplete) << c.name;
    EXPECT_EQ(gProfile.Stars_Collected, c.stars) << c.name;
  }
}

}  // namespace
