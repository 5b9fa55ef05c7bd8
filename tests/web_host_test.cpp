// The web host's pace and keys, with the real program on it and the page simulated frame by frame:
// a display of any refresh rate, late frames, Pause, and the end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "platform/emulated/emulated_pc.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_host.h"
#include "promo/run_promo.h"
#include "promo/sprite_paths.h"
#include "tests/promo_run.h"

namespace promo_test {
namespace {

// What the simulated page saw at one frame: the steps the host had run when it asked for the frame,
// and how many pictures it had been shown by then.
struct FrameSeen {
  double clock_ms;
  std::int64_t steps_run;
  int pictures;
};

// The page: frames come at the given times; keys arrive at the frames they are given for.
struct SimulatedPage {
  std::vector<double> frame_times_ms;
  std::map<std::size_t, std::vector<int>> keys_at_frame;

  std::vector<FrameSeen> frames;  // The clock of each frame as the host asked for the next.
  std::deque<int> pending_keys;
  int pictures = 0;
  std::optional<int> exit_code;
  std::optional<std::uint64_t> held_after;
  bool phase_in_step = true;  // The host's count of steps agrees with the program's path phase.
};

SimulatedPage* page = nullptr;

struct PageStopped {};  // Thrown by WaitForever, to leave the program.

}  // namespace
}  // namespace promo_test

// The page bridge, as the simulated page answers it.
namespace platform::page {

using promo_test::page;

void Attach(const EmulatedPc&) {}

double NextFrame(std::uint64_t steps_run) {
  const auto steps = static_cast<std::int64_t>(steps_run);
  if (promo::path_phase != steps % (promo::kLastPathIndex + 1) && steps > 0) page->phase_in_step = false;
  const std::size_t frame = page->frames.size();
  if (!page->frames.empty()) page->frames.back().steps_run = steps;
  if (frame == page->frame_times_ms.size()) {
    // Out of frames: the page closes as a key would end it.
    page->pending_keys.push_back(platform::kSpaceBar);
    page->frames.push_back({page->frame_times_ms.back() + 1, 0, page->pictures});
    return page->frames.back().clock_ms;
  }
  for (int key : page->keys_at_frame[frame]) page->pending_keys.push_back(key);
  page->frames.push_back({page->frame_times_ms[frame], 0, page->pictures});
  return page->frame_times_ms[frame];
}

int TakeKeyEvent() {
  if (page->pending_keys.empty()) return kNoKeyEvent;
  const int key = page->pending_keys.front();
  page->pending_keys.pop_front();
  return key;
}

void ShowPicture(const CanvasImage&) { ++page->pictures; }
void ShowMode(VideoMode) {}
void Ended(int exit_code, const char*) { page->exit_code = exit_code; }
void Held(std::uint64_t steps) { page->held_after = steps; }
void WaitForever() { throw promo_test::PageStopped{}; }

}  // namespace platform::page

