/*
 * Reads driver scripts made of "frame verb arguments" lines into ScriptEvents sorted by frame. It
 * also reads "# key value" header lines. Numbers go through one strict parser, and the input is
 * read with limits on line length and total size.
 */
#include "devtools/DriverScript.h"

#include <algorithm>
#include <charconv>
#include <sstream>

// Takes decimal text, or hex after 0x or 0X, and accepts only values within [min, max]. Example:
// "0x1F" gives 31. "0x" alone is parsed as decimal, so it stops after "0" and is refused because
// the text is not used up.
bool ParseDriverNumber(const std::string& text, int64_t min, int64_t max, int64_t* out) {
  const char* first = text.data();
  const char* last = first + text.size();
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    first += 2;
    base = 16;
  }
  // from_chars takes no '+', no spaces and no second prefix: exactly what
  // we want to refuse.
  if (first == last || (base == 16 && *first == '-')) return false;
  int64_t value = 0;
  const std::from_chars_result r = std::from_chars(first, last, value, base);
  if (r.ec != std::errc() || r.ptr != last || value < min || value > max) return false;
  *out = value;
  return true;
}

namespace {

// One line without its line feed, read at most kMaxScriptLine characters
// far: a file without line feeds (/dev/zero) must not be read forever.
// False at the end of the input; *tooLong when the line goes on past it.
bool ReadBoundedLine(std::istream& in, std::string* line, bool* tooLong) {
  line->clear();
  *tooLong = false;
  std::streambuf* buffer = in.rdbuf();
  for (;;) {
    // Reads character by character from the buffer, so the length limit applies before any large
    // string can build up.
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A final line with no line feed is still returned; an empty end of input ends the loop.
      return !line->empty();
    }
    if (c == '\n') return true;
    // Once the limit is reached, the next character that is not a line feed marks the line as too
    // long. That character is consumed.
    if (line->size() == kMaxScriptLine) {
      *tooLong = true;
      return true;
    }
    line->push_back(static_cast<char>(c));
  }
}

const char* const kPadButtonNames[] = {"a", "b", "x", "y", "back", "guide", "start", "leftstick",
                                       "rightstick", "leftshoulder", "rightshoulder", "dpup",
                                       "dpdown", "dpleft", "dpright"};
const char* const kPadAxisNames[] = {"leftx", "lefty", "rightx", "righty", "triggerleft",
                                     "triggerright"};

template <size_t N>
int IndexOf(const char* const (&names)[N], const std::string& name) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace

int PadButtonIndex(const std::string& name) { return IndexOf(kPadButtonNames, name); }
int PadAxisIndex(const std::string& name) { return IndexOf(kPadAxisNames, name); }

bool ParseScript(std::istream& in, std::vector<ScriptEvent>* out, std::string* error) {
  constexpr long kMaxCoordinate = 1000000;
  std::vector<ScriptEvent> events;
  std::string line;
  long lineNo = 0;
  size_t bytes = 0;
  bool tooLong = false;
  while (ReadBoundedLine(in, &line, &tooLong)) {
    ++lineNo;
    if (tooLong) {
      *error = "script line " + std::to_string(lineNo) + " is longer than " +
               std::to_string(kMaxScriptLine) + " characters";
      return false;
    }
    // The +1 counts the line feed that was removed, so the limit applies to file bytes.
    bytes += line.size() + 1;
    if (bytes > kMaxScriptBytes) {
      *error = "the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
      return false;
    }
    // A '#' anywhere starts a comment, so header lines are skipped here like comments.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string frameText, verb;
    if (!(words >> frameText)) continue;  // blank or comment
    auto bad = [&](const std::string& why) {
      *error = "script line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    long frame = 0;
    if (!ParseDriverNumber(frameText, 0, kMaxDriverFrame, &frame))
      return bad("frame number 0.." + std::to_string(kMaxDriverFrame) + " expected");
    if (!(words >> verb)) return bad("event expected after the frame");
    std::string a, b, extra;
    long x = 0, y = 0;
    if (verb == "key") {
      if (!(words >> a >> b) || !ParseDriverNumber(a, 0, 255, &x) || (b != "down" && b != "up"))
        return bad("expected: key <code 0..255> down|up");
      events.push_back({frame, ScriptEvent::KEY, static_cast<int32_t>(x), b == "down" ? 1 : 0});
    } else if (verb == "mouse") {
      if (!(words >> a >> b) || !ParseDriverNumber(a, -kMaxCoordinate, kMaxCoordinate, &x) ||
          !ParseDriverNumber(b, -kMaxCoordinate, kMaxCoordinate, &y))
        return bad("expected: mouse <x> <y>, each within -1000000..1000000");
      events.push_back(
          {frame, ScriptEvent::MOUSE, static_cast<int32_t>(x), static_cast<int32_t>(y)});
    } else if (verb == "click") {
      // A click is key 1 held for one frame. Example: "10 click" gives down at 10 and up at 11.
      events.push_back({frame, ScriptEvent::KEY, 1, 1});
      events.push_back({frame + 1, ScriptEvent::KEY, 1, 0});
    } else if (verb == "pad") {
      const char* usage =
          "expected: pad <button> down|up, pad <axis> <-32768..32767> or pad attach|detach";
      if (!(words >> a)) return bad(usage);
      if (a == "attach" || a == "detach") {
        events.push_back({frame, a == "attach" ? ScriptEvent::PAD_ATTACH : ScriptEvent::PAD_DETACH, 0, 0});
      } else if (PadButtonIndex(a) >= 0) {
        if (!(words >> b) || (b != "down" && b != "up")) return bad(usage);
        events.push_back({frame, ScriptEvent::PAD_BUTTON, PadButtonIndex(a), b == "down" ? 1 : 0});
      } else if (PadAxisIndex(a) >= 0) {
        if (!(words >> b) || !ParseDriverNumber(b, -32768, 32767, &x)) return bad(usage);
        events.push_back({frame, ScriptEvent::PAD_AXIS, PadAxisIndex(a), static_cast<int32_t>(x)});
      } else {
        return bad("unknown pad button or axis " + a);
      }
    } else if (verb == "close") {
      events.push_back({frame, ScriptEvent::CLOSE, 0, 0});
    } else {
      return bad("unknown event " + verb);
    }
    // Any word left over makes the line invalid rather than being ignored.
    if (words >> extra) return bad("unexpected " + extra);
  }
  if (in.bad()) {
    *error = "the script could not be read";
    return false;
  }
  // The sort is stable, so events on the same frame keep their order in the file.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& l, const ScriptEvent& r) { return l.frame < r.frame; });
  *out = std::move(events);
  return true;
}

ScriptHeader ReadScriptHeader(std::istream& in) {
  ScriptHeader header;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string hash, key, a, b;
    // Only lines whose first word is exactly "#" count. "#seed 5" is skipped, but "# seed 5" is
    // read. Unknown keys and unparsable values are passed over, and a later valid line overrides
    // an earlier one.
    if (!(words >> hash >> key) || hash != "#") continue;
    int64_t x = 0, y = 0;
    if (key == "seed" && words >> a && ParseDriverNumber(a, 0, UINT32_MAX, &header.seed)) {
      header.hasSeed = true;
    } else if (key == "cursor" && words >> a >> b && ParseDriverNumber(a, -1000000, 1000000, &x) &&
               ParseDriverNumber(b, -1000000, 1000000, &y)) {
      header.hasCursor = true;
      header.cursorX = static_cast<int32_t>(x);
      header.cursorY = static_cast<int32_t>(y);
    }
  }
  return header;
}
