// The generated art as a player sees it: a battle-like scene and the menu
// screens composed from the game's own objects and drawn by the real
// renderer at game size. Each test saves its frame under <build>/screens/
// for a human look and checks the few pixel facts that must always hold:
// road pieces join without gaps at every zoom, sprites show where they
// stand, the HUD strip covers the bottom of the view, backgrounds fill it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "QNGraphics.h"
#include "battle/BattleButtons.h"
#include "battle/Path.h"
#include "battle/Projectile.h"
#include "battle/Soldier.h"
#include "battle/Tower.h"
#include "battle/TowerNode.h"
#include "battle/WaveBar.h"
#include "framework/AssetTable.h"
#include "framework/BlackScreen.h"
#include "framework/Button.h"
#include "framework/Camera.h"
#include "framework/FontSet.h"
#include "framework/GameObject.h"
#include "framework/ObjectFactory.h"
#include "framework/Profile.h"
#include "framework/World.h"
#include "framework/BlackScreen.h"
#include "framework/Profile.h"
#include "support/EngineWindow.h"

namespace {

const Rgb kMagenta{255, 0, 255};

std::string ScreenPath(const std::string& file) {
  const std::string dir = std::string(VEXMIRE_BINARY_DIR) + "/screens";
  mkdir(dir.c_str(), 0755);
  return dir + "/" + file;
}

// ------------------------------------------------------------------ road

// One road piece as a level lays it: the move that led to it and its
// picture (OT_PATH_0 straight, OT_PATH_1 corner).
struct Piece {
  int dir;
  int picture;
};

// Lays the road the way the level code does: the first piece 50 units from
// the grannies' base at the origin, each next one 100 units on; straight
// pieces turned across for sideways moves, corners turned by the move into
// and out of them; the first and last pieces show no picture.
std::vector<Path*> LayRoad(const std::vector<Piece>& pieces) {
  std::vector<Path*> road;
  float x = 0.0f, y = 0.0f;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const int d = pieces[i].dir;
    const float step = i == 0 ? 50.0f : 100.0f;
    if (d == DIR_UP) y += step;
    if (d == DIR_DOWN) y -= step;
    if (d == DIR_LEFT) x -= step;
    if (d == DIR_RIGHT) x += step;
    Path* p = new Path(x, y, pieces[i].picture);
    p->direction = d;
    p->index = static_cast<int>(i);
    p->prev = road.empty() ? nullptr : road.back();
    gWorld->Add(p);
    road.push_back(p);
  }
  for (size_t i = 0; i + 1 < road.size(); ++i) {
    const int d = road[i]->direction, e = road[i + 1]->direction;
    if (road[i]->type == OT_PATH_0) {
      if (d == DIR_LEFT || d == DIR_RIGHT) road[i]->rotation = 90.0f;
    } else if (d == DIR_DOWN && e == DIR_RIGHT) {
      road[i]->rotation = 90.0f;
    } else if (d == DIR_DOWN && e == DIR_LEFT) {
      road[i]->rotation = -180.0f;
    } else if (d == DIR_UP && e == DIR_LEFT) {
      road[i]->rotation = -90.0f;
    } else if (d == DIR_RIGHT && e == DIR_UP) {
      road[i]->rotation = 180.0f;
    } else if (d == DIR_RIGHT && e == DIR_DOWN) {
      road[i]->rotation = -90.0f;
    } else if (d == DIR_LEFT && e == DIR_UP) {
      road[i]->rotation = 90.0f;
    }
  }
  road.front()->texture = nullptr;
  road.back()->texture = nullptr;
  return road;
}

// Every corner turn, both straight orientations, ends beside both bases.
const std::vector<Piece> kRoad = {
    {DIR_RIGHT, OT_PATH_0}, {DIR_RIGHT, OT_PATH_0}, {DIR_RIGHT, OT_PATH_1},
    {DIR_UP, OT_PATH_0},    {DIR_UP, OT_PATH_1},    {DIR_RIGHT, OT_PATH_0},
    {DIR_RIGHT, OT_PATH_1}, {DIR_DOWN, OT_PATH_0},  {DIR_DOWN, OT_PATH_1},
    {DIR_RIGHT, OT_PATH_0}, {DIR_RIGHT, OT_PATH_0}, {DIR_RIGHT, OT_PATH_1},
    {DIR_UP, OT_PATH_0},    {DIR_UP, OT_PATH_1},    {DIR_LEFT, OT_PATH_1},
    {DIR_UP, OT_PATH_1},    {DIR_RIGHT, OT_PATH_0}, {DIR_RIGHT, OT_PATH_0},
    {DIR_RIGHT, OT_PATH_0},
};
// Ends at (950, 300): the kids' base one half-piece beyond.
const QNVec2 kKidBase = {1000.0f, 300.0f};
// Camera centre that shows both bases and the whole road above the HUD.
const QNVec2 kBattleView = {500.0f, 100.0f};

// ----------------------------------------------------------------- scene

struct Actor {
  const char* what;
  GameObject* object;
};

// Objects filed in the World are found again through its lists; these
// helpers return the newest one.
template <typename List>
auto Newest(List& list) -> decltype(list.back()) {
  return list.back();
}

