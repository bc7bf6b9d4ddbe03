// The shop's rules, run through its screen callbacks without a window: the
// buttons' starting states and lock rule, purchases by click and by key
// with their console lines, refusals, UpgradeToStep2, and the profile file
// written after each purchase.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "QNGameStateMgr.h"
#include "QNInput.h"
#include "framework/BlackScreen.h"
#include "framework/Button.h"
#include "framework/GameClock.h"
#include "framework/Profile.h"
#include "framework/Screens.h"
#include "framework/World.h"
#include "framework/BlackScreen.h"
#include "framework/Button.h"
#include "framework/Profile.h"
#include "frontend/Shop.h"
#include "support/FileText.h"

namespace {

// The ten columns as the player sees them, written out here so that a
// slip in the game's own table shows up.
struct Column {
  // name is only printed in failure messages; x is the horizontal position shared by both buttons
  // of the column, and ButtonAt matches it exactly.
  const char* name;
  float x;
  int32_t step1Type;
  int32_t step2Type;
  // The key that buys this column's next step. By this table the keys run '2' to '0' from left to
  // right, and '1' belongs to the money rate column at the far right.
  u8 key;
  // A pointer to the Profile member holding this column's level, so any loop can read or set a
  // column through gProfile.*(c.level).
  int Profile::*level;
};
// Step types repeat across columns (95 and 96 occur several times), so a button is identified by
// its type together with its x and its row's y.
const Column kColumns[] = {
    {"shooter", -540, 96, 99, '2', &Profile::Shooter_Upgrade},
    {"tank", -420, 95, 100, '3', &Profile::Tank_Upgrade},
    {"speed", -300, 95, 101, '4', &Profile::Speed_Upgrade},
    {"saboteur", -180, 97, 101, '5', &Profile::Saboteur_Upgrade},
    {"slow", -60, 96, 103, '6', &Profile::Slow_Upgrade},
    {"bruiser", 60, 95, 103, '7', &Profile::Bruiser_Upgrade},
    {"stun", 180, 96, 103, '8', &Profile::Stun_Upgrade},
    {"heal", 300, 96, 102, '9', &Profile::Heal_Upgrade},
    {"buff", 420, 95, 105, '0', &Profile::Buff_Upgrade},
    {"money rate", 540, 98, 104, '1', &Profile::Money_Rate_Upgrade},
};
// Shorthands for the columns the tests single out; the indexes follow the order of kColumns.
const Column& kShooter = kColumns[0];
const Column& kTank = kColumns[1];
const Column& kBuff = kColumns[8];
const Column& kMoney = kColumns[9];

// Row heights of the two button rows. Buttons are found by exact float equality, so these must
// equal the positions the shop gives its buttons.
constexpr float kStep1Y = -50;
constexpr float kStep2Y = 50;
// Key codes fed to QNInputScriptKey: the left mouse button and Backspace.
constexpr u8 kMouseLeft = 1;
constexpr u8 kBackspace = 8;

// Every value of a profile file, by key ("Level_Stars" keeps its ten
// numbers as one string).
std::string FileValue(const std::string& path, const std::string& key) {
  // Read in binary mode, so any trailing '\r' stays in the line and is trimmed below.
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // Only lines that start with the key followed by ': ' match. For example, with key
    // "Tank_Upgrade" the line "Tank_Upgrade: 2\r" gives "2".
    if (line.compare(0, key.size() + 2, key + ": ") == 0) {
      std::string v = line.substr(key.size() + 2);
      while (!v.empty() && (v.back() == '\r' || v.back() == ' ')) v.pop_back();
      return v;
    }
  }
  // A key absent from the file yields a marker that no expected value equals, so the comparison
  // fails instead of passing on an empty string.
  return "<missing>";
}

