// Built with a copy of the message texts in which one character has been changed: the program must
// refuse to start, before it touches the display.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/headless_host.h"
#include "promo/run_promo.h"

namespace promo_test {
namespace {

TEST(AlteredMessageTest, IsRefusedBeforeTheDisplayIsTouched) {
  const platform::HeadlessRun run = platform::RunHeadless(promo::RunPromo, {});
  EXPECT_NE(run.exit_code, 0);
  EXPECT_TRUE(run.modes_set.empty());
  EXPECT_EQ(run.key_tests, 0u);
  EXPECT_FALSE(run.last_graphics_frame);
  EXPECT_TRUE(std::all_of(platform::Pc().dac.begin(), platform::Pc().dac.end(),
                          [](std::uint8_t level) { return level == 0; }));
  ASSERT_FALSE(run.error_line.empty());
  EXPECT_EQ(run.error_line.find('\n'), std::string::npos);  // One line.
  EXPECT_NE(run.error_line.find("altered"), std::string::npos) << run.error_line;
}

}  // namespace
}  // namespace promo_test
