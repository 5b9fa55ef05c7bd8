// A blank emulated screen for the tests that draw on it directly, with helpers to look at pixels.
#ifndef PROMO_TESTS_SCREEN_FIXTURE_H_
#define PROMO_TESTS_SCREEN_FIXTURE_H_

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/emulated/emulated_pc.h"

namespace promo_test {

// A host for tests that call the program's operations one by one; it is never asked to end a run.
class InertHost final : public platform::Host {
 public:
  [[noreturn]] void Exit(int, const char*) override { std::abort(); }
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::PowerOn(host_); }

  static std::uint8_t& Pixel(int x, int y) {
    return platform::Pc().screen_segment[static_cast<std::uint16_t>(320 * y + x)];
  }
  static std::uint8_t& At(std::uint16_t offset) { return platform::Pc().screen_segment[offset]; }
  static void FillSegment(std::uint8_t colour) { platform::Pc().screen_segment.fill(colour); }

 private:
  InertHost host_;
};

}  // namespace promo_test

#endif  // PROMO_TESTS_SCREEN_FIXTURE_H_
