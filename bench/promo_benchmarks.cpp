// How fast the program's parts run on the headless host, unpaced, as the program itself would.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/emulated/emulated_pc.h"
#include "platform/headless/headless_host.h"
#include "promo/data/ball_image.h"
#include "promo/run_promo.h"
#include "promo/scroll_band.h"
#include "promo/sprite_mover.h"
#include "promo/sprite_paths.h"

namespace {

// One period of the whole screen: the message repeats every 4,095 ColumnSteps and the balls every
// 629, and the two have no common factor.
constexpr std::uint64_t kWholePeriod = 4095ULL * 629ULL;

// A host that never ends the run, for timing the program's parts without a whole run around them.
class IdleHost final : public platform::Host {
 public:
  [[noreturn]] void Exit(int, const char*) override { __builtin_trap(); }
};

IdleHost idle_host;

void StartIdle() {
  platform::PowerOn(idle_host);
  platform::SetVideoMode(platform::VideoMode::kGraphics320x200);
  promo::message_cursor = {0, 1};
  promo::path_phase = 0;
  promo::sprite_image = promo::kBallImage.data();
  for (std::uint8_t& placed : promo::sprite_slots.placed) placed = 0;
}

void BM_ColumnStep(benchmark::State& state) {
  StartIdle();
  std::int16_t column = 0;
  for (auto _ : state) {
    promo::ColumnStep(column);
    if (++column == promo::kColumnsPerCharacter) {
      column = 0;
      promo::AdvanceMessage();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ColumnStep);

void BM_ShiftScrollBand(benchmark::State& state) {
  StartIdle();
  for (auto _ : state) promo::ShiftScrollBand();
}
BENCHMARK(BM_ShiftScrollBand);

void BM_UpdateSprites(benchmark::State& state) {
  StartIdle();
  for (auto _ : state) promo::UpdateSprites();
}
BENCHMARK(BM_UpdateSprites);

// A ball moved by each of the steps the path takes in turn, as the balls meet them.
void BM_MoveSprite(benchmark::State& state) {
  StartIdle();
  const std::uint8_t* ball = promo::kBallImage.data();
  std::int16_t x = 100;
  const std::int16_t y = 100;
  std::int16_t step = 0;
  for (auto _ : state) {
    const std::int16_t new_x = static_cast<std::int16_t>(100 + (step % 7));
    promo::MoveSprite(x, y, ball, new_x, y, ball);
    x = new_x;
    ++step;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MoveSprite);

void BM_WholePeriodHeadless(benchmark::State& state) {
  constexpr std::uint64_t kKeyTest = promo::FirstKeyTestAfter(kWholePeriod);
  for (auto _ : state) {
    const platform::HeadlessRun run = platform::RunHeadless(promo::RunPromo, [](std::uint64_t test) {
      if (test == kKeyTest) platform::Pc().keystrokes.Push(platform::kSpaceBar);
    });
    benchmark::DoNotOptimize(run.key_tests);
  }
  state.counters["column_steps_per_s"] =
      benchmark::Counter(static_cast<double>(kWholePeriod * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholePeriodHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
