// balance_report RESULTS OUTDIR [CAMPAIGNS]
//
// Reads the autoplayer's result lines ("seed=N level=L strategy=S
// outcome=... stars=... time=... wave=R/W granny_losses=... ..."; any line
// without level= is skipped) and writes to OUTDIR:
//   balance.csv  one row per run
//   balance.md   a summary per level and strategy, the levels no strategy
//                wins, then every run
//   balance.png  mean game time and mean stars per level and strategy
// With CAMPAIGNS, the campaign player's lines ("seed=N strategy=S kind=
// battle|result ..." followed by the words of its "Campaign battle: " or
// "Campaign result: " line), it adds a campaign section to balance.md (see
// WriteCampaigns) and campaign.png, the stars collected over game time of
// every campaign.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <cstdlib>
#include <tuple>
#include <string>
#include <vector>

namespace {

using Run = std::map<std::string, std::string>;

// The strategies in the order they are shown, with their plot colours.
struct StrategyStyle {
  // Compared as text with each result's strategy= value; a name not in this table ranks after all
  // of its entries.
  const char* name;
  // Fill colour components in cairo's 0 to 1 range, used for the bars, the campaign lines and the
  // legend swatches.
  double r, g, b;
};
// The array index is a strategy's rank. It orders the CSV and markdown rows, keys Summaries, and
// picks a bar's slot inside each level group, so reordering the entries moves rows and bars alike.
const StrategyStyle kStrategies[] = {
    {"cheapest", 0.35, 0.60, 0.85}, {"balanced", 0.40, 0.72, 0.40},
    {"aggressive", 0.88, 0.45, 0.30}, {"planner", 0.55, 0.35, 0.70}};

// CSV columns: heading and the result key it comes from.
struct Column {
  const char* heading;
  const char* key;
};
// This order is the column order of balance.csv and of the "Every run" table; a key absent from a
// run gives an empty cell.
const Column kColumns[] = {
    {"level", "level"},           {"strategy", "strategy"},         {"seed", "seed"},
    {"outcome", "outcome"},       {"stars", "stars"},               {"game_time_s", "time"},
    {"wave_reached", "wave"},     {"granny_losses", "granny_losses"}, {"kid_losses", "kid_losses"},
    {"money_earned", "earned"},   {"money_spent", "spent"},         {"towers_built", "towers"},
    {"grannies_sent", "sent"},    {"level_ups", "level_ups"},       {"granny_base_hp", "granny_hp"},
    {"kid_base_hp", "kid_hp"},
};

// Splits on whitespace and keeps each word that has an '=', cut at the first '='. Words without
// one, such as "Campaign battle:", add nothing, and a repeated key keeps its last value. Example:
// "seed=3 wave=4/6 x" gives {seed: "3", wave: "4/6"}.
Run ParseLine(const std::string& line) {
  Run run;
  std::istringstream words(line);
  std::string word;
  while (words >> word) {
    const size_t eq = word.find('=');
    if (eq != std::string::npos) run[word.substr(0, eq)] = word.substr(eq + 1);
  }
  return run;
}

// A missing key reads as 0. atof reads only the leading number, so "4/6" gives 4 and non-numeric
// text gives 0.
double Num(const Run& r, const char* key) {
  auto it = r.find(key);
  return it == r.end() ? 0.0 : std::atof(it->second.c_str());
}

// Totals across seeds for one level and strategy. The doubles stay sums and are divided by runs
// only when printed or plotted.
struct Summary {
  int runs = 0, wins = 0;
  double stars = 0, time = 0, grannyLosses = 0, kidLosses = 0, earned = 0, spent = 0, towers = 0;
  int bestWave = 0;
  // Total waves as text, taken from after the '/' of the last run added; it is "0" until a run is
  // added.
  std::string waves = "0";
};

// Place of a strategy in kStrategies (the count for an unknown one).
int StrategyRank(const std::string& name) {
  int k = 0;
  while (k < static_cast<int>(std::size(kStrategies)) && name != kStrategies[k].name) ++k;
  return k;
}

// (level, strategy rank) -> summary over seeds.
using Summaries = std::map<std::pair<int, int>, Summary>;

// r.at throws std::out_of_range for a run lacking strategy or outcome, so callers must pass only
// runs that have both, as WriteLevels does. Level is truncated to int. All unknown strategies
// share the key rank equal to the table size.
Summaries Summarise(const std::vector<Run>& runs) {
  Summaries out;
  for (const Run& r : runs) {
    Summary& s = out[{static_cast<int>(Num(r, "level")), StrategyRank(r.at("strategy"))}];
    ++s.runs;
    s.wins += r.at("outcome") == "victory" ? 1 : 0;
    s.stars += Num(r, "stars");
    s.time += Num(r, "time");
    s.grannyLosses += Num(r, "granny_losses");
    s.kidLosses += Num(r, "kid_losses");
    s.earned += Num(r, "earned");
    s.spent += Num(r, "spent");
    s.towers += Num(r, "towers");
    // A missing wave counts as "0/0". For "4/6", atoi reads 4 for bestWave and the text after '/'
    // gives "6". With no '/', find returns npos, npos + 1 wraps to 0, and the whole string is
    // kept.
    const std::string wave = r.count("wave") ? r.at("wave") : "0/0";
    s.bestWave = std::max(s.bestWave, std::atoi(wave.c_str()));
    // Overwritten by every run, so the last run in input order decides the total shown after the
    // slash.
    s.waves = wave.substr(wave.find('/') + 1);
  }
  return out;
}

// Overwrites path with a heading row, then one row per run in the order given, with commas and no
// quoting.
void WriteCsv(const std::vector<Run>& runs, const std::string& path) {
  std::ofstream out(path);
  for (size_t i = 0; i < std::size(kColumns); ++i) out << (i ? "," : "") << kColumns[i].heading;
  out << "\n";
  for (const Run& r : runs) {
    for (size_t i = 0; i < std::size(kColumns); ++i) {
      auto it = r.find(kColumns[i].key);
      std::string v = it == r.end() ? "" : it->second;
      // The wave cell keeps only the waves reached: "4/6" becomes "4". An empty or slash-free
      // value stays whole.
      if (std::string(kColumns[i].key) == "wave") v = v.substr(0, v.find('/'));
      out << (i ? "," : "") << v;
    }
    out << "\n";
  }
}

// Rounds to the given number of decimals through printf's "%.*f", e.g. Fixed(2.0 / 3, 1) gives
// "0.7"; text beyond the 32-byte buffer is cut off.
std::string Fixed(double v, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

// Overwrites path. The rows follow the map order of Summaries, level ascending and then strategy
// rank. Each mean divides by that entry's run count, which is at least 1 because an entry exists
// only once a run was added to it.
void WriteMarkdown(const std::vector<Run>& runs, const Summaries& sums, const std::string& path) {
  std::ofstream out(path);
  out << "# Vexmire! balance report\n\n"
      << "Every level played by the autoplayer (`--autoplay`, headless) with each strategy "
         "and several seeds. Means over the seeds; time in seconds of game time.\n\n"
      << "| level | strategy | wins | stars | time (s) | best wave | granny losses | kid losses "
         "| earned | spent | towers |\n"
      << "|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  std::map<int, int> winsByLevel;
  for (const auto& [key, s] : sums) {
    const double n = s.runs;
    // Wins are added across all strategies of a level, so a level is listed as unwon only when its
    // total is 0.
    winsByLevel[key.first] += s.wins;
    // A rank past the table means an unknown strategy, shown as "?".
    const char* name = key.second < static_cast<int>(std::size(kStrategies))
                           ? kStrategies[key.second].name
                           : "?";
    out << "| " << key.first << " | " << name << " | " << s.wins << "/" << s.runs << " | "
        << Fixed(s.stars / n, 1) << " | " << Fixed(s.time / n, 0) << " | " << s.bestWave << "/"
        << s.waves << " | " << Fixed(s.grannyLosses / n, 0) << " | " << Fixed(s.kidLosses / n, 0)
        << " | " << Fixed(s.earned / n, 0) << " | " << Fixed(s.spent / n, 0) << " | "
        << Fixed(s.towers / n, 1) << " |\n";
  }
  // Unwon levels in ascending order, comma-joined: wins {1: 3, 2: 0, 5: 0} give "2, 5".
  std::string unwon;
  for (const auto& [level, wins] : winsByLevel) {
    if (wins == 0) unwon += (unwon.empty() ? "" : ", ") + std::to_string(level);
  }
  out << "\nLevels no strategy wins: " << (unwon.empty() ? "none" : unwon) << ".\n\n"
      << "## Every run\n\n| ";
  // The run table prints raw values, so wave keeps its "R/W" form here, unlike in the CSV.
  for (const Column& c : kColumns) out << c.heading << " | ";
  out << "\n|";
  for (size_t i = 0; i < std::size(kColumns); ++i) out << "---|";
  out << "\n";
  for (const Run& r : runs) {
    out << "| ";
    for (const Column& c : kColumns) {
      auto it = r.find(c.key);
      out << (it == r.end() ? "" : it->second) << " | ";
    }
    out << "\n";
  }
}

// --- The plot ---------------------------------------------------------------

constexpr int kWidth = 1200, kHeight = 800;
// Margins in pixels. kRight leaves room for the legend, and kPanelGap separates the two panels of
// balance.png.
constexpr double kLeft = 70, kRight = 170, kTop = 50, kPanelGap = 70;

// The baseline sits at y. When centred, x is the middle of the inked text: half the extents width
// and the x bearing are subtracted from it.
void Text(cairo_t* cr, double x, double y, const std::string& s, double size, bool centred) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_move_to(cr, centred ? x - e.width / 2 - e.x_bearing : x, y);
  cairo_show_text(cr, s.c_str());
}

// One panel of grouped bars: a value per level and strategy.
void Panel(cairo_t* cr, const Summaries& sums, double top,
           double height, const char* title, double maxValue, int ticks,
           double (*value)(const Summary&)) {
  // The plot spans the surface width minus both margins: 1200 - 70 - 170 = 960 pixels.
  const double width = kWidth - kLeft - kRight;
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  Text(cr, kLeft, top - 12, title, 18, false);
  cairo_set_line_width(cr, 1);
  // Draws ticks + 1 grid lines from 0 to maxValue. Labels get one decimal only when maxValue is
  // below 10, so the stars panel with 3 ticks reads 0.0, 1.0, 2.0, 3.0.
  for (int t = 0; t <= ticks; ++t) {
    const double v = maxValue * t / ticks;
    const double y = top + height - height * t / ticks;
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_move_to(cr, kLeft, y);
    cairo_line_to(cr, kLeft + width, y);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    Text(cr, kLeft - 50, y + 5, Fixed(v, maxValue < 10 ? 1 : 0), 13, false);
  }
  // Groups are laid out for levels 0 to 10 only; summaries for any other level are not drawn.
  const int levels = 11;
  const double group = width / levels;
  // Each group keeps 10% of its width free on both sides and splits the middle 80% among the
  // strategies: 960 / 11 is about 87.3 per group, and 87.3 * 0.8 / 4 is about 17.5 per bar.
  const double bar = group * 0.8 / std::size(kStrategies);
  for (int level = 0; level < levels; ++level) {
    const double gx = kLeft + group * level + group * 0.1;
    for (size_t k = 0; k < std::size(kStrategies); ++k) {
      auto it = sums.find({level, static_cast<int>(k)});
      // A missing combination leaves its slot empty, and the other bars keep their positions.
      if (it == sums.end()) continue;
      // Values above maxValue are clipped at the panel top. Each bar is drawn 2 pixels narrower
      // than its slot, leaving a gap between bars.
      const double h = std::min(value(it->second) / maxValue, 1.0) * height;
      cairo_set_source_rgb(cr, kStrategies[k].r, kStrategies[k].g, kStrategies[k].b);
      cairo_rectangle(cr, gx + bar * k, top + height - h, bar - 2, h);
      cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    Text(cr, kLeft + group * (level + 0.5), top + height + 18, "level " + std::to_string(level),
         13, true);
  }
}

// Only called for summaries taken from the map, whose runs is at least 1.
double MeanTime(const Summary& s) { return s.time / s.runs; }
double MeanStars(const Summary& s) { return s.stars / s.runs; }

// Paints a white image with both panels and the legend, then writes it as a PNG. It returns false
// only when that write fails.
bool WritePlot(const Summaries& sums, const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // The time axis is at least 60 s, and the largest mean is rounded up to the next multiple of 120
  // strictly above it: 250 becomes (2 + 1) * 120 = 360, and exactly 240 also becomes 360.
  double maxTime = 60;
  for (const auto& [key, s] : sums) maxTime = std::max(maxTime, MeanTime(s));
  maxTime = (static_cast<int>(maxTime / 120) + 1) * 120.0;
  // The two panels share the height left after the top margin, the gap and 40 pixels for the level
  // labels: (800 - 50 - 70 - 40) / 2 = 320 each.
  const double panel = (kHeight - kTop - kPanelGap - 40) / 2.0;
  Panel(cr, sums, kTop, panel, "Mean game time (s) until the battle ended", maxTime, 4, MeanTime);
  Panel(cr, sums, kTop + panel + kPanelGap, panel, "Mean stars (0: lost)", 3.0, 3, MeanStars);
  for (size_t k = 0; k < std::size(kStrategies); ++k) {
    const double x = kWidth - kRight + 25, y = kTop + 30 + 28 * k;
    cairo_set_source_rgb(cr, kStrategies[k].r, kStrategies[k].g, kStrategies[k].b);
    cairo_rectangle(cr, x, y - 13, 16, 16);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(cr, x + 24, y, kStrategies[k].name, 15, false);
  }
  // The context is released before the PNG is written, and the surface is freed afterwards whether
  // or not the write succeeds.
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

// --- Campaigns --------------------------------------------------------------

struct Campaign {
  // Raw strategy text, printed in the tables and used as the grouping key of the stuck summary.
  std::string strategy;
  int seed = 0;
  std::vector<Run> battles;  // in the order played
  // The campaign's result line. It stays empty when none was read, and readers then show defaults
  // such as "unfinished" or "?".
  Run result;
};

// Keys by strategy rank and seed, so the returned list is ordered by rank, then seed, and lines of
// different campaigns may interleave in the input. Lines without kind= or strategy= are skipped. A
// later result line replaces an earlier one, and any other kind only creates the entry.
std::vector<Campaign> ReadCampaigns(std::istream& in) {
  std::map<std::pair<int, int>, Campaign> byKey;
  std::string line;
  while (std::getline(in, line)) {
    Run r = ParseLine(line);
    if (!r.count("kind") || !r.count("strategy")) continue;
    const int seed = static_cast<int>(Num(r, "seed"));
    Campaign& c = byKey[{StrategyRank(r.at("strategy")), seed}];
    c.strategy = r.at("strategy");
    c.seed = seed;
    if (r.at("kind") == "battle") c.battles.push_back(r);
    if (r.at("kind") == "result") c.result = r;
  }
  std::vector<Campaign> out;
  for (auto& [key, c] : byKey) out.push_back(c);
  return out;
}

// Returns the raw value, or none when the key is absent.
std::string Get(const Run& r, const char* key, const char* none = "?") {
  auto it = r.find(key);
  return it == r.end() ? none : it->second;
}

// How far a campaign got, in words.
std::string HowFar(const Campaign& c) {
  // Without a result line, the outcome reads "unfinished" and the levels won read "0".
  const std::string outcome = Get(c.result, "outcome", "unfinished");
  const std::string won = Get(c.result, "levels_won", "0");
  if (outcome == "complete") return "complete (levels 1 - " + won + " won)";
  // outcome=stuck stuck_at=4 levels_won=3 gives "stuck at level 4 (3 won)".
  if (outcome == "stuck") return "stuck at level " + Get(c.result, "stuck_at") + " (" + won + " won)";
  return outcome + " (" + won + " won)";
}

// Plays and best stars of level n: "2 (3★)", "3 (lost)", or "" when unplayed.
std::string LevelCell(const Campaign& c, int n) {
  // best stays -1 unless some play of level n was a victory, and that selects the "(lost)" form.
  int plays = 0, best = -1;
  for (const Run& b : c.battles) {
    if (static_cast<int>(Num(b, "level")) != n) continue;
    ++plays;
    if (Get(b, "outcome") == "victory") best = std::max(best, static_cast<int>(Num(b, "stars")));
  }
  if (plays == 0) return "";
  std::string cell = std::to_string(plays) + " ";
  if (best < 0) return cell + "(lost)";
  // A loss and then a 1-star victory give "2 (1★)". Level 0 shows "(done)" instead of stars.
  return cell + (n == 0 ? "(done)" : "(" + std::to_string(best) + "★)");
}

// Stars won in all before level n was first played.
std::string StarsArriving(const Campaign& c, int n) {
  int won = 0;
  for (const Run& b : c.battles) {
    if (static_cast<int>(Num(b, "level")) == n) return std::to_string(won);
    won += static_cast<int>(Num(b, "gained"));
  }
  return "";
}

// Appends to path, so balance.md must already hold the level report or the heading main writes.
// The attempts table has fixed columns for levels 0 to 10; the stars table has columns for levels
// 1 to 10.
void WriteCampaigns(const std::vector<Campaign>& campaigns, const std::string& path) {
  std::ofstream out(path, std::ios::app);
  out << "\n# Campaign: from a new profile to level 10\n\n"
      << "The campaign player (`--campaign`, headless) plays the whole game from a new profile "
         "through the real screens: the tutorial, each level in order, a shop visit after every "
         "battle (money rate first, then the kinds it sends most), at most three attempts per "
         "level with up to two replays of earlier levels for stars after each loss. Time is game "
         "time.\n\n"
      << "| strategy | seed | how far | battles | stars won | stars left | game time (min) "
         "| upgrades in the order bought |\n"
      << "|---|---:|---|---:|---:|---:|---:|---|\n";
  for (const Campaign& c : campaigns) {
    out << "| " << c.strategy << " | " << c.seed << " | " << HowFar(c) << " | "
        << Get(c.result, "battles") << " | " << Get(c.result, "stars") << " | "
        << Get(c.result, "stars_left") << " | " << Fixed(Num(c.result, "time") / 60.0, 1)
        << " | " << Get(c.result, "upgrades") << " |\n";
  }
  out << "\n## Attempts per level (best stars)\n\n| strategy | seed |";
  for (int n = 0; n <= 10; ++n) out << " " << n << " |";
  out << "\n|---|---:|";
  for (int n = 0; n <= 10; ++n) out << "---|";
  out << "\n";
  for (const Campaign& c : campaigns) {
    out << "| " << c.strategy << " | " << c.seed << " |";
    for (int n = 0; n <= 10; ++n) out << " " << LevelCell(c, n) << " |";
    out << "\n";
  }
  out << "\n## Stars won before each level was first played (spent in the shop as won)\n\n"
      << "| strategy | seed |";
  for (int n = 1; n <= 10; ++n) out << " " << n << " |";
  out << "\n|---|---:|";
  for (int n = 1; n <= 10; ++n) out << "---:|";
  out << "\n";
  for (const Campaign& c : campaigns) {
    out << "| " << c.strategy << " | " << c.seed << " |";
    for (int n = 1; n <= 10; ++n) out << " " << StarsArriving(c, n) << " |";
    out << "\n";
  }
  out << "\n## Where the campaign gets stuck\n\n";
  // Groups by strategy text, then prints strategies in table order. Campaigns of an unlisted
  // strategy are left out of this list and of completed, but they still count in campaigns.size()
  // on the closing line.
  std::map<std::string, std::vector<const Campaign*>> byStrategy;
  for (const Campaign& c : campaigns) byStrategy[c.strategy].push_back(&c);
  int completed = 0;
  for (const StrategyStyle& style : kStrategies) {
    auto it = byStrategy.find(style.name);
    if (it == byStrategy.end()) continue;
    int done = 0;
    // The keys are "level N" for stuck campaigns and the outcome text otherwise. The map sorts
    // them as text, so "level 10" comes before "level 2".
    std::map<std::string, std::vector<int>> stuck;
    for (const Campaign* c : it->second) {
      const std::string outcome = Get(c->result, "outcome", "unfinished");
      if (outcome == "complete") {
        ++done;
      } else if (outcome == "stuck") {
        stuck["level " + Get(c->result, "stuck_at")].push_back(c->seed);
      } else {
        stuck[outcome].push_back(c->seed);
      }
    }
    completed += done;
    out << "- " << style.name << ": completes the campaign on " << done << " of "
        << it->second.size() << " seeds";
    for (const auto& [where, seeds] : stuck) {
      // Only keys starting with "level" get the "stuck at " prefix. Seeds 2 and 5 stuck at level 4
      // print "; stuck at level 4 (seeds 2, 5)".
      out << "; " << (where.rfind("level", 0) == 0 ? "stuck at " : "") << where << " (seed";
      out << (seeds.size() > 1 ? "s" : "");
      for (size_t i = 0; i < seeds.size(); ++i) out << (i ? ", " : " ") << seeds[i];
      out << ")";
    }
    out << ".\n";
  }
  out << "\n" << (completed == 0 ? "No campaign reaches the end of level 10."
                                 : std::to_string(completed) + " of " +
                                       std::to_string(campaigns.size()) +
                                       " campaigns win level 10.")
      << "\n\n![stars over game time](campaign.png)\n";
}

// Draws each campaign's running star total against campaign time as a polyline, with a marker at
// every battle and a dash pattern chosen by seed, then writes a PNG. It returns false only if that
// write fails.
bool WriteCampaignPlot(const std::vector<Campaign>& campaigns, const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // The x axis covers at least 10 minutes, the longest result time and each last battle's
  // campaign_time. It is rounded up to the next multiple of 30 strictly above: 47 min becomes 60,
  // and exactly 60 becomes 90.
  double maxMinutes = 10;
  for (const Campaign& c : campaigns) maxMinutes = std::max(maxMinutes, Num(c.result, "time") / 60.0);
  for (const Campaign& c : campaigns) {
    if (!c.battles.empty())
      maxMinutes = std::max(maxMinutes, Num(c.battles.back(), "campaign_time") / 60.0);
  }
  maxMinutes = (static_cast<int>(maxMinutes / 30) + 1) * 30.0;
  // The stars axis is fixed at 30. Y does not clamp, so larger totals are drawn above the plot
  // area.
  const double maxStars = 30;
  const double left = kLeft, top = kTop, width = kWidth - kLeft - kRight,
               height = kHeight - kTop - 70;
  // Map minutes and stars to pixels, with 0 stars at the bottom edge of the plot.
  auto X = [&](double minutes) { return left + width * minutes / maxMinutes; };
  auto Y = [&](double stars) { return top + height - height * stars / maxStars; };
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  Text(cr, left, top - 15, "Campaign: stars won (all levels) over game time", 18, false);
  cairo_set_line_width(cr, 1);
  for (int t = 0; t <= 6; ++t) {
    const double stars = maxStars * t / 6;
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_move_to(cr, left, Y(stars));
    cairo_line_to(cr, left + width, Y(stars));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    Text(cr, left - 40, Y(stars) + 5, Fixed(stars, 0), 13, false);
  }
  const int xTicks = 6;
  for (int t = 0; t <= xTicks; ++t) {
    const double m = maxMinutes * t / xTicks;
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    Text(cr, X(m), top + height + 20, Fixed(m, 0) + " min", 13, true);
  }
  const double dashes[3][2] = {{1, 0}, {10, 5}, {3, 4}};
  for (const Campaign& c : campaigns) {
    // Rank is capped at the last table entry, so an unknown strategy is drawn in that entry's
    // colour.
    const StrategyStyle& style = kStrategies[std::min<size_t>(
        static_cast<size_t>(StrategyRank(c.strategy)), std::size(kStrategies) - 1)];
    cairo_set_source_rgb(cr, style.r, style.g, style.b);
    cairo_set_line_width(cr, 2.5);
    // Seed modulo 3 picks solid, long or short dashes, so seeds three apart share a pattern.
    const double* dash = dashes[static_cast<size_t>(c.seed) % 3];
    // The solid pattern's gap is 0, so passing a count of 0 turns dashing off.
    cairo_set_dash(cr, dash, dash[1] > 0 ? 2 : 0, 0);
    double stars = 0;
    // Each line starts at the origin and steps to the running total at each battle's
    // campaign_time; a battle missing campaign_time lands at 0 minutes.
    cairo_move_to(cr, X(0), Y(0));
    for (const Run& b : c.battles) {
      stars += Num(b, "gained");
      cairo_line_to(cr, X(Num(b, "campaign_time") / 60.0), Y(stars));
    }
    cairo_stroke(cr);
    // Dashes are cleared so the marker outlines below are solid.
    cairo_set_dash(cr, nullptr, 0, 0);
    stars = 0;
    for (const Run& b : c.battles) {
      stars += Num(b, "gained");
      const bool won = Get(b, "outcome") == "victory";
      // A win is a filled dot of radius 3.5. A loss is a ring of radius 5, stroked at the 2.5
      // width set above. 6.2832 is about a full turn in radians.
      cairo_arc(cr, X(Num(b, "campaign_time") / 60.0), Y(stars), won ? 3.5 : 5, 0, 6.2832);
      // Filling or stroking after each arc clears the path, so the markers are not joined to one
      // another.
      won ? cairo_fill(cr) : cairo_stroke(cr);
    }
  }
  for (size_t k = 0; k < std::size(kStrategies); ++k) {
    const double x = kWidth - kRight + 25, y = kTop + 30 + 28 * k;
    cairo_set_source_rgb(cr, kStrategies[k].r, kStrategies[k].g, kStrategies[k].b);
    cairo_rectangle(cr, x, y - 13, 16, 16);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(cr, x + 24, y, kStrategies[k].name, 15, false);
  }
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  // The marker key sits 20 pixels below the last legend swatch.
  const double ly = kTop + 30 + 28 * std::size(kStrategies) + 20;
  Text(cr, kWidth - kRight + 25, ly, "dots: battles won", 12, false);
  Text(cr, kWidth - kRight + 25, ly + 18, "rings: battles lost", 12, false);
  Text(cr, kWidth - kRight + 25, ly + 36, "dash: seed", 12, false);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

// The per-level tables and plot from the autoplayer's RESULTS file.
bool WriteLevels(const char* results, const std::string& dir);

}  // namespace

// Exits with 2 on a wrong argument count and 1 on any read failure, empty input or failed PNG
// write. The level report runs first because it creates balance.md, which the campaign section
// then appends to.
int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: balance_report RESULTS OUTDIR [CAMPAIGNS]\n");
    return 2;
  }
  const std::string dir = argv[2];
  // "-": no level results, the campaigns alone.
  const bool levels = std::string(argv[1]) != "-";
  if (levels && !WriteLevels(argv[1], dir)) return 1;
  if (argc == 4) {
    std::ifstream campaignLines(argv[3]);
    const std::vector<Campaign> campaigns = ReadCampaigns(campaignLines);
    // An unreadable CAMPAIGNS file yields no lines, so it is reported as holding no campaigns.
    if (campaigns.empty()) {
      std::fprintf(stderr, "balance_report: no campaigns in %s\n", argv[3]);
      return 1;
    }
    // Without level results, balance.md is truncated to the heading alone before the campaign
    // section is appended.
    if (!levels) std::ofstream(dir + "/balance.md") << "# Vexmire! balance report\n";
    WriteCampaigns(campaigns, dir + "/balance.md");
    if (!WriteCampaignPlot(campaigns, dir + "/campaign.png")) {
      std::fprintf(stderr, "balance_report: cannot write %s/campaign.png\n", dir.c_str());
      return 1;
    }
    std::printf("%zu campaigns: %s/balance.md, campaign.png\n", campaigns.size(), dir.c_str());
  }
  return 0;
}

namespace {

// Keeps only lines with level, strategy and outcome, which the sort and Summarise read through
// at().
bool WriteLevels(const char* results, const std::string& dir) {
  std::ifstream in(results);
  if (!in) {
    std::fprintf(stderr, "balance_report: cannot read %s\n", results);
    return false;
  }
  std::vector<Run> runs;
  std::string line;
  while (std::getline(in, line)) {
    Run r = ParseLine(line);
    if (r.count("level") && r.count("strategy") && r.count("outcome")) runs.push_back(r);
  }
  if (runs.empty()) {
    std::fprintf(stderr, "balance_report: no results in %s\n", results);
    return false;
  }
  // Sorts by level, strategy rank, then seed. stable_sort keeps file order among runs with equal
  // keys, such as repeats of one seed.
  std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
    auto rank = [](const Run& r) {
      return std::make_tuple(Num(r, "level"), StrategyRank(r.at("strategy")), Num(r, "seed"));
    };
    return rank(a) < rank(b);
  });
  const auto sums = Summarise(runs);
  // The CSV and markdown writes are not checked; only a failed PNG write makes this return false.
  WriteCsv(runs, dir + "/balance.csv");
  WriteMarkdown(runs, sums, dir + "/balance.md");
  if (!WritePlot(sums, dir + "/balance.png")) {
    std::fprintf(stderr, "balance_report: cannot write %s/balance.png\n", dir.c_str());
    return false;
  }
  std::printf("%zu runs: %s/balance.md, balance.csv, balance.png\n", runs.size(), dir.c_str());
  return true;
}

}  // namespace