class ArtSceneTest : public EngineWindowTest {
 protected:
  static void SetUpTestSuite() {
    EngineWindowTest::SetUpTestSuite();
    if (!EngineUp()) return;
    gAssets = new AssetTable();
    gAssets->LoadAll();
    gFonts = new FontSet();
    gCamera = new Camera();
  }
  static void TearDownTestSuite() {
    if (gAssets) {
      gAssets->FreeAll();
      delete gAssets;
      gAssets = nullptr;
    }
    delete gFonts;
    gFonts = nullptr;
    delete gCamera;
    gCamera = nullptr;
    EngineWindowTest::TearDownTestSuite();
  }

  void SetUp() override {
    EngineWindowTest::SetUp();
    if (HasFatalFailure()) return;  // no window: the base has said why
    gWorld = new World();
    View(0.0f, 0.0f, 1.0f);
  }
  void TearDown() override {
    if (gWorld) {
      // The program's tear-down owns these, not the World.
      delete gWorld->cursor;
      delete gWorld->fadeBack;
      delete gWorld->fadeFront;
      gWorld->DestroyOverlayObjects();
      gWorld->ClearBattle();
      gWorld->ClearScreen();
      delete gWorld;
      gWorld = nullptr;
    }
    if (gCamera) View(0.0f, 0.0f, 1.0f);
    EngineWindowTest::TearDown();
  }

  // Battle camera centre and zoom, and the engine camera that follows it.
  static void View(float x, float y, float zoom) {
    gCamera->pos = {x, y};
    gCamera->zoom = zoom;
    QNGfxSetCamPosition(x, y);
  }

  // Window pixel of a world point under the current view.
  static Rgb PixelOfWorld(float x, float y) {
    const float vx = x * gCamera->zoom - gCamera->pos.x;
    const float vy = y * gCamera->zoom - gCamera->pos.y;
    return PixelAt(600 + static_cast<int>(std::floor(vx)), 299 - static_cast<int>(std::floor(vy)));
  }

  static bool InView(float x, float y) {
    const float vx = x * gCamera->zoom - gCamera->pos.x;
    const float vy = y * gCamera->zoom - gCamera->pos.y;
    return vx >= -599.0f && vx < 599.0f && vy >= -299.0f && vy < 299.0f;
  }

  // Clears to a colour, then draws the World as a screen does: transforms
  // first, then the draw pass over blending.
  static void DrawWorld(float r, float g, float b) {
    QNGfxSetBackgroundColor(r, g, b);
    QNGfxStart();
    // The camera reaches the programs when one is next switched on, as at
    // the start of every game frame.
    QNGfxSetRenderMode(QN_GFX_RM_NONE);
    QNGfxSetBlendMode(QN_GFX_BM_BLEND);
    auto transform = [](auto& list) {
      for (auto* o : list) o->BuildTransform();
    };
    transform(gWorld->grannies);
    transform(gWorld->kids);
    transform(gWorld->towers);
    transform(gWorld->bases);
    transform(gWorld->interface);
    transform(gWorld->buttons);
    transform(gWorld->overlayItems);
    transform(gWorld->towerNodes);
    transform(gWorld->paths);
    if (gWorld->PoolsExist()) transform(gWorld->projectilePool);
    if (gWorld->background) gWorld->background->BuildTransform();
    if (gWorld->cursor) gWorld->cursor->BuildTransform();
    gWorld->Draw();
  }

  static void Print(int font, const char* text, float x, float y, float r, float g, float b) {
    QNGfxSetBlendMode(QN_GFX_BM_BLEND);
    QNGfxSetRenderMode(QN_GFX_RM_COLOR);
    QNGfxSetTintColor(1.0f, 1.0f, 1.0f, 1.0f);
    QNGfxTextureSet(nullptr, 0.0f, 0.0f);
    QNGfxSetTransparency(1.0f);
    QNGfxPrint((*gFonts)[font], text, static_cast<s32>(x), static_cast<s32>(y), r, g, b);
  }

  static GameObject* Soldier(ObjectType type, float x, float y, int frame) {
    CreateObject(type, x, y);
    GameObject* s = type <= OT_GRANNY_BUFF ? static_cast<GameObject*>(Newest(gWorld->grannies))
                                           : static_cast<GameObject*>(Newest(gWorld->kids));
    s->texOffset = 0.125f * static_cast<float>(frame);
    return s;
  }

  // A shot in flight as a launch leaves it: the pool's next idle projectile
  // with the picture of its type.
  static GameObject* Shot(ObjectType type, float x, float y) {
    for (Projectile* p : gWorld->projectilePool) {
      if (p->active) continue;
      p->active = true;
      p->type = type;
      p->texture = gAssets->sprites.at(static_cast<size_t>(type))->texture;
      p->pos = {x, y};
      return p;
    }
    return nullptr;
  }

