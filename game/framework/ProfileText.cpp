/*
 * Writes and reads the profile text. FormatProfile prints the fifteen values in a fixed order.
 * ReadProfileFields walks the same order through ProfileReader, which alternates a key word and a
 * value and stops at the first value that fails. The two lists must therefore keep the same
 * sequence, or values land in the wrong fields.
 */
#include "framework/ProfileText.h"

#include <sstream>

namespace {

// Reads words and values in turn until the first value that fails.
class ProfileReader {
 public:
  explicit ProfileReader(std::istream& in) : in_(in) {}

  void Key() {
    std::string word;
    // Keys are kept only as the last one seen, never compared. After a failure, no more words are
    // consumed.
    if (!failed_ && in_ >> word) lastKey_ = word;
  }
  template <typename T>
  void Value(T& field) {
    if (failed_) return;
    // Read into a temporary so the field changes only on success or, on failure, to its default.
    T v{};
    // An int out of range fails too (the stream would clamp it): it becomes
    // 0 like any other unreadable value.
    if (in_ >> v) {
      field = v;
    } else {
      field = T{};
      failed_ = true;
    }
  }
  const std::string& LastKey() const { return lastKey_; }

 private:
  std::istream& in_;
  bool failed_ = false;
  std::string lastKey_;
};

}  // namespace

std::string FormatProfile(const ProfileFields& p) {
  std::ostringstream out;
  out << "Stars_Collected: " << p.Stars_Collected << "\r\n";
  out << "Stars_Awarded: " << p.Stars_Awarded << "\r\n";
  out << "Levels_Complete: " << p.Levels_Complete << "\r\n";
  out << "Tutorial_Complete: " << (p.Tutorial_Complete ? 1 : 0) << "\r\n";
  out << "Level_Stars: ";
  for (int s : p.Level_Stars) out << s << ' ';
  out << "\r\n";
  out << "Money_Rate_Upgrade: " << p.Money_Rate_Upgrade << "\r\n";
  out << "Shooter_Upgrade: " << p.Shooter_Upgrade << "\r\n";
  out << "Tank_Upgrade: " << p.Tank_Upgrade << "\r\n";
  out << "Speed_Upgrade: " << p.Speed_Upgrade << "\r\n";
  out << "Saboteur_Upgrade: " << p.Saboteur_Upgrade << "\r\n";
  out << "Slow_Upgrade: " << p.Slow_Upgrade << "\r\n";
  out << "Bruiser_Upgrade: " << p.Bruiser_Upgrade << "\r\n";
  out << "Stun_Upgrade: " << p.Stun_Upgrade << "\r\n";
  out << "Heal_Upgrade: " << p.Heal_Upgrade << "\r\n";
  out << "Buff_Upgrade: " << p.Buff_Upgrade << "\r\n";
  return out.str();
}

std::string ReadProfileFields(std::istream& in, ProfileFields* f) {
  ProfileReader r(in);
  int* ups[] = {&f->Money_Rate_Upgrade, &f->Shooter_Upgrade,  &f->Tank_Upgrade,
                &f->Speed_Upgrade,      &f->Saboteur_Upgrade, &f->Slow_Upgrade,
                &f->Bruiser_Upgrade,    &f->Stun_Upgrade,     &f->Heal_Upgrade,
                &f->Buff_Upgrade};
  r.Key();
  r.Value(f->Stars_Collected);
  r.Key();
  r.Value(f->Stars_Awarded);
  r.Key();
  r.Value(f->Levels_Complete);
  r.Key();
  // A bool read in the default format accepts only 0 or 1; any other number fails and stops the
  // reading.
  r.Value(f->Tutorial_Complete);
  r.Key();
  // Unlike the other lines, this one has a single key followed by ten values.
  for (int& s : f->Level_Stars) r.Value(s);
  for (int* v : ups) {
    r.Key();
    r.Value(*v);
  }
  // Shows how far a damaged file was read; LoadProfile prints it.
  return r.LastKey();
}