class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array.
    char dir[] = "/tmp/vexmire_shop_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    folder = dir;
    // Overwrite is 1, so each test's profiles go to its own fresh folder even if the variable is
    // already set.
    setenv("VEXMIRE_PROFILE_DIR", folder.c_str(), 1);
    gProfile.InitProfiles();
    // Anything OpenProfile prints is captured and dropped, so it never reaches a later Console
    // capture.
    testing::internal::CaptureStdout();
    gProfile.OpenProfile(1);
    testing::internal::GetCapturedStdout();
    // The file SaveProfile writes for profile 1, which FileValue and ReadAll read back.
    path = gProfile.ProfileFilePath(1);

    QNInputInit();
    // gCursor points at the fixture's cursor, so a test moves the mouse just by assigning cursor
    // before a Frame.
    gCursor = &cursor;
    cursor = {0, 280};  // over no button
    gWorld = new World();
    // Each test starts with the next state at the shop, so a change to GS_LEVEL_SELECT can only
    // come from the shop.
    gQNGameStateNext = GS_SHOP;
  }
  void TearDown() override {
    // The shop is unloaded while the World that holds its buttons still exists, and only then is
    // the World deleted.
    if (gWorld) kShopScreen.unload();
    delete gWorld;
    gWorld = nullptr;
    gCursor = nullptr;
    QNInputExit();
    // The profile state is reset first, then the temporary folder and the directory variable are
    // removed.
    gProfile.InitProfiles();
    std::system(("rm -rf '" + folder + "'").c_str());
    unsetenv("VEXMIRE_PROFILE_DIR");
  }

  // The profile as the shop finds it, saved, then the shop's Load.
  void Open(int stars, std::vector<std::pair<const Column*, int>> levels = {}) {
    // Stars and levels are set in memory, then saved, so the shop's load sees values that also
    // match the file.
    gProfile.Stars_Collected = stars;
    for (auto& [column, level] : levels) gProfile.*(column->level) = level;
    ASSERT_TRUE(gProfile.SaveProfile());
    kShopScreen.load();
    // init is a callable member that may be empty, so it is called only when set.
    if (kShopScreen.init) kShopScreen.init();
  }

  // One screen frame with the input changes given.
  void Frame(std::vector<std::pair<u8, int>> keys = {}) {
    // Scripted changes are queued, applied and folded into the input state before the shop's
    // update reads them, in that order.
    for (auto [key, down] : keys) QNInputScriptKey(key, down);
    QNInputApplyScripted();
    QNInputUpdate();
    kShopScreen.update();
  }
  // Press in one frame, release in the next, cursor at (x, y).
  void ClickAt(float x, float y) {
    // Both frames use the same cursor, so the press and the release happen over the same point.
    cursor = {x, y};
    Frame({{kMouseLeft, 1}});
    Frame({{kMouseLeft, 0}});
  }
  void PressKey(u8 key) {
    Frame({{key, 1}});
    Frame({{key, 0}});
  }
  // Console output of f.
  template <typename F>
  std::string Console(F f) {
    // The capture covers only f, so each test compares exactly what f printed.
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
  }

  DescriptionButton* ButtonAt(int32_t type, float x, float y) {
    // Only DescriptionButtons can match; nullptr comes back when no button has all three of type,
    // x and y.
    for (GameObject* o : gWorld->buttons) {
      auto* b = dynamic_cast<DescriptionButton*>(o);
      if (b && b->type == type && b->pos.x == x && b->pos.y == y) return b;
    }
    return nullptr;
  }
  // Step 1 buttons sit on row kStep1Y and step 2 buttons on row kStep2Y, at the column's x.
  DescriptionButton* Step1(const Column& c) { return ButtonAt(c.step1Type, c.x, kStep1Y); }
  DescriptionButton* Step2(const Column& c) { return ButtonAt(c.step2Type, c.x, kStep2Y); }

  std::string folder;
  std::string path;
  GameCursor cursor;
};

// ------------------------------------------------------------ states