  // The battle HUD of a late level: every soldier kind unlocked, the base
  // gauges, the level-up button, a five-wave bar partly filled and the
  // corner buttons.
  static void BuildHud() {
    CreateObject(OT_UI_PANEL, 0.0f, -225.0f);
    CreateObject(OT_GRANNY_ICON, 450.0f, -205.0f);
    CreateObject(OT_BASE_HEALTH, 500.0f, -205.0f);
    CreateObject(OT_KID_ICON, 450.0f, -255.0f);
    CreateObject(OT_BASE_HEALTH, 500.0f, -255.0f);
    Newest(gWorld->interface)->texOffset = 0.25f;  // the kids' base took hits
    CreateObject(OT_COIN, -550.0f, -200.0f);
    for (int k = 0; k < 9; ++k)
      CreateObject(static_cast<ObjectType>(OT_SOLDIER_BUTTON_0 + k), -300.0f + 75.0f * k, -230.0f);
    // The tank button cooling down, the bruiser too expensive.
    for (GameObject* o : gWorld->buttons) {
      auto* b = dynamic_cast<SoldierButton*>(o);
      if (!b) continue;
      if (b->type == OT_SOLDIER_BUTTON_1) {
        b->SetState(BS_LOCKED);
        b->cooldownFill->size.x = 15.0f;
        b->cooldownFill->pos.x = b->pos.x - 19.0f + 7.5f;
      } else {
        b->cooldownBar->visible = false;
        b->cooldownFill->visible = false;
        if (b->type == OT_SOLDIER_BUTTON_5) b->SetState(BS_LOCKED);
      }
    }
    CreateObject(OT_LEVEL_UP_BUTTON, -510.0f, -245.0f);
    const int waves = 5;
    CreateObject(OT_WAVE_BAR, 0.0f, -140.0f);
    for (int c = 1; c < waves; ++c)
      CreateObject(OT_WAVE_FLAG_0, 1100.0f / waves * c + 65.0f - 600.0f, -120.0f);
    CreateObject(OT_WAVE_FLAG_1, 560.0f, -120.0f);
    CreateObject(OT_WAVE_FILLER, -540.0f, -140.0f);
    GameObject* filler = Newest(gWorld->overlayItems);
    filler->size.x = WAVE_FILLER_FULL_WIDTH * 0.45f;
    filler->pos.x = -540.0f + filler->size.x * 0.5f;
    CreateObject(OT_PAUSE_BUTTON, 550.0f, 250.0f);
    CreateObject(OT_TIME_BUTTON, 470.0f, 250.0f);
  }

  // Money, level-up price and both bases' hit points, white in the third
  // font, placed from the window edges as the battle prints them.
  static void DrawBattleTexts() {
    const float minX = QNGfxGetWinMinX(), maxX = QNGfxGetWinMaxX(), maxY = QNGfxGetWinMaxY();
    Print(kFontBold25, "45 / 150", minX + 80.0f, maxY - 500.0f, 1, 1, 1);
    Print(kFontBold25, "130", minX + 80.0f, maxY - 560.0f, 1, 1, 1);
    Print(kFontBold25, "20", maxX - 70.0f, maxY - 510.0f, 1, 1, 1);
    Print(kFontBold25, "14", maxX - 70.0f, maxY - 560.0f, 1, 1, 1);
  }

  // The ground and the road.
  static void BuildField() {
    CreateObject(OT_GRASS, 500.0f, 0.0f);
    LayRoad(kRoad);
  }

  static std::vector<Actor> BuildActors() {
    std::vector<Actor> actors;
    CreateObject(OT_GRANNY_BASE, 0.0f, 0.0f);
    actors.push_back({"grannies' base", Newest(gWorld->bases)});
    CreateObject(OT_KID_BASE, kKidBase.x, kKidBase.y);
    actors.push_back({"kids' base", Newest(gWorld->bases)});

    // Build spots: one with the cookie oven on it, one open with its ring
    // of choices, one waiting.
    auto* built = new TowerNodeButton(350.0f, 100.0f, 30.0f, 30.0f, OT_NODE_BUTTON_4, 0.25f, 0.0f);
    gWorld->Add(built);
    built->SetState(BS_DONE);
    CreateObject(OT_GRANNY_TOWER_SINGLE, 350.0f, 100.0f);
    actors.push_back({"granny cookie oven", Newest(gWorld->towers)});
    auto* open = new TowerNodeButton(650.0f, 100.0f, 30.0f, 30.0f, OT_NODE_BUTTON_4, 0.25f, 0.0f);
    gWorld->Add(open);
    open->SetState(BS_OPEN);
    // Money for the first three choices; the other two stay locked.
    for (int k = 0; k < 3; ++k) open->choices[k]->SetState(BS_UNLOCK);
    auto* idle = new TowerNodeButton(150.0f, 130.0f, 30.0f, 30.0f, OT_NODE_BUTTON_4, 0.25f, 0.0f);
    gWorld->Add(idle);
    actors.push_back({"free build spot", idle});
    // The kids' plot with its slingshot.
    auto* plot = new TowerNode(850.0f, 50.0f, OT_KID_TOWER_SINGLE);
    gWorld->Add(plot);
    actors.push_back({"kid tower plot", plot});
    CreateObject(OT_KID_TOWER_SINGLE, 850.0f, 50.0f);
    actors.push_back({"kid slingshot tower", Newest(gWorld->towers)});

    actors.push_back({"granny shooter", Soldier(OT_GRANNY_SHOOTER, 150.0f, 0.0f, 1)});
    actors.push_back({"granny tank", Soldier(OT_GRANNY_TANK, 250.0f, 90.0f, 3)});
    actors.push_back({"granny cat lady", Soldier(OT_GRANNY_SLOW, 350.0f, 200.0f, 5)});
    actors.push_back({"granny healer", Soldier(OT_GRANNY_HEAL, 250.0f, 40.0f, 7)});
    actors.push_back({"kid clown", Soldier(OT_KID_SHOOTER, 600.0f, 0.0f, 0)});
    actors.push_back({"kid bully", Soldier(OT_KID_TANK, 750.0f, 90.0f, 2)});
    actors.push_back({"kid nerd", Soldier(OT_KID_SABOTEUR, 700.0f, 0.0f, 4)});
    actors.push_back({"kid runner", Soldier(OT_KID_SPEED, 850.0f, 300.0f, 6)});

    gWorld->CreatePools();
    actors.push_back({"cookie", Shot(OT_SHOT_COOKIE, 195.0f, 22.0f)});
    actors.push_back({"oven cookie", Shot(OT_SHOT_COOKIE, 390.0f, 140.0f)});
    actors.push_back({"flying cat", Shot(OT_SHOT_CRAZY_CAT, 400.0f, 225.0f)});
    actors.push_back({"clown ball", Shot(OT_SHOT_BALL, 540.0f, 20.0f)});
    actors.push_back({"nerd book", Shot(OT_SHOT_BOOK, 660.0f, 35.0f)});
    actors.push_back({"slingshot ball", Shot(OT_SHOT_BALL, 800.0f, 80.0f)});
    return actors;
  }
};

