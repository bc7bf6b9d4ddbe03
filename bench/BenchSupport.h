// Helpers shared by the benchmarks: where the game's files are, and the
// busiest battle field they time (level 10's heaviest wave against a crowd
// of grannies).
#ifndef VEXMIRE_BENCH_SUPPORT_H
#define VEXMIRE_BENCH_SUPPORT_H

#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "battle/Level.h"
#include "battle/Path.h"
#include "battle/Soldier.h"
#include "framework/ObjectFactory.h"
#include "framework/World.h"

// The game opens Resources/ in its working directory: the build root, one
// level above the benchmark executables.
inline void EnterBuildRoot() {
  char exe[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return;
  exe[n] = '\0';
  std::string dir(exe);
  dir = dir.substr(0, dir.rfind('/'));
  if (chdir((dir + "/..").c_str()) != 0) return;
}

// A soldier of the given type at (x, y) that never falls, so the field
// stays this busy for every frame timed.
inline Soldier* PlaceBusySoldier(int type, float x, float y) {
  CreateObject(static_cast<ObjectType>(type), 0, 0);
  Soldier* s = type <= OT_GRANNY_BUFF ? gWorld->grannies.back() : gWorld->kids.back();
  s->pos = {x, y};
  s->hp = s->maxHp = 1000000;
  return s;
}

// Level 10's heaviest wave spread over x 1800..2150 and `grannies` granny
// soldiers of every kind from x 1500 on, all facing each other. Needs a
// road long enough for the soldiers' first waypoints.
inline void PlaceBusyField(int grannies) {
  const std::vector<WaveRecord> waves = WaveTableFor(10);
  size_t heaviest = 0;
  int most = 0;
  for (size_t w = 0; w < waves.size(); ++w) {
    int total = 0;
    for (int c : waves[w].counts) total += c;
    if (total > most) most = total, heaviest = w;
  }
  int n = 0;
  for (int slot = 0; slot < 10; ++slot) {
    for (int i = 0; i < waves[heaviest].counts[slot]; ++i, ++n) {
      PlaceBusySoldier(kWaveSlotTypes[slot], 1800.0f + 12.0f * static_cast<float>(n % 30),
                       static_cast<float>((n % 5) * 8));
    }
  }
  for (int i = 0; i < grannies; ++i) {
    PlaceBusySoldier(i % 9, 1500.0f + 6.0f * static_cast<float>(i),
                     static_cast<float>((i % 7) * 5));
  }
}

// The busy battle both benchmarks time: a straight road of 40 pieces, level
// 10 under way with bases that never fall, and PlaceBusyField with 100
// grannies. gWorld and gLevel must exist; anything created before this
// (the grass) lies underneath.
inline void StartBusyBattle() {
  constexpr int kRoadPieces = 40;
  constexpr int kGrannies = 100;
  for (int i = 0; i < kRoadPieces; ++i) AddPathNode(DIR_RIGHT, OT_PATH_0);
  OrientPathTiles();
  SetupBattle(10);
  gWorld->CreatePools();
  StartBattle();
  gLevel->resources.grannyBaseHp = gLevel->resources.kidBaseHp = 1000000;
  PlaceBusyField(kGrannies);
}

#endif