TEST_F(ShopTest, LoadBuildsTwentyButtonsWithPanelsOverTenPanels) {
  // With zero stars, each column must still get both buttons, and each button its description
  // panel.
  Open(0);
  for (const Column& c : kColumns) {
    ASSERT_NE(Step1(c), nullptr) << c.name;
    ASSERT_NE(Step2(c), nullptr) << c.name;
    EXPECT_NE(Step1(c)->description, nullptr) << c.name;
    EXPECT_NE(Step2(c)->description, nullptr) << c.name;
  }
  int panels = 0, backs = 0, upgrades = 0;
  for (GameObject* o : gWorld->interface) {
    // The ten panels are counted by their type range among the interface objects, apart from the
    // buttons.
    if (o->type >= OT_UPGRADE_PANEL_0 && o->type <= OT_UPGRADE_PANEL_9) ++panels;
  }
  for (GameObject* o : gWorld->buttons) {
    backs += o->type == OT_BACK_BUTTON;
    upgrades += dynamic_cast<DescriptionButton*>(o) != nullptr;
  }
  EXPECT_EQ(panels, 10);
  EXPECT_EQ(backs, 1);
  // 21 buttons in all: 20 upgrade buttons and 1 back button.
  EXPECT_EQ(upgrades, 20);
}

// Starting states from the profile, kept by the lock rule while the cursor
// stays away.
TEST_F(ShopTest, StartingStatesFollowStarsAndLevels) {
  // The expected states of the tank's two buttons, and one pair of expected states shared by the
  // nine other columns.
  struct Case {
    const char* what;
    int stars;
    int tank;  // the tank's level; every other upgrade is at 0
    int tank1, tank2, others1, others2;
  } cases[] = {
      {"no stars", 0, 0, BS_LOCKED, BS_LOCKED, BS_LOCKED, BS_LOCKED},
      {"one star", 1, 0, BS_IDLE, BS_LOCKED, BS_IDLE, BS_LOCKED},
      {"two stars, nothing bought", 2, 0, BS_IDLE, BS_LOCKED, BS_IDLE, BS_LOCKED},
      {"three stars, tank step 1", 3, 1, BS_DONE, BS_IDLE, BS_IDLE, BS_LOCKED},
      {"one star, tank step 1", 1, 1, BS_DONE, BS_LOCKED, BS_IDLE, BS_LOCKED},
      {"no stars, tank bought out", 0, 2, BS_DONE, BS_DONE, BS_LOCKED, BS_LOCKED},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Every case reuses the fixture's World and profile, so both are cleared first.
    gWorld->ClearScreen();
    gProfile.ResetProfile();
    Open(k.stars, {{&kTank, k.tank}});
    // States are checked right after load and again after one idle frame, so the update must keep
    // what load set.
    for (int frame = 0; frame < 2; ++frame) {
      for (const Column& c : kColumns) {
        const bool tank = &c == &kTank;
        EXPECT_EQ(Step1(c)->state, tank ? k.tank1 : k.others1) << c.name << " frame " << frame;
        EXPECT_EQ(Step2(c)->state, tank ? k.tank2 : k.others2) << c.name << " frame " << frame;
      }
      Frame();
    }
  }
}

TEST_F(ShopTest, BuyingTheLastStarLocksEveryStepOne) {
  // Tank step 1 takes the only star, and the next frame locks every other step 1, since none can
  // be paid for.
  Open(1);
  ClickAt(kTank.x, kStep1Y);
  EXPECT_EQ(gProfile.Stars_Collected, 0);
  Frame();
  for (const Column& c : kColumns) {
    EXPECT_EQ(Step1(c)->state, &c == &kTank ? BS_DONE : BS_LOCKED) << c.name;
  }
}

// Five stars: after buff step 1 four remain, so only buff's step 2, whose step 1 is owned, opens.
TEST_F(ShopTest, StepTwoUnlocksOnlyForItsOwnStepOne) {
  Open(5);
  PressKey(kBuff.key);  // buff step 1 by key: 4 stars left
  ASSERT_EQ(gProfile.Buff_Upgrade, 1);
  Frame();
  EXPECT_EQ(Step2(kBuff)->state, BS_IDLE);
  EXPECT_EQ(Step2(kTank)->state, BS_LOCKED);
  // A key purchase leaves its button as it was.
  EXPECT_EQ(Step1(kBuff)->state, BS_IDLE);
}