// Calls fn with the window index of every pixel inside an object's box
// (centre, size) under the current view.
// Interface objects stand in view units, whatever the camera does.
template <typename F>
void ForEachPixelOf(const GameObject& o, F fn) {
  const bool screen = GameObject::IsScreenSpace(o.category);
  const float z = screen ? 1.0f : gCamera->zoom;
  const float cx = screen ? 0.0f : gCamera->pos.x, cy = screen ? 0.0f : gCamera->pos.y;
  const int x0 = 600 + static_cast<int>(std::floor((o.pos.x - o.size.x / 2) * z - cx));
  const int x1 = 600 + static_cast<int>(std::floor((o.pos.x + o.size.x / 2) * z - cx));
  const int y0 = 299 - static_cast<int>(std::floor((o.pos.y + o.size.y / 2) * z - cy));
  const int y1 = 299 - static_cast<int>(std::floor((o.pos.y - o.size.y / 2) * z - cy));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (x < 0 || y < 0 || x >= EngineWindowTest::kWidth || y >= EngineWindowTest::kHeight)
        continue;
      fn(static_cast<size_t>(y) * EngineWindowTest::kWidth + x);
    }
}

// Fraction of the pixels in an object's box that differ between two frames.
double ChangedShare(const std::vector<Rgb>& a, const std::vector<Rgb>& b, const GameObject& o) {
  int changed = 0, total = 0;
  ForEachPixelOf(o, [&](size_t i) {
    ++total;
    if (!(a[i] == b[i])) ++changed;
  });
  return total ? static_cast<double>(changed) / total : 0.0;
}

// Bright text on a dark ground inside a window rectangle (x, y, w, h).
struct Spot {
  const char* what;
  int x, y, w, h;
};
::testing::AssertionResult PrintedReadably(const std::vector<Rgb>& frame, const Spot& s) {
  int bright = 0, dark = 0;
  for (int y = s.y; y < s.y + s.h; ++y)
    for (int x = s.x; x < s.x + s.w; ++x) {
      const Rgb c = frame[static_cast<size_t>(y) * EngineWindowTest::kWidth + x];
      const int l = (30 * c.r + 59 * c.g + 11 * c.b) / 100;
      if (l > 200) ++bright;
      if (l < 90) ++dark;
    }
  if (bright <= 20) return ::testing::AssertionFailure() << s.what << ": text missing";
  if (dark <= s.w * s.h / 2) return ::testing::AssertionFailure() << s.what << ": no dark ground";
  return ::testing::AssertionSuccess();
}

TEST_F(ArtSceneTest, BattleSceneShowsEveryPieceWhereItStands) {
  View(kBattleView.x, kBattleView.y, 1.0f);
  BuildField();
  DrawWorld(0.0f, 0.4f, 0.0f);
  const std::vector<Rgb> ground = ReadWindow();

  const std::vector<Actor> actors = BuildActors();
  DrawWorld(0.0f, 0.4f, 0.0f);
  const std::vector<Rgb> field = ReadWindow();
  for (const Actor& a : actors) {
    ASSERT_NE(a.object, nullptr) << a.what;
    // A good part of each box must show its sprite; walkers and shots are
    // figures on a transparent cell and never fill the whole box.
    const double share = ChangedShare(field, ground, *a.object);
    EXPECT_GT(share, 0.2) << a.what << " hardly shows at (" << a.object->pos.x << ", "
                          << a.object->pos.y << ")";
    if (a.object->category == OC_SOLDIER || a.object->category == OC_PROJECTILE)
      EXPECT_LT(share, 0.97) << a.what << " fills its whole box";
  }

  BuildHud();
  DrawWorld(0.0f, 0.4f, 0.0f);
  DrawBattleTexts();
  EXPECT_TRUE(QNGfxSaveScreenshot(ScreenPath("battle_scene.png").c_str()));

  // The farthest and the closest the camera goes, for a look at how the
  // double-size sheets hold up.
  for (float zoom : {0.8f, 2.0f}) {
    View(450.0f * zoom, 120.0f * zoom, zoom);
    DrawWorld(0.0f, 0.4f, 0.0f);
    DrawBattleTexts();
    const std::string file = zoom < 1.0f ? "battle_zoom_0.8.png" : "battle_zoom_2.png";
    EXPECT_TRUE(QNGfxSaveScreenshot(ScreenPath(file).c_str()));
  }
}

