// The profile file's text: the fifteen stored values, how they are written
// and the one positional reader that both the loader and the player
// select's summary use, so the two never disagree about a file.
#ifndef VEXMIRE_PROFILE_TEXT_H
#define VEXMIRE_PROFILE_TEXT_H

#include <array>
#include <istream>
#include <string>

// The values a profile file stores, in file order, at their defaults.
struct ProfileFields {
  int Stars_Collected = 0;
  int Stars_Awarded = 0;
  int Levels_Complete = 0;
  std::array<int, 10> Level_Stars{};
  bool Tutorial_Complete = false;
  int Money_Rate_Upgrade = 0;
  int Shooter_Upgrade = 0;
  int Tank_Upgrade = 0;
  int Speed_Upgrade = 0;
  int Saboteur_Upgrade = 0;
  int Slow_Upgrade = 0;
  int Bruiser_Upgrade = 0;
  int Stun_Upgrade = 0;
  int Heal_Upgrade = 0;
  int Buff_Upgrade = 0;
};

// The fifteen lines of the file format, CR LF terminated.
std::string FormatProfile(const ProfileFields& p);

// Reads a file positionally: a word (the key, not looked at) and a value,
// fifteen times, ten values after the fifth word. Values are whitespace-
// separated decimal ints (line 4 a 0 or 1). The first value that cannot be
// read (bad text, out of the int range, end of file) becomes 0 and reading
// stops there: the fields after it keep what `fields` held. Returns the last
// key word read.
std::string ReadProfileFields(std::istream& in, ProfileFields* fields);

#endif
