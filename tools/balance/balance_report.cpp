// balance_report RESULTS OUTDIR
//
// Reads the autoplayer's result lines ("seed=N level=L strategy=S
// outcome=... stars=... time=... wave=R/W granny_losses=... ..."; any line
// without level= is skipped) and writes to OUTDIR:
//   balance.csv  one row per run
//   balance.md   a summary per level and strategy, the levels no strategy
//                wins, then every run
//   balance.png  mean game time and mean stars per level and strategy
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
  const char* name;
  double r, g, b;
};
const StrategyStyle kStrategies[] = {
    {"cheapest", 0.35, 0.60, 0.85}, {"balanced", 0.40, 0.72, 0.40}, {"aggressive", 0.88, 0.45, 0.30}};

// CSV columns: heading and the result key it comes from.
struct Column {
  const char* heading;
  const char* key;
};
const Column kColumns[] = {
    {"level", "level"},           {"strategy", "strategy"},         {"seed", "seed"},
    {"outcome", "outcome"},       {"stars", "stars"},               {"game_time_s", "time"},
    {"wave_reached", "wave"},     {"granny_losses", "granny_losses"}, {"kid_losses", "kid_losses"},
    {"money_earned", "earned"},   {"money_spent", "spent"},         {"towers_built", "towers"},
    {"grannies_sent", "sent"},    {"level_ups", "level_ups"},       {"granny_base_hp", "granny_hp"},
    {"kid_base_hp", "kid_hp"},
};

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

double Num(const Run& r, const char* key) {
  auto it = r.find(key);
  return it == r.end() ? 0.0 : std::atof(it->second.c_str());
}

struct Summary {
  int runs = 0, wins = 0;
  double stars = 0, time = 0, grannyLosses = 0, kidLosses = 0, earned = 0, spent = 0, towers = 0;
  int bestWave = 0;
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
    const std::string wave = r.count("wave") ? r.at("wave") : "0/0";
    s.bestWave = std::max(s.bestWave, std::atoi(wave.c_str()));
    s.waves = wave.substr(wave.find('/') + 1);
  }
  return out;
}

void WriteCsv(const std::vector<Run>& runs, const std::string& path) {
  std::ofstream out(path);
  for (size_t i = 0; i < std::size(kColumns); ++i) out << (i ? "," : "") << kColumns[i].heading;
  out << "\n";
  for (const Run& r : runs) {
    for (size_t i = 0; i < std::size(kColumns); ++i) {
      auto it = r.find(kColumns[i].key);
      std::string v = it == r.end() ? "" : it->second;
      if (std::string(kColumns[i].key) == "wave") v = v.substr(0, v.find('/'));
      out << (i ? "," : "") << v;
    }
    out << "\n";
  }
}

std::string Fixed(double v, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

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
    winsByLevel[key.first] += s.wins;
    const char* name = key.second < static_cast<int>(std::size(kStrategies))
                           ? kStrategies[key.second].name
                           : "?";
    out << "| " << key.first << " | " << name << " | " << s.wins << "/" << s.runs << " | "
        << Fixed(s.stars / n, 1) << " | " << Fixed(s.time / n, 0) << " | " << s.bestWave << "/"
        << s.waves << " | " << Fixed(s.grannyLosses / n, 0) << " | " << Fixed(s.kidLosses / n, 0)
        << " | " << Fixed(s.earned / n, 0) << " | " << Fixed(s.spent / n, 0) << " | "
        << Fixed(s.towers / n, 1) << " |\n";
  }
  std::string unwon;
  for (const auto& [level, wins] : winsByLevel) {
    if (wins == 0) unwon += (unwon.empty() ? "" : ", ") + std::to_string(level);
  }
  out << "\nLevels no strategy wins: " << (unwon.empty() ? "none" : unwon) << ".\n\n"
      << "## Every run\n\n| ";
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
constexpr double kLeft = 70, kRight = 170, kTop = 50, kPanelGap = 70;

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
  const double width = kWidth - kLeft - kRight;
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  Text(cr, kLeft, top - 12, title, 18, false);
  cairo_set_line_width(cr, 1);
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
  const int levels = 11;
  const double group = width / levels;
  const double bar = group * 0.8 / std::size(kStrategies);
  for (int level = 0; level < levels; ++level) {
    const double gx = kLeft + group * level + group * 0.1;
    for (size_t k = 0; k < std::size(kStrategies); ++k) {
      auto it = sums.find({level, static_cast<int>(k)});
      if (it == sums.end()) continue;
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

double MeanTime(const Summary& s) { return s.time / s.runs; }
double MeanStars(const Summary& s) { return s.stars / s.runs; }

bool WritePlot(const Summaries& sums, const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  double maxTime = 60;
  for (const auto& [key, s] : sums) maxTime = std::max(maxTime, MeanTime(s));
  maxTime = (static_cast<int>(maxTime / 120) + 1) * 120.0;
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
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: balance_report RESULTS OUTDIR\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "balance_report: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<Run> runs;
  std::string line;
  while (std::getline(in, line)) {
    Run r = ParseLine(line);
    if (r.count("level") && r.count("strategy") && r.count("outcome")) runs.push_back(r);
  }
  if (runs.empty()) {
    std::fprintf(stderr, "balance_report: no results in %s\n", argv[1]);
    return 1;
  }
  std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
    auto rank = [](const Run& r) {
      return std::make_tuple(Num(r, "level"), StrategyRank(r.at("strategy")), Num(r, "seed"));
    };
    return rank(a) < rank(b);
  });
  const std::string dir = argv[2];
  const auto sums = Summarise(runs);
  WriteCsv(runs, dir + "/balance.csv");
  WriteMarkdown(runs, sums, dir + "/balance.md");
  if (!WritePlot(sums, dir + "/balance.png")) {
    std::fprintf(stderr, "balance_report: cannot write %s/balance.png\n", dir.c_str());
    return 1;
  }
  std::printf("%zu runs: %s/balance.md, balance.csv, balance.png\n", runs.size(), dir.c_str());
  return 0;
}