TEST_F(ArtSceneTest, HudStripCoversTheBottomAndItsNumbersRead) {
  View(kBattleView.x, kBattleView.y, 1.0f);
  BuildField();
  BuildActors();
  DrawWorld(0.0f, 0.4f, 0.0f);
  const std::vector<Rgb> field = ReadWindow();
  BuildHud();
  DrawWorld(0.0f, 0.4f, 0.0f);
  const std::vector<Rgb> withHud = ReadWindow();

  // The strip covers the bottom 150 rows edge to edge and nothing above
  // them at the sides (the wave bar and flags stand in the middle).
  for (int x : {2, 20, 300, 600, 900, 1180, 1197}) {
    int covered = 0;
    for (int y = 452; y < 598; ++y) {
      const size_t i = static_cast<size_t>(y) * kWidth + x;
      if (!(withHud[i] == field[i])) ++covered;
    }
    EXPECT_GT(covered, 140) << "HUD strip does not cover column " << x;
  }
  for (int x : {2, 20, 1180, 1197})
    for (int y = 430; y < 448; ++y) {
      const size_t i = static_cast<size_t>(y) * kWidth + x;
      EXPECT_EQ(withHud[i], field[i]) << "HUD reaches above its strip at (" << x << ", " << y << ")";
    }

  // The numbers: money at view (-520, -200), the level-up price at
  // (-520, -260) on its button, the grannies' base hit points at (530, -210).
  DrawBattleTexts();
  const std::vector<Rgb> shot = ReadWindow();
  for (const Spot& s : {Spot{"money", 80, 478, 90, 24}, Spot{"level-up price", 80, 541, 40, 20},
                        Spot{"base hit points", 1130, 488, 30, 24}})
    EXPECT_TRUE(PrintedReadably(shot, s));

  // The tutorial battle puts the level-up button at (-500, -230) and prints
  // its price at the same place as the other levels.
  for (GameObject* o : gWorld->buttons)
    if (o->type == OT_LEVEL_UP_BUTTON) o->pos = {-500.0f, -230.0f};
  DrawWorld(0.0f, 0.4f, 0.0f);
  DrawBattleTexts();
  EXPECT_TRUE(QNGfxSaveScreenshot(ScreenPath("battle_tutorial_hud.png").c_str()));
  EXPECT_TRUE(PrintedReadably(ReadWindow(), Spot{"tutorial level-up price", 80, 541, 40, 20}));
}

TEST_F(ArtSceneTest, DescriptionCardsKeepClearOfTheWaveFlags) {
  View(kBattleView.x, kBattleView.y, 1.0f);
  BuildField();
  BuildActors();
  BuildHud();

  // The pointer resting on the first soldier button and on the open
  // spot's first choice: their description cards show.
  CreateObject(OT_CURSOR, 0.0f, 0.0f);
  ASSERT_NE(gWorld->cursor, nullptr);
  gWorld->cursor->pos = {-290.0f + 25.0f, -215.0f - 25.0f};  // tip on the button
  for (GameObject* o : gWorld->buttons) {
    auto* b = dynamic_cast<DescriptionButton*>(o);
    if (b && b->description &&
        (b->type == OT_SOLDIER_BUTTON_0 || (b->type == OT_TOWER_BUTTON_0 && b->visible)))
      b->description->visible = true;
  }
  DrawWorld(0.0f, 0.4f, 0.0f);
  DrawBattleTexts();
  EXPECT_TRUE(QNGfxSaveScreenshot(ScreenPath("battle_descriptions.png").c_str()));

  // A soldier's card reaches down to the wave bar, whose flags stand over
  // its bottom (view y -150..-90): nothing readable may sit there.
  std::vector<GameObject*> cards;
  for (GameObject* o : gWorld->buttons)
    if (auto* b = dynamic_cast<SoldierButton*>(o)) cards.push_back(b->description);
  for (GameObject* o : gWorld->overlayItems)
    if (o->type == OT_WAVE_FLAG_0 || o->type == OT_WAVE_FLAG_1) o->visible = false;
  ASSERT_EQ(cards.size(), 9u);
  for (GameObject* card : cards) {
    for (GameObject* c : cards) c->visible = c == card;
    DrawWorld(0.0f, 0.4f, 0.0f);
    const std::vector<Rgb> frame = ReadWindow();
    double sum = 0, sum2 = 0;
    int n = 0;
    for (int y = 299 + 90; y <= 299 + 110; ++y)  // view y -90 .. -110, above the frame
      for (int x = 600 + static_cast<int>(card->pos.x) - 105;
           x < 600 + static_cast<int>(card->pos.x) + 105; ++x, ++n) {
        const Rgb c = frame[static_cast<size_t>(y) * kWidth + x];
        const double l = 0.30 * c.r + 0.59 * c.g + 0.11 * c.b;
        sum += l;
        sum2 += l * l;
      }
    const double mean = sum / n, sd = std::sqrt(std::max(0.0, sum2 / n - mean * mean));
    EXPECT_LT(sd, 10.0) << "card of soldier button " << card->texOffset * 10 + 1
                        << " has detail under the wave flags";
  }
}

