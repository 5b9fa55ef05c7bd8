// Running the whole program headless for an exact number of ColumnSteps.
#ifndef PROMO_TESTS_PROMO_RUN_H_
#define PROMO_TESTS_PROMO_RUN_H_

#include <cstdint>
#include <functional>

#include "platform/headless/headless_host.h"
#include "promo/run_promo.h"

namespace promo_test {

// Runs the program with a keystroke queued just after `steps` ColumnSteps. `watch`, if given, is
// called at the keyboard test that opens each ColumnStep, with the number of ColumnSteps run so far.
inline platform::HeadlessRun RunPromoFor(std::uint64_t steps,
                                         const std::function<void(std::uint64_t)>& watch = {}) {
  const std::uint64_t key_test = promo::FirstKeyTestAfter(steps);
  return platform::RunHeadless(promo::RunPromo, [&](std::uint64_t test) {
    // Of every ten tests, nine open the nine ColumnSteps of a character; the tenth follows the
    // AdvanceMessage that ends it.
    if (watch && test % 10 != 9) watch(test / 10 * 9 + test % 10);
    if (test == key_test) platform::Pc().keystrokes.Push(platform::kSpaceBar);
  });
}

}  // namespace promo_test

#endif  // PROMO_TESTS_PROMO_RUN_H_