TEST_F(ShopTest, BuyingStepTwoDownToOneStarLocksEveryStepTwo) {
  // Tank step 2 costs two of the three stars. The one left still buys a step 1 but no step 2, so
  // shooter's step 2 locks on the next frame.
  Open(3, {{&kTank, 1}, {&kShooter, 1}});
  ASSERT_EQ(Step2(kShooter)->state, BS_IDLE);
  ClickAt(kTank.x, kStep2Y);
  EXPECT_EQ(gProfile.Tank_Upgrade, 2);
  EXPECT_EQ(gProfile.Stars_Collected, 1);
  EXPECT_EQ(Step2(kTank)->state, BS_DONE);
  Frame();
  EXPECT_EQ(Step2(kShooter)->state, BS_LOCKED);
  EXPECT_EQ(Step1(kBuff)->state, BS_IDLE);
}

// ---------------------------------------------------------- by click

TEST_F(ShopTest, EachStepOneButtonBuysItsOwnUpgradeAndSaves) {
  // Ten stars buy the ten step 1s at one star each. Each click must print nothing, save the file
  // and update the stars-left text at once.
  Open(10);
  int stars = 10;
  for (const Column& c : kColumns) {
    SCOPED_TRACE(c.name);
    const std::string printed = Console([&] { ClickAt(c.x, kStep1Y); });
    EXPECT_EQ(printed, "");
    --stars;
    EXPECT_EQ(gProfile.*(c.level), 1);
    EXPECT_EQ(gProfile.Stars_Collected, stars);
    EXPECT_EQ(Step1(c)->state, BS_DONE);
    EXPECT_EQ(FileValue(path, "Stars_Collected"), std::to_string(stars));
    EXPECT_EQ(StarsLeftText(), std::to_string(stars));
  }
  const char* keys[] = {"Shooter_Upgrade", "Tank_Upgrade",  "Speed_Upgrade", "Saboteur_Upgrade",
                        "Slow_Upgrade",    "Bruiser_Upgrade", "Stun_Upgrade",  "Heal_Upgrade",
                        "Buff_Upgrade",    "Money_Rate_Upgrade"};
  for (const char* key : keys) EXPECT_EQ(FileValue(path, key), "1") << key;
  // Purchases leave Stars_Awarded alone, so the file keeps 0.
  EXPECT_EQ(FileValue(path, "Stars_Awarded"), "0");
}

TEST_F(ShopTest, EachStepTwoButtonBuysItsOwnUpgradeAndSaves) {
  std::vector<std::pair<const Column*, int>> all;
  for (const Column& c : kColumns) all.push_back({&c, 1});
  // Every column starts at level 1 with 20 stars, exactly enough for ten step 2s at two stars
  // each.
  Open(20, all);
  int stars = 20;
  for (const Column& c : kColumns) {
    SCOPED_TRACE(c.name);
    ClickAt(c.x, kStep2Y);
    stars -= 2;
    EXPECT_EQ(gProfile.*(c.level), 2);
    EXPECT_EQ(gProfile.Stars_Collected, stars);
    EXPECT_EQ(Step2(c)->state, BS_DONE);
    EXPECT_EQ(FileValue(path, "Stars_Collected"), std::to_string(stars));
  }
  EXPECT_EQ(FileValue(path, "Money_Rate_Upgrade"), "2");
  EXPECT_EQ(FileValue(path, "Shooter_Upgrade"), "2");
}

// One release anywhere must not buy what is under no cursor.
TEST_F(ShopTest, AReleaseOutsideEveryButtonBuysNothing) {
  Open(20);
  // The file's bytes before any click, compared at the end to show that no save ran.
  const std::string before = ReadAll(path);
  // Four points that lie on no button.
  for (auto [x, y] : {std::pair<float, float>{0, 250}, {-450, -250}, {0, -200}, {-480, 0}}) {
    ClickAt(x, y);
  }
  // Pressed on a button, let go beside it.
  cursor = {kTank.x, kStep1Y};
  Frame({{kMouseLeft, 1}});
  // 41 below the button's center, one past the 40 that TheButtonEdgeCountsAsInside shows is still
  // inside.
  cursor = {kTank.x, kStep1Y - 41};
  Frame({{kMouseLeft, 0}});
  EXPECT_EQ(gProfile.Stars_Collected, 20);
  for (const Column& c : kColumns) EXPECT_EQ(gProfile.*(c.level), 0) << c.name;
  EXPECT_EQ(ReadAll(path), before);
}