// At every zoom the camera allows, the road must read as one ribbon: across
// each joint between two drawn pieces no transparent pixel shows inside the
// road, and the road's edges meet on both sides of the joint.
TEST_F(ArtSceneTest, RoadPiecesJoinWithoutGapsAtEveryZoom) {
  const std::vector<Path*> road = LayRoad(kRoad);
  for (float zoom : {0.8f, 1.0f, 1.5f, 2.0f}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    // The camera glides, so it rests between pixels as often as on them.
    View(500.0f * zoom + 0.37f, 150.0f * zoom + 0.61f, zoom);
    DrawWorld(1.0f, 0.0f, 1.0f);
    if (zoom == 1.0f) EXPECT_TRUE(QNGfxSaveScreenshot(ScreenPath("road_joints.png").c_str()));
    int joints = 0;
    for (size_t i = 1; i + 1 < road.size(); ++i) {
      const Path* a = road[i];
      const Path* b = road[i + 1];
      if (!a->texture || !b->texture) continue;
      const float jx = (a->pos.x + b->pos.x) / 2, jy = (a->pos.y + b->pos.y) / 2;
      const bool vertical = a->pos.y == b->pos.y;  // pieces side by side
      if (!InView(jx - 50.0f, jy - 50.0f) || !InView(jx + 50.0f, jy + 50.0f)) continue;
      ++joints;
      // The joint is the shared edge; walk along it through the road's
      // middle and compare the pixels one step either side.
      const float px = 1.5f / zoom;                // a pixel and a half, in world units
      int mismatched = 0, holes = 0;
      float holeX = 0.0f, holeY = 0.0f;
      for (float t = -48.0f; t <= 48.0f; t += 1.0f / zoom) {
        const float x = vertical ? jx : jx + t, y = vertical ? jy + t : jy;
        const float dx = vertical ? px : 0.0f, dy = vertical ? 0.0f : px;
        const bool holeA = PixelOfWorld(x - dx, y - dy) == kMagenta;
        const bool holeB = PixelOfWorld(x + dx, y + dy) == kMagenta;
        const bool holeOn = PixelOfWorld(x, y) == kMagenta;
        if (std::fabs(t) < 20.0f && (holeA || holeB || holeOn) && holes++ == 0) {
          holeX = x;
          holeY = y;
        }
        if (holeA != holeB) ++mismatched;
      }
      EXPECT_EQ(holes, 0) << "gap in the road between pieces " << i << " and " << i + 1
                          << ", first at (" << holeX << ", " << holeY << ")";
      EXPECT_LE(mismatched, 2) << "road edges do not meet between pieces " << i << " and "
                               << i + 1;
    }
    EXPECT_GE(joints, zoom < 1.5f ? 14 : 4);
  }
}

// An open build spot: the ring is drawn after the tower choices and the
// close button, so it must leave their places alone.
TEST_F(ArtSceneTest, OpenBuildSpotRingLeavesItsChoicesClear) {
  auto* node = new TowerNodeButton(0.0f, 0.0f, 30.0f, 30.0f, OT_NODE_BUTTON_4, 0.25f, 0.0f);
  gWorld->Add(node);
  node->SetState(BS_OPEN);
  for (float zoom : {1.0f, 2.0f}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    View(0.0f, 0.0f, zoom);
    DrawWorld(1.0f, 0.0f, 1.0f);
    const std::vector<Rgb> withRing = ReadWindow();
    node->ring->visible = false;
    DrawWorld(1.0f, 0.0f, 1.0f);
    const std::vector<Rgb> without = ReadWindow();
    node->ring->visible = true;
    std::vector<GameObject*> pieces(std::begin(node->choices), std::end(node->choices));
    pieces.push_back(node->closeButton);
    for (GameObject* p : pieces) {
      ASSERT_NE(p, nullptr);
      int covered = 0, shown = 0;
      ForEachPixelOf(*p, [&](size_t i) {
        if (without[i] == kMagenta) return;  // a transparent corner of the button
        ++shown;
        if (!(withRing[i] == without[i])) ++covered;
      });
      EXPECT_GT(shown, 400 * zoom * zoom);
      EXPECT_EQ(covered, 0) << "the ring covers the choice at (" << p->pos.x << ", " << p->pos.y
                            << ")";
    }
    EXPECT_GT(ChangedShare(withRing, without, *node->ring), 0.03) << "no ring to see";
  }
}

// The panels a battle ends or pauses on, over the dimmed field: every
// button of a panel stands on the panel's picture.
struct PanelPiece {
  int type;
  float x, y, w, h, frameStep;
};
struct EndPanel {
  const char* file;
  float picture;  // column of game_stat.png
  std::vector<PanelPiece> pieces;
};

