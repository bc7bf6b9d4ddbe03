/*
 * Turns the base health left after a won battle into stars, and records them only when they beat
 * that level's best.
 */
#include "framework/ProfileStars.h"

#include "framework/Profile.h"

int StarsForBaseHealth(int h) {
  const int s = h / 6;
  return s == 0 ? 1 : s;
}

void Profile::RecordLevelStars(int h, int n) {
  if (n == 0) return;
  const int s = StarsForBaseHealth(h);
  lastStars = s;
  int& best = Level_Stars.at(static_cast<size_t>(n - 1));
  if (best >= s) return;
  const int d = s - best;
  best += d;
  Stars_Collected += d;
  Stars_Awarded += d;
}