namespace promo_test {
namespace {

constexpr double kStepMs = 1000.0 / 70;

std::vector<double> Frames(double hz, double seconds, double start_ms = 1000) {
  std::vector<double> times;
  for (int i = 0; i <= std::lround(hz * seconds); ++i) times.push_back(start_ms + i * 1000.0 / hz);
  return times;
}

// Runs the program on the web host to the end, on `simulated`.
void RunOnPage(SimulatedPage& simulated, std::optional<std::uint64_t> hold_after_steps = {}) {
  page = &simulated;
  platform::WebHost host(hold_after_steps);
  platform::PowerOn(host);
  try {
    host.Start();
    promo::RunPromo();
  } catch (const PageStopped&) {
  }
  page = nullptr;
}

// Steps owed by a frame at `clock_ms` when the first fell due at `start_ms`: each falls due half a
// step time after the frame of a 70 Hz display would show it.
std::int64_t Due(double clock_ms, double start_ms) {
  return static_cast<std::int64_t>(std::floor((clock_ms - start_ms) / kStepMs + 0.5)) + 1;
}

struct RefreshCase {
  const char* name;
  double hz;
};

class WebHostPaceTest : public ::testing::TestWithParam<RefreshCase> {};

TEST_P(WebHostPaceTest, RunsSeventyStepsASecondWhateverTheRefreshRate) {
  SimulatedPage simulated;
  simulated.frame_times_ms = Frames(GetParam().hz, 10);
  RunOnPage(simulated);

  ASSERT_EQ(simulated.exit_code, 0);
  EXPECT_TRUE(simulated.phase_in_step);
  const double start = simulated.frame_times_ms.front();
  int pictures_before = 0;
  for (std::size_t i = 0; i + 1 < simulated.frames.size(); ++i) {
    const FrameSeen& frame = simulated.frames[i];
    // Every frame runs exactly the steps due by its time, and shows one picture if it ran any.
    ASSERT_EQ(frame.steps_run, Due(frame.clock_ms, start)) << "frame " << i;
    const std::int64_t steps_before = i == 0 ? 0 : simulated.frames[i - 1].steps_run;
    const int pictures = simulated.frames[i + 1].pictures - pictures_before;
    pictures_before = simulated.frames[i + 1].pictures;
    EXPECT_EQ(pictures, frame.steps_run > steps_before ? 1 : 0) << "frame " << i;
  }
  EXPECT_EQ(simulated.frames[simulated.frames.size() - 2].steps_run, 701);  // One, then 70 a second.
}

INSTANTIATE_TEST_SUITE_P(Displays, WebHostPaceTest,
                         ::testing::Values(RefreshCase{"Hz30", 30}, RefreshCase{"Hz60", 60},
                                           RefreshCase{"Hz70", 70}, RefreshCase{"Hz120", 120},
                                           RefreshCase{"Hz144", 144}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(WebHostTest, ADisplayAtTheModesOwnRateGetsOneStepAFrameDespiteJitter) {
  SimulatedPage simulated;
  simulated.frame_times_ms = Frames(70, 5);
  for (std::size_t i = 1; i < simulated.frame_times_ms.size(); ++i) {
    simulated.frame_times_ms[i] += i % 2 == 0 ? 3 : -3;
  }
  RunOnPage(simulated);
  for (std::size_t i = 0; i + 1 < simulated.frames.size(); ++i) {
    ASSERT_EQ(simulated.frames[i].steps_run, static_cast<std::int64_t>(i) + 1) << "frame " << i;
  }
}

TEST(WebHostTest, ALateFrameRunsEveryStepItOwesAndShowsOnlyTheLast) {
  SimulatedPage simulated;
  simulated.frame_times_ms = {1000, 1000 + 1000.0 / 60, 1500, 1500 + 1000.0 / 60};
  RunOnPage(simulated);
  ASSERT_GE(simulated.frames.size(), 4u);
  EXPECT_EQ(simulated.frames[1].steps_run, 2);
  EXPECT_EQ(simulated.frames[2].steps_run, 36);  // 500 ms late: 34 steps in one frame.
  EXPECT_EQ(simulated.frames[3].pictures - simulated.frames[2].pictures, 1);
  EXPECT_TRUE(simulated.phase_in_step);
}

TEST(WebHostTest, PauseFreezesUntilTheNextKeyWhichItSwallowsAndTheClockOwesNothing) {
  SimulatedPage simulated;
  simulated.frame_times_ms = Frames(60, 4);
  simulated.keys_at_frame[60] = {platform::page::kPauseKey};       // 1 s in.
  simulated.keys_at_frame[180] = {0x2D78};                         // 'x', 3 s in: ends the pause.
  simulated.keys_at_frame[210] = {0x1579};                         // 'y', half a second later.
  RunOnPage(simulated);

  ASSERT_EQ(simulated.exit_code, 0);
  const std::int64_t paused = simulated.frames[60].steps_run;
  EXPECT_EQ(simulated.frames[179].steps_run, paused) << "frozen for two seconds";
  // Half a second after the pause: some 35 steps more, not the 175 of the frozen time too.
  EXPECT_NEAR(static_cast<double>(simulated.frames[209].steps_run - paused), 35, 2);
  // The key that ended the pause is gone; the one that ended the program is still queued.
  EXPECT_EQ(platform::Pc().keystrokes.Size(), 1);
  EXPECT_EQ(platform::Pc().keystrokes.Peek(), 0x1579);
  EXPECT_EQ(simulated.frames.size(), 211u) << "ends at the frame the key came in";
}

TEST(WebHostTest, AKeyPressedWhileThePageLoadedEndsItBeforeAnythingIsDrawn) {
  SimulatedPage simulated;
  simulated.frame_times_ms = Frames(60, 1);
  simulated.keys_at_frame[0] = {0x1E61};  // 'a'
  RunOnPage(simulated);
  EXPECT_EQ(simulated.exit_code, 0);
  EXPECT_EQ(simulated.pictures, 0);
  EXPECT_EQ(simulated.frames.size(), 1u);
  EXPECT_EQ(platform::Pc().keystrokes.Peek(), 0x1E61);
}

TEST(WebHostTest, HoldsTheFrameOfExactlyTheStepsAsked) {
  for (const std::uint64_t steps : {0u, 9u, 10u, 700u}) {
    SimulatedPage simulated;
    simulated.frame_times_ms = {1000};
    RunOnPage(simulated, steps);
    const platform::Frame expected = *RunPromoFor(steps).last_graphics_frame;
    EXPECT_EQ(simulated.held_after, steps);
    EXPECT_EQ(simulated.frames.size(), 0u) << "unpaced";
    EXPECT_TRUE(std::equal(expected.screen.begin(), expected.screen.end(),
                           platform::Pc().screen_segment.begin()))
        << steps;
  }
}

}  // namespace
}  // namespace promo_test