TEST_F(ArtSceneTest, PanelButtonsStandOnTheirPanels) {
  View(kBattleView.x, kBattleView.y, 1.0f);
  BuildField();
  BuildActors();
  BuildHud();
  CreateObject(OT_BLACK_SCREEN, 0.0f, 0.0f);
  gWorld->fadeBack->shown = false;
  gWorld->fadeFront->alpha = 0.5f;  // the panels dim the battle

  const std::vector<EndPanel> panels = {
      {"overlay_pause.png", 0.5f,
       {{120, -100, -90, 150, 75, 0.25f}, {119, 100, -90, 150, 75, 0.25f},
        {121, 0, -190, 150, 75, 0.25f}, {63, -60, 45, 50, 50, 1.0f / 6},
        {64, 60, 45, 50, 50, 1.0f / 6}, {65, 60, -10, 50, 50, 1.0f / 6}}},
      {"overlay_victory.png", 0.0f,
       {{124, -100, -100, 75, 75, 0.25f}, {123, 0, -100, 75, 75, 0.25f},
        {122, 100, -100, 75, 75, 0.25f}, {129, 0, -200, 300, 50, 0.25f},
        {OT_STAR, -100, 25, 60, 60, 0.0f}, {OT_STAR, 0, 25, 60, 60, 0.0f},
        {OT_STAR, 100, 25, 60, 60, 0.0f}}},
      {"overlay_defeat.png", 0.25f,
       {{124, -100, -125, 75, 75, 0.25f}, {123, 0, -125, 75, 75, 0.25f},
        {122, 100, -125, 75, 75, 0.25f}}},
  };
  for (const EndPanel& panel : panels) {
    SCOPED_TRACE(panel.file);
    gWorld->DestroyOverlayObjects();
    auto* picture = new GameObject(0, 0, SIDE_NEUTRAL, 500, 500, OC_HUD, OT_GAME_STAT);
    picture->texOffset = panel.picture;
    gWorld->overlayObjects.push_back(picture);
    std::vector<GameObject*> pieces;
    for (const PanelPiece& p : panel.pieces) {
      GameObject* o = p.type == OT_STAR
                          ? new GameObject(p.x, p.y, SIDE_NEUTRAL, p.w, p.h, OC_HUD, p.type)
                          : new Button(p.x, p.y, p.w, p.h, p.type, p.frameStep);
      if (p.type == OT_STAR && p.x > 0) o->texOffset = 0.5f;  // two of three stars earned
      gWorld->overlayObjects.push_back(o);
      pieces.push_back(o);
    }
    for (GameObject* o : pieces) o->visible = false;
    picture->visible = true;
    DrawWorld(1.0f, 0.0f, 1.0f);
    // Only the panel over the clear colour: nothing of the field below.
    QNGfxStart();
    gWorld->RunOverlayObjects();
    const std::vector<Rgb> alone = ReadWindow();
    for (GameObject* o : pieces) {
      int off = 0;
      ForEachPixelOf(*o, [&](size_t i) {
        if (alone[i] == kMagenta) ++off;
      });
      EXPECT_EQ(off, 0) << "piece " << o->type << " at (" << o->pos.x << ", " << o->pos.y
                        << ") hangs off the panel";
    }
    for (GameObject* o : pieces) o->visible = true;
    DrawWorld(0.0f, 0.4f, 0.0f);
    DrawBattleTexts();
    gWorld->fadeFront->BuildTransform();
    gWorld->fadeFront->Draw();
    gWorld->RunOverlayObjects();
    EXPECT_TRUE(QNGfxSaveScreenshot(ScreenPath(panel.file).c_str()));
  }
}

// Each menu screen with the objects its Load makes and its captions: the
// background fills the window at game size.
struct MenuScreen {
  const char* file;
  std::function<void()> build;
  std::vector<std::pair<const char*, float>> captions;  // thin font at x -300, blue
};

