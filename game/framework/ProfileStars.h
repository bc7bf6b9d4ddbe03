// The stars rule: what a won battle is worth. The grannies' base starts
// with 20 hit points; 18 .. 20 left give 3 stars, 12 .. 17 give 2, fewer
// give 1. Each level keeps its best result (Profile::RecordLevelStars), so
// the most a player can show is 30 stars over the ten levels.
#ifndef VEXMIRE_PROFILE_STARS_H
#define VEXMIRE_PROFILE_STARS_H

// Stars for a battle won with base health h left: h / 6, or 1 where that
// is 0.
int StarsForBaseHealth(int h);

#endif