TEST_F(ShopTest, TheButtonEdgeCountsAsInside) {
  Open(2);
  // 40 from the center on both axes is the button's corner, and it still buys.
  ClickAt(kTank.x + 40, kStep1Y - 40);
  EXPECT_EQ(gProfile.Tank_Upgrade, 1);
}

TEST_F(ShopTest, RefusedClicksChangeNothing) {
  // Step 2 without its step 1, with stars enough: locked, stays locked.
  Open(5);
  // Five stars would pay for step 2, yet it stays locked while tank step 1 is not bought.
  ClickAt(kTank.x, kStep2Y);
  EXPECT_EQ(gProfile.Tank_Upgrade, 0);
  EXPECT_EQ(gProfile.Stars_Collected, 5);
  EXPECT_EQ(Step2(kTank)->state, BS_LOCKED);
  // A bought-out step 1 clicked again: nothing bought, the panel shown.
  ClickAt(kShooter.x, kStep1Y);
  // The first click buys shooter step 1. The second hits a button that is already done: it takes
  // no star and only shows the description panel.
  ClickAt(kShooter.x, kStep1Y);
  EXPECT_EQ(gProfile.Shooter_Upgrade, 1);
  EXPECT_EQ(gProfile.Stars_Collected, 4);
  EXPECT_TRUE(Step1(kShooter)->description->visible);
  // Moving the cursor off every button hides the panel on the next frame.
  cursor = {0, 280};
  Frame();
  EXPECT_FALSE(Step1(kShooter)->description->visible);
}

TEST_F(ShopTest, StepTwoWithOneStarIsSilentOnAClick) {
  // One star with step 1 owned: the click buys nothing and, unlike the key path, prints nothing.
  Open(1, {{&kMoney, 1}});
  const std::string printed = Console([&] { ClickAt(kMoney.x, kStep2Y); });
  EXPECT_EQ(printed, "");
  EXPECT_EQ(gProfile.Money_Rate_Upgrade, 1);
  EXPECT_EQ(gProfile.Stars_Collected, 1);
}

// ------------------------------------------------------------ by key

TEST_F(ShopTest, EachKeyBuysItsOwnUpgrade) {
  for (const Column& c : kColumns) {
    SCOPED_TRACE(c.name);
    gWorld->ClearScreen();
    gProfile.ResetProfile();
    // One star per case, so each key can buy just its own step 1, and the file must then hold 0
    // stars.
    Open(1);
    PressKey(c.key);
    for (const Column& other : kColumns) {
      EXPECT_EQ(gProfile.*(other.level), &other == &c ? 1 : 0) << other.name;
    }
    EXPECT_EQ(FileValue(path, "Stars_Collected"), "0");
  }
}

TEST_F(ShopTest, KeyPurchasesPrintTheirMessages) {
  // frames lists, frame by frame, the keys pressed together; each group is released in the frame
  // after its press.
  struct Case {
    const char* what;
    int stars;
    std::vector<std::pair<const Column*, int>> levels;
    std::vector<std::vector<u8>> frames;  // keys pressed together, frame by frame
    std::string printed;
    int starsLeft;
    int shooter, tank;
  } cases[] = {
      {"'3' three times with 4 stars", 4, {}, {{'3'}, {'3'}, {'3'}},
       "You have already bought all upgrades for this item", 1, 0, 2},
      {"no stars", 0, {}, {{'3'}}, "You have no Stars\n", 0, 0, 0},
      {"step 2 with one star", 1, {{&kTank, 1}}, {{'3'}}, "Insufficient Stars\n", 1, 0, 1},
      {"step 2 with one star through UpgradeToStep2", 1, {{&kShooter, 1}}, {{'2'}},
       "Insufficient Stars\n", 1, 1, 0},
      {"'2' and '3' together", 2, {}, {{'2', '3'}}, "", 0, 1, 1},
      // '2' comes first: it takes the last star and '3' finds none.
      {"'3' and '2' together, one star", 1, {}, {{'3', '2'}}, "You have no Stars\n", 0, 1, 0},
      // A bought-out upgrade ends the keys of the frame.
      {"bought out then another", 5, {{&kShooter, 2}}, {{'2', '3'}},
       "You have already bought all upgrades for this item", 5, 2, 0},
  };
  // First case traced: 4 stars, step 1 costs 1 (3 left), step 2 costs 2 (1 left), and the third
  // '3' finds tank bought out and prints its message without a newline.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    gWorld->ClearScreen();
    gProfile.ResetProfile();
    Open(k.stars, k.levels);
    const std::string printed = Console([&] {
      for (const auto& keys : k.frames) {
        std::vector<std::pair<u8, int>> down, up;
        for (u8 key : keys) {
          down.push_back({key, 1});
          up.push_back({key, 0});
        }
        // Keys of one group go down in the same frame, so the shop sees them together in the order
        // listed.
        Frame(down);
        Frame(up);
      }
    });
    EXPECT_EQ(printed, k.printed);
    EXPECT_EQ(gProfile.Stars_Collected, k.starsLeft);
    EXPECT_EQ(gProfile.Shooter_Upgrade, k.shooter);
    EXPECT_EQ(gProfile.Tank_Upgrade, k.tank);
    // The file must agree with memory after every case, refusals included.
    EXPECT_EQ(FileValue(path, "Stars_Collected"), std::to_string(k.starsLeft));
    EXPECT_EQ(FileValue(path, "Tank_Upgrade"), std::to_string(k.tank));
  }
}