TEST_F(ArtSceneTest, MenuScreensFillTheWindow) {
  const std::vector<MenuScreen> screens = {
      {"menu_splash_maker.png", [] { CreateObject(OT_BG_MAKER_LOGO, 0, 0); }, {}},
      {"menu_splash_team.png", [] { CreateObject(OT_BG_TEAM_LOGO, 0, 0); }, {}},
      {"menu_main.png",
       [] {
         CreateObject(OT_BG_MAIN_MENU, 0, 0);
         for (int k = 0; k < 4; ++k)
           CreateObject(static_cast<ObjectType>(OT_MENU_BUTTON_0 + k), -450.0f + 300.0f * k,
                        -220.0f);
       },
       {}},
      {"menu_player_select.png",
       [] {
         CreateObject(OT_BG_MAIN_MENU, 0, 0);
         CreateObject(OT_BACK_BUTTON, 550, 250);
         CreateObject(OT_PLAYER_BUTTON_1, -350, -100);
         CreateObject(OT_PLAYER_BUTTON_0, 0, -100);
         CreateObject(OT_PLAYER_BUTTON_0, 350, -100);
       },
       {{"LEVEL SELECT", 250.0f},
        {"CLICK BACKSPACE TO GO TO MAIN MENU", 200.0f},
        {"CLICK ENTER TO GO TO LEVEL SELECT", 150.0f},
        {"CLICK 1 TO CREATE PLAYER", 100.0f}}},
      {"menu_credits.png",
       [] {
         CreateObject(OT_BG_CREDITS, 0, 0);
         CreateObject(OT_BACK_BUTTON, 550, 250);
       },
       {{"CLICK BACKSPACE TO GO TO MAIN MENU", 200.0f}}},
      {"menu_options.png",
       [] {
         CreateObject(OT_BG_OPTIONS, 0, 0);
         CreateObject(OT_BACK_BUTTON, 550, 250);
         CreateObject(OT_SOUND_TOGGLE_0, -300, 50);
         CreateObject(OT_SOUND_TOGGLE_1, -300, -50);
         CreateObject(OT_VOLUME_BUTTON_1, 350, 50);
         CreateObject(OT_VOLUME_BUTTON_0, -150, 50);
         CreateObject(OT_VOLUME_BAR, 100, 50);
         CreateObject(OT_VOLUME_BUTTON_1, 350, -50);
         CreateObject(OT_VOLUME_BUTTON_0, -150, -50);
         CreateObject(OT_VOLUME_BAR, 100, -50);
         CreateObject(OT_FULLSCREEN, -200, -200);
         CreateObject(OT_FULLSCREEN_TOGGLE, 100, -200);
       },
       {{"CLICK BACKSPACE TO GO TO MAIN MENU", 200.0f}}},
      {"menu_shop.png",
       [] {
         // Four stars to spend, two steps already bought: every button state.
         gProfile.Stars_Collected = 4;
         gProfile.Shooter_Upgrade = 2;
         gProfile.Tank_Upgrade = 1;
         CreateObject(OT_BG_UPGRADE, 0, 0);
         CreateObject(OT_BACK_BUTTON, 550, 250);
         static const int kStep1[10] = {96, 95, 95, 97, 96, 95, 96, 96, 95, 98};
         static const int kStep2[10] = {99, 100, 101, 101, 103, 103, 103, 102, 105, 104};
         for (int c = 0; c < 10; ++c)
           CreateObject(static_cast<ObjectType>(OT_UPGRADE_PANEL_0 + c), -540.0f + 120.0f * c, -50);
         for (int c = 0; c < 10; ++c) {
           CreateObject(static_cast<ObjectType>(kStep1[c]), -540.0f + 120.0f * c, -50);
           CreateObject(static_cast<ObjectType>(kStep2[c]), -540.0f + 120.0f * c, 50);
         }
         CreateObject(OT_STARS_LEFT, -450, -250);
         gProfile.ResetProfile();
       },
       {{"THE SHOP", 250.0f}, {"CLICK BACKSPACE TO GO TO LEVEL SELECT", 200.0f}}},
      {"menu_level_select.png",
       [] {
         gProfile.Level_Stars = {3, 1, 0, 0, 0, 0, 0, 0, 0, 0};
         CreateObject(OT_GRASS, 0, 0);
         static const float kX[5] = {-376.0f, -190.5f, -5.0f, 180.5f, 366.0f};
         for (int n = 10; n >= 1; --n) {
           const float x = kX[(n - 1) % 5], y = (n - 1) / 5 == 0 ? 161.0f : -97.0f;
           CreateObject(n <= 3 ? static_cast<ObjectType>(OT_LEVEL_BUTTON_1 + n - 1)
                               : OT_LOCKED_LEVEL,
                        x, y);
         }
         CreateObject(OT_BACK_BUTTON, 550, 250);
         CreateObject(OT_SHOP_BUTTON, 0, -250);
         gProfile.ResetProfile();
       },
       {}},
  };
  for (const MenuScreen& s : screens) {
    SCOPED_TRACE(s.file);
    gWorld->ClearScreen();
    s.build();
    DrawWorld(1.0f, 0.0f, 1.0f);
    const std::vector<Rgb> frame = ReadWindow();
    int holes = 0;
    for (const Rgb& c : frame)
      if (c == kMagenta) ++holes;
    EXPECT_EQ(holes, 0) << "the clear colour shows through the background";
    // The blue help lines need a light, quiet ground to be read.
    for (const auto& caption : s.captions) {
      const int x0 = 300, x1 = 300 + static_cast<int>(8.5 * strlen(caption.first));
      const int base = 299 - static_cast<int>(caption.second);
      double sum = 0;
      int n = 0, dark = 0;
      for (int y = base - 13; y <= base + 3; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
          const Rgb c = frame[static_cast<size_t>(y) * kWidth + x];
          const double l = 0.30 * c.r + 0.59 * c.g + 0.11 * c.b;
          sum += l;
          if (l < 100) ++dark;
        }
      EXPECT_GT(sum / n, 170.0) << "caption \"" << caption.first << "\" sits on a dark ground";
      EXPECT_LT(dark, n / 20) << "caption \"" << caption.first << "\" sits on a busy ground";
    }
    for (const auto& caption : s.captions)
      Print(kFontThin16, caption.first, -300.0f, caption.second, 0, 0, 1);
    EXPECT_TRUE(QNGfxSaveScreenshot(ScreenPath(s.file).c_str()));
  }
}

}  // namespace
