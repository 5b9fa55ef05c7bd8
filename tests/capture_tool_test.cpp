// promo-capture as its users meet it: a process with arguments, files and an exit code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/promo_run.h"

extern char** environ;

namespace promo_test {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exit_code;
  std::string out, err;
};

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class CaptureToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("promo-capture-test-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, ignored);
    fs::remove_all(dir_, ignored);
  }

  Outcome Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), PROMO_CAPTURE_PATH);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
    fs::remove(out);
    fs::remove(err);
    return outcome;
  }

  std::vector<std::string> FilesInDir() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string Path(const char* name) const { return dir_ / name; }

  fs::path dir_;
};

TEST_F(CaptureToolTest, HelpPrintsTheUsage) {
  const Outcome outcome = Run({"--help"});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_NE(outcome.out.find("usage: promo-capture --steps N"), std::string::npos);
  EXPECT_EQ(outcome.err, "");
}

TEST_F(CaptureToolTest, ABadCommandLineGetsOneLineAndTheUsageAndCode2) {
  const std::vector<std::string> kBad[] = {
      {},
      {"--png", "a.png"},
      {"--steps", "10"},
      {"--steps"},
      {"--steps", "-1", "--raw", "a.raw"},
      {"--steps", "ten", "--raw", "a.raw"},
      {"--steps", "1e3", "--raw", "a.raw"},
      {"--steps", "99999999999999999999999", "--raw", "a.raw"},
      {"--steps", "", "--raw", "a.raw"},
      {"--steps", "5", "--steps", "6", "--raw", "a.raw"},
      {"--steps", "5", "--raw", "a.raw", "--raw", "b.raw"},
      {"--steps", "5", "--png", "same", "--raw", "same"},
      {"--steps", "5", "--gif", "a.gif"},
      {"--steps", "5", "--raw", "a.raw", "extra"},
      {"--steps=5", "--png="},
  };
  for (const auto& arguments : kBad) {
    const Outcome outcome = Run(arguments);
    std::string shown;
    for (const auto& argument : arguments) shown += argument + " ";
    EXPECT_EQ(outcome.exit_code, 2) << shown;
    ASSERT_TRUE(outcome.err.starts_with("promo-capture: ")) << shown << outcome.err;
    const std::string first_line = outcome.err.substr(0, outcome.err.find('\n'));
    EXPECT_EQ(outcome.err.substr(first_line.size() + 1).find("usage: promo-capture"), 0u) << shown;
    EXPECT_EQ(outcome.out, "") << shown;
  }
  EXPECT_TRUE(FilesInDir().empty());
}

TEST_F(CaptureToolTest, RawHoldsTheScreenThenTheDacAfterExactlyNSteps) {
  const Outcome outcome = Run({"--steps=1000", "--raw", Path("frame.raw")});
  ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
  const std::string bytes = Slurp(Path("frame.raw"));
  ASSERT_EQ(bytes.size(), 64768u);
  const platform::HeadlessRun run = RunPromoFor(1000);
  const platform::Frame& frame = *run.last_graphics_frame;
  EXPECT_TRUE(std::equal(frame.screen.begin(), frame.screen.end(), bytes.begin(),
                         [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
  EXPECT_TRUE(std::equal(frame.palette.begin(), frame.palette.end(), bytes.begin() + 64000,
                         [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"frame.raw"});
}

TEST_F(CaptureToolTest, PngIsThePalettedFrameWithItsLevelsScaledAndItsPixelShape) {
  ASSERT_EQ(Run({"--steps", "500", "--png", Path("frame.png"), "--raw", Path("frame.raw")}).exit_code, 0);
  const std::string raw = Slurp(Path("frame.raw"));

  std::FILE* file = std::fopen(Path("frame.png").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  EXPECT_EQ(png_get_image_width(png, info), 320u);
  EXPECT_EQ(png_get_image_height(png, info), 200u);
  EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(png_get_bit_depth(png, info), 8);
  png_colorp palette = nullptr;
  int entries = 0;
  png_get_PLTE(png, info, &palette, &entries);
  ASSERT_EQ(entries, 256);
  for (int i = 0; i < 256; ++i) {
    const auto level = static_cast<std::uint8_t>(raw[64000 + 3 * i]);
    EXPECT_EQ(palette[i].red, (level * 255 + 31) / 63) << i;
  }
  EXPECT_EQ(palette[193].red, 255);
  EXPECT_EQ(palette[192].red, 0);
  png_uint_32 across = 0, down = 0;
  int unit = -1;
  ASSERT_TRUE(png_get_pHYs(png, info, &across, &down, &unit));
  EXPECT_EQ(across * 5, down * 6);  // Pixels 5 wide to 6 high.
  png_bytepp rows = png_get_rows(png, info);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      ASSERT_EQ(rows[y][x], static_cast<std::uint8_t>(raw[320 * y + x])) << x << "," << y;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
}

TEST_F(CaptureToolTest, StepsZeroGivesABlankScreenWithTheRamp) {
  ASSERT_EQ(Run({"--steps", "0", "--raw", Path("zero.raw")}).exit_code, 0);
  const std::string bytes = Slurp(Path("zero.raw"));
  ASSERT_EQ(bytes.size(), 64768u);
  EXPECT_GE(bytes.find_first_not_of('\0'), 64000u);
  EXPECT_EQ(bytes[64000 + 3 * 193], 63);
}

TEST_F(CaptureToolTest, AnUnwritableFileIsOneLineAndCode1AndLeavesNothingBehind) {
  fs::create_directory(dir_ / "locked");
  fs::create_directory(dir_ / "a-directory");
  const std::string kUnwritable[] = {Path("missing/frame.raw"), Path("a-directory")};
  for (const std::string& target : kUnwritable) {
    const Outcome outcome = Run({"--steps", "3", "--raw", target});
    EXPECT_EQ(outcome.exit_code, 1) << target;
    EXPECT_TRUE(outcome.err.starts_with("promo-capture: cannot write " + target)) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
  }
  if (geteuid() != 0) {  // Root writes anywhere.
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(Run({"--steps", "3", "--png", Path("locked/frame.png")}).exit_code, 1);
    fs::permissions(dir_ / "locked", fs::perms::owner_all);
  }
  EXPECT_TRUE(fs::is_empty(dir_ / "locked"));
  EXPECT_TRUE(fs::is_empty(dir_ / "a-directory"));
  EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"a-directory", "locked"}));
}

TEST_F(CaptureToolTest, AnExistingFileIsReplacedWhole) {
  std::ofstream(Path("frame.raw")) << std::string(100000, 'x');
  ASSERT_EQ(Run({"--steps", "3", "--raw", Path("frame.raw")}).exit_code, 0);
  EXPECT_EQ(fs::file_size(Path("frame.raw")), 64768u);
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"frame.raw"});
}

}  // namespace
}  // namespace promo_test