// ------------------------------------------------------- UpgradeToStep2

TEST_F(ShopTest, UpgradeToStep2) {
  // kind is the argument to UpgradeToStep2; the cases pair 0 with money rate, 1 with shooter, 2
  // with tank and 9 with buff.
  struct Case {
    const char* what;
    int kind;
    const Column* column;
    int stars, level;
    std::string printed;
    int starsAfter, levelAfter;
    // saved tells whether the call writes the file. The refusals for a missing or bought-out step
    // 1 still save; the one-star refusal does not.
    bool saved;
  } cases[] = {
      {"money rate", 0, &kMoney, 2, 1, "", 0, 2, true},
      {"shooter", 1, &kShooter, 3, 1, "", 1, 2, true},
      {"buff", 9, &kBuff, 2, 1, "", 0, 2, true},
      {"one star", 1, &kShooter, 1, 1, "Insufficient Stars\n", 1, 1, false},
      {"step 1 not bought", 2, &kTank, 4, 0, "", 4, 0, true},
      {"already bought out", 2, &kTank, 4, 2, "", 4, 2, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    gProfile.ResetProfile();
    gProfile.Stars_Collected = k.stars;
    gProfile.*(k.column->level) = k.level;
    ASSERT_TRUE(gProfile.SaveProfile());
    gProfile.Stars_Awarded = 7;  // in memory only: shows whether a save ran
    EXPECT_EQ(Console([&] { UpgradeToStep2(k.kind); }), k.printed);
    EXPECT_EQ(gProfile.Stars_Collected, k.starsAfter);
    EXPECT_EQ(gProfile.*(k.column->level), k.levelAfter);
    // Only a save writes the in-memory 7. "0" is the value saved before the call.
    EXPECT_EQ(FileValue(path, "Stars_Awarded"), k.saved ? "7" : "0");
    // Shooter case traced: 3 stars minus 2 leaves 1 in memory and in the file; the unsaved case
    // keeps the 1 star saved before the call.
    EXPECT_EQ(FileValue(path, "Stars_Collected"), std::to_string(k.saved ? k.starsAfter : k.stars));
  }
}

// ------------------------------------------------------------ leaving

TEST_F(ShopTest, BackspaceAndTheBackButtonLeaveForTheLevelSelect) {
  // Three stars, so leaving by either path is shown to spend none.
  Open(3);
  EXPECT_EQ(Console([&] { PressKey(kBackspace); }), "Going to level select\n");
  EXPECT_EQ(gQNGameStateNext, GS_LEVEL_SELECT);
  // Reset so the click is shown to move the state on its own.
  gQNGameStateNext = GS_SHOP;
  // The click at (550, 250) lands on the back button.
  ClickAt(550, 250);
  EXPECT_EQ(gQNGameStateNext, GS_LEVEL_SELECT);
  EXPECT_EQ(gProfile.Stars_Collected, 3);
}

}  // namespace
