// The peer our sprite cost is held against: the same N blended 34x34 granny
// sprites as frame_bench's BM_Sprites (same picture, same cell, same spots),
// drawn by SFML 2.5 on the same GL, in the same frame bracket (clear, draw,
// glFinish, swap). Built only where SFML is installed (Debian's
// libsfml-dev). Compare BM_Sprites/N/1 with BM_SfmlSprites/N, CPU columns,
// run one after the other on the same display:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" \
//     sh -c 'build/bench/frame_bench --benchmark_filter=Sprites; build/bench/sprite_peer_bench'
#include <benchmark/benchmark.h>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"

#include "framework/AssetTable.h"

namespace {

// The granny shooter's walking frames: 1/8 x 1/10 of her sheet.
constexpr float kCellU = 0.125f;
constexpr float kCellV = 0.1f;
constexpr float kSpriteSize = 34.0f;

sf::RenderWindow* Window() {
  static std::unique_ptr<sf::RenderWindow> window;
  if (!window) {
    window = std::make_unique<sf::RenderWindow>(sf::VideoMode(1200, 600), "Vexmire! sprite peer",
                                                sf::Style::Titlebar | sf::Style::Close);
    window->setVerticalSyncEnabled(false);
    window->setFramerateLimit(0);
  }
  return window.get();
}

void BM_SfmlSprites(benchmark::State& state) {
  EnterBuildRoot();
  sf::RenderWindow* window = Window();
  sf::Texture sheet;
  const std::string file = std::string("Resources/Graphics/") + AssetTable::SheetFile(216);
  if (!sheet.loadFromFile(file)) return state.SkipWithError("no granny sheet (build first)");
  sheet.setSmooth(false);
  const sf::Vector2u size = sheet.getSize();
  const sf::IntRect cell(0, 0, static_cast<int>(size.x * kCellU), static_cast<int>(size.y * kCellV));

  const int count = static_cast<int>(state.range(0));
  std::vector<sf::Sprite> sprites;
  for (int i = 0; i < count; ++i) {
    // frame_bench's spots, centred world coordinates turned to window pixels.
    const float x = -583.0f + static_cast<float>((i * 37) % 1166);
    const float y = -283.0f + static_cast<float>((i * 37 / 1166 * 23) % 566);
    sf::Sprite sprite(sheet, cell);
    sprite.setOrigin(cell.width / 2.0f, cell.height / 2.0f);
    sprite.setScale(kSpriteSize / cell.width, kSpriteSize / cell.height);
    sprite.setPosition(600.0f + x, 300.0f - y);
    sprites.push_back(sprite);
  }
  for (auto _ : state) {
    window->clear(sf::Color::Black);
    for (const sf::Sprite& sprite : sprites) window->draw(sprite, sf::BlendAlpha);
    glFinish();
    window->display();
  }
  state.counters["sprites"] = count;
}
BENCHMARK(BM_SfmlSprites)
    ->Arg(0)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->MinTime(0.5);

}  // namespace
