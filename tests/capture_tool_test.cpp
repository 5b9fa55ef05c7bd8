// promo-capture as its users meet it: a process with arguments, files and an exit code.
#include <fcntl.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/promo_run.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the tool
// inherits the test's environment.
extern char** environ;

namespace promo_test {
namespace {

namespace fs = std::filesystem;

// What one run of the tool left behind. exit_code is -1 if the process did not exit by itself, for
// instance when a signal killed it, so it cannot be mistaken for 0, 1 or 2. After RunOnTerminal,
// err holds what the terminal received.
struct Outcome {
  int exit_code;
  std::string out, err;
};

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// string, which is why callers check the size before they index into the bytes.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A PNG as the tests look at it.
struct PngPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  png_uint_32 across = 0, down = 0;  // pHYs: pixels a unit each way.
};

// Copies the picture out of libpng, one byte a pixel, which holds for the 8-bit paletted files the
// tool writes. A file that cannot be opened gives a picture of width and height 0, caught by the
// caller's size checks.
PngPicture ReadPng(const std::string& path) {
  PngPicture picture;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return picture;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  // The identity transform leaves palette indices as they are instead of turning them into
  // colours, so they can be compared with raw screen bytes.
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));
  int unit = 0;
  png_get_pHYs(png, info, &picture.across, &picture.down, &unit);
  png_bytepp rows = png_get_rows(png, info);
  for (int y = 0; y < picture.height; ++y) {
    // The rows belong to libpng and go away with its structures below, so they are copied here.
    picture.pixels.insert(picture.pixels.end(), rows[y], rows[y] + picture.width);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return picture;
}

// A GIF as a player shows it: every frame drawn over the one before.
struct GifFrame {
  int left = 0, top = 0, width = 0, height = 0;
  // In hundredths of a second, the unit of the GIF format.
  int delay = 0;
  std::vector<std::uint8_t> shown;  // The whole picture after this frame.
};

struct GifMovie {
  int width = 0, height = 0;
  int pixel_aspect = 0;  // The header's byte: (byte + 15) / 64 wide to 1 high, 0 for unsaid.
  std::vector<std::uint8_t> palette;  // 8-bit levels.
  bool loops_for_ever = false;
  std::vector<GifFrame> frames;
};

// Plays the file onto one canvas of palette indices that starts out as all 0, and keeps a copy of
// the canvas after every image. A file that cannot be opened or decoded, or has no global palette,
// gives a movie with no frames and width 0.
GifMovie ReadGif(const std::string& path) {
  GifMovie movie;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) return movie;
  if (DGifSlurp(gif) != GIF_OK || gif->SColorMap == nullptr) {
    DGifCloseFile(gif, &error);
    return movie;
  }
  movie.width = gif->SWidth;
  movie.height = gif->SHeight;
  movie.pixel_aspect = gif->AspectByte;
  for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
    const GifColorType& colour = gif->SColorMap->Colors[i];
    movie.palette.insert(movie.palette.end(), {colour.Red, colour.Green, colour.Blue});
  }
  std::vector<std::uint8_t> canvas(static_cast<std::size_t>(movie.width) * movie.height);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    // The loop request takes two neighbouring blocks, the application's name and then its data, so
    // blocks are looked at in pairs. The data is a 1 followed by a two-byte repeat count, where 0
    // means without end.
    for (int b = 0; b + 1 < image.ExtensionBlockCount; ++b) {
      const ExtensionBlock& block = image.ExtensionBlocks[b];
      const ExtensionBlock& next = image.ExtensionBlocks[b + 1];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 &&
          next.Bytes[0] == 1 && next.Bytes[1] == 0 && next.Bytes[2] == 0) {
        movie.loops_for_ever = true;
      }
    }
    GraphicsControlBlock control{};
    // If the frame names no transparent index, giflib sets TransparentColor to -1, which no pixel
    // byte equals, so the whole rectangle is copied.
    DGifSavedExtensionToGCB(gif, i, &control);
    const GifImageDesc& desc = image.ImageDesc;
    for (int y = 0; y < desc.Height; ++y) {
      for (int x = 0; x < desc.Width; ++x) {
        const std::uint8_t pixel = image.RasterBits[y * desc.Width + x];
        // A transparent pixel lets the earlier frame show through, so the canvas keeps its old
        // value there.
        if (pixel != control.TransparentColor) {
          canvas[(desc.Top + y) * movie.width + desc.Left + x] = pixel;
        }
      }
    }
    // The canvas goes in by copy; later images go on changing the original.
    movie.frames.push_back({desc.Left, desc.Top, desc.Width, desc.Height, control.DelayTime, canvas});
  }
  DGifCloseFile(gif, &error);
  return movie;
}

// The expected picture, taken from running the program inside the test process rather than from
// the tool's own output.
std::vector<std::uint8_t> ScreenAfter(std::uint64_t steps) {
  const platform::HeadlessRun run = RunPromoFor(steps);
  return {run.last_graphics_frame->screen.begin(), run.last_graphics_frame->screen.end()};
}

// Gives each test a directory of its own and ways to run the tool as a separate process. The
// directory's name holds the process id and the test's name, so tests running side by side do not
// meet. Both run methods delete the files they captured output in, so FilesInDir shows just what
// the tool and the test put there.
class CaptureToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("promo-capture-test-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process with the same id may have left a directory of this name; tests that list
    // files need an empty one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // With an error code these calls report failure without throwing, so trouble in cleaning up
    // does not turn a passed test into a failed one.
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, ignored);
    fs::remove_all(dir_, ignored);
  }

  // Runs the tool to its end with both output streams sent to files. Files need no reader while
  // the tool runs, so the test can simply wait, however much is written.
  Outcome Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), PROMO_CAPTURE_PATH);
    std::vector<char*> argv;
    // argv points into the strings themselves, so the vector must not grow or change from here
    // until the spawn; the program's path was put in front beforehand for that reason.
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
    // The files are read only now, after waitpid, when the tool has written everything.
    Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
    fs::remove(out);
    fs::remove(err);
    return outcome;
  }

  // Runs the tool with standard error on a terminal of its own and returns what it wrote there.
  Outcome RunOnTerminal(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), PROMO_CAPTURE_PATH);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(terminal, 0);
    // The tool's side of the terminal can be opened only after grantpt and unlockpt.
    EXPECT_EQ(grantpt(terminal), 0);
    EXPECT_EQ(unlockpt(terminal), 0);
    const std::string out = dir_ / "stdout.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, ptsname(terminal), O_RDWR | O_NOCTTY, 0);
    // The tool gets just its own side of the terminal. The test never opens that side, so when the
    // tool ends no writer is left and the read loop below comes to its end.
    posix_spawn_file_actions_addclose(&actions, terminal);
    pid_t pid;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Read as it comes, or a full terminal buffer would stop the tool; the end of the last writer
    // shows as EIO.
    std::string shown;
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(terminal, buffer, sizeof buffer);
      if (n > 0) {
        shown.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        break;
      }
    }
    close(terminal);
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), shown};
    fs::remove(out);
    return outcome;
  }

  // Directory order is unspecified, so the names are sorted to compare with a fixed list.
  // Subdirectories appear by name, without their contents.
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

// Covers missing options and values, malformed or too large numbers, repeated options, two outputs
// naming one file, and options that need an output not asked for, such as --scale with --raw
// alone.
TEST_F(CaptureToolTest, ABadCommandLineGetsOneLineAndTheUsageAndCode2) {
  // Among the --from cases, 9223372036854775807 is the largest signed 64-bit number, so adding
  // even one step goes beyond that range.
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
      {"--steps", "0", "--gif", "a.gif"},
      {"--steps", "5", "--raw", "a.raw", "extra"},
      {"--steps=5", "--png="},
      {"--steps", "5", "--bmp", "a.bmp"},
      {"--from", "5", "--steps", "5", "--png", "a.png"},
      {"--from", "x", "--steps", "5", "--gif", "a.gif"},
      {"--from", "3", "--from", "4", "--steps", "5", "--gif", "a.gif"},
      {"--from", "9223372036854775807", "--steps", "1", "--gif", "a.gif"},
      {"--steps", "5", "--gif", "same", "--png", "same"},
      {"--steps", "5", "--gif", "same", "--raw", "same"},
      {"--steps", "5", "--gif="},
      {"--steps", "5", "--png", "a.png", "--scale", "0"},
      {"--steps", "5", "--png", "a.png", "--scale", "17"},
      {"--steps", "5", "--png", "a.png", "--scale", "2.5"},
      {"--steps", "5", "--png", "a.png", "--scale"},
      {"--steps", "5", "--png", "a.png", "--scale", "2", "--scale", "3"},
      {"--steps", "5", "--raw", "a.raw", "--scale", "2"},
      {"--steps", "5", "--raw", "a.raw", "--aspect"},
      {"--steps", "5", "--png", "a.png", "--aspect=yes"},
      {"--steps", "5", "--png", "a.png", "--aspect", "--aspect"},
  };
  for (const auto& arguments : kBad) {
    const Outcome outcome = Run(arguments);
    // One test runs the whole table, so the arguments are joined to name the failing case in the
    // message.
    std::string shown;
    for (const auto& argument : arguments) shown += argument + " ";
    EXPECT_EQ(outcome.exit_code, 2) << shown;
    ASSERT_TRUE(outcome.err.starts_with("promo-capture: ")) << shown << outcome.err;
    const std::string first_line = outcome.err.substr(0, outcome.err.find('\n'));
    // Position 0 means the usage starts right on the second line, so the complaint itself took
    // exactly one.
    EXPECT_EQ(outcome.err.substr(first_line.size() + 1).find("usage: promo-capture"), 0u) << shown;
    EXPECT_EQ(outcome.out, "") << shown;
  }
  // A refused command line must leave no file in the test's directory.
  EXPECT_TRUE(FilesInDir().empty());
}

TEST_F(CaptureToolTest, RawHoldsTheScreenThenTheDacAfterExactlyNSteps) {
  const Outcome outcome = Run({"--steps=1000", "--raw", Path("frame.raw")});
  ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
  const std::string bytes = Slurp(Path("frame.raw"));
  // 320 x 200 = 64000 screen bytes, then 256 entries x 3 levels = 768 DAC bytes.
  ASSERT_EQ(bytes.size(), 64768u);
  const platform::HeadlessRun run = RunPromoFor(1000);
  const platform::Frame& frame = *run.last_graphics_frame;
  // The cast matters where char is signed: a screen byte of 200 reads back as -56 and would
  // compare unequal.
  EXPECT_TRUE(std::equal(frame.screen.begin(), frame.screen.end(), bytes.begin(),
                         [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
  EXPECT_TRUE(std::equal(frame.palette.begin(), frame.palette.end(), bytes.begin() + 64000,
                         [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
  // The list also shows that no temporary file stayed behind.
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"frame.raw"});
}

// Takes both outputs from one run, so the raw file can serve as the reference for the picture. The
// PNG is read here rather than through ReadPng because its colour type, bit depth and palette are
// tested too.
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
    // The palette follows the 64000 screen bytes, three levels an entry; this is the red one.
    const auto level = static_cast<std::uint8_t>(raw[64000 + 3 * i]);
    // Scales 0..63 to 0..255, adding 31 so that the division rounds to nearest: level 32 gives
    // (8160 + 31) / 63 = 130, where the exact value is about 129.5.
    EXPECT_EQ(palette[i].red, (level * 255 + 31) / 63) << i;
  }
  // The two ends of the jump in the grey ramp: entry 193 is full white and entry 192 black.
  EXPECT_EQ(palette[193].red, 255);
  EXPECT_EQ(palette[192].red, 0);
  png_uint_32 across = 0, down = 0;
  int unit = -1;
  ASSERT_TRUE(png_get_pHYs(png, info, &across, &down, &unit));
  // Across a 4:3 screen a pixel is 4/320 wide and 3/200 high, a ratio of 5 to 6. More of the
  // narrower side fit in a unit, so across to down is 6 to 5.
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
  // The first byte that is not 0 lies in the palette part, so all 64000 screen bytes are 0.
  EXPECT_GE(bytes.find_first_not_of('\0'), 64000u);
  // Red of entry 193 at its full level: the ramp is loaded before the first step, so it is there
  // even when no step runs.
  EXPECT_EQ(bytes[64000 + 3 * 193], 63);
}

// Unlike a bad command line, a file that cannot be written gives code 1 and a single line without
// the usage.
TEST_F(CaptureToolTest, AnUnwritableFileIsOneLineAndCode1AndLeavesNothingBehind) {
  fs::create_directory(dir_ / "locked");
  fs::create_directory(dir_ / "a-directory");
  // One target lies in a directory that does not exist; the other is itself a directory.
  const std::string kUnwritable[] = {Path("missing/frame.raw"), Path("a-directory")};
  for (const char* option : {"--raw", "--png", "--gif"}) {
    for (const std::string& target : kUnwritable) {
      const Outcome outcome = Run({"--steps", "3", option, target});
      EXPECT_EQ(outcome.exit_code, 1) << option << " " << target;
      EXPECT_TRUE(outcome.err.starts_with("promo-capture: cannot write " + target)) << outcome.err;
      EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
  }
  // Found before the run, so the files that could be written are not written either.
  EXPECT_EQ(Run({"--steps", "3", "--png", Path("frame.png"), "--gif", Path("missing/a.gif")}).exit_code,
            1);
  if (geteuid() != 0) {  // Root writes anywhere.
    // Without write permission no file can be created inside, although the directory can still be
    // listed and entered.
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(Run({"--steps", "3", "--png", Path("locked/frame.png")}).exit_code, 1);
    fs::permissions(dir_ / "locked", fs::perms::owner_all);
  }
  // Neither a partly written file nor a temporary one may remain where a write was refused.
  EXPECT_TRUE(fs::is_empty(dir_ / "locked"));
  EXPECT_TRUE(fs::is_empty(dir_ / "a-directory"));
  // Only the two directories made above: frame.png is missing although it could have been written,
  // because the GIF asked for beside it could not.
  EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"a-directory", "locked"}));
}

TEST_F(CaptureToolTest, AnExistingFileIsReplacedWhole) {
  // At 100000 bytes the old file is longer than the 64768 of the new one, so writing over it
  // without cutting it would show in the size. The unnamed stream closes at the end of this
  // statement, before the tool starts.
  std::ofstream(Path("frame.raw")) << std::string(100000, 'x');
  ASSERT_EQ(Run({"--steps", "3", "--raw", Path("frame.raw")}).exit_code, 0);
  EXPECT_EQ(fs::file_size(Path("frame.raw")), 64768u);
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"frame.raw"});
}

// Two steps a frame from step 1000 give pictures after steps 1002, 1004 and so on to 1014, then
// one after 1015: seven full frames and a short one, eight in all.
TEST_F(CaptureToolTest, GifPlaysStepsAPlusOneToAPlusNTwoAFrameAndLoops) {
  constexpr std::uint64_t kFrom = 1000, kSteps = 15;  // Odd: the last frame holds one step.
  const Outcome outcome = Run({"--from", "1000", "--steps", "15", "--gif", Path("span.gif"), "--raw",
                               Path("last.raw")});
  ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");  // Not a terminal: no progress bar.
  const GifMovie movie = ReadGif(Path("span.gif"));
  ASSERT_EQ(movie.width, 320);
  ASSERT_EQ(movie.height, 200);
  EXPECT_TRUE(movie.loops_for_ever);
  ASSERT_EQ(movie.frames.size(), 8u);

  const platform::HeadlessRun run = RunPromoFor(kFrom + kSteps);
  const platform::Frame& last = *run.last_graphics_frame;
  ASSERT_EQ(movie.palette.size(), 768u);
  // The GIF has one palette for all frames, with levels scaled by the same rounding as in the PNG.
  for (int i = 0; i < 768; ++i) EXPECT_EQ(movie.palette[i], (last.palette[i] * 255 + 31) / 63) << i;
  const std::string raw = Slurp(Path("last.raw"));  // With --gif, the still frame is the last one.
  EXPECT_TRUE(std::equal(last.screen.begin(), last.screen.end(), raw.begin(),
                         [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));

  // The first seven delays add up to 20 hundredths of a second for 14 steps, which is 70 steps a
  // second; the single 2 makes up for the threes being slightly long. The last frame holds one
  // step but still has a delay of 3.
  const int kDelays[] = {3, 3, 3, 3, 3, 3, 2, 3};
  std::vector<std::uint8_t> before = ScreenAfter(kFrom);
  for (std::size_t i = 0; i < movie.frames.size(); ++i) {
    const GifFrame& frame = movie.frames[i];
    // The limit matters for the last frame only: i = 7 would ask for step 1016 and gets 1015.
    const std::vector<std::uint8_t> after = ScreenAfter(std::min(kFrom + 2 * (i + 1), kFrom + kSteps));
    EXPECT_EQ(frame.delay, kDelays[i]) << i;
    EXPECT_TRUE(frame.shown == after) << "frame " << i;
    // Nothing lies under the first frame, so it has to bring all 320 x 200 pixels.
    if (i == 0) {
      EXPECT_EQ(frame.width * frame.height, 64000) << "the first frame is whole";
    } else {
      // Only the changed rectangle is stored: each of its four edges holds a change.
      auto changed = [&](int x, int y) { return before[320 * y + x] != after[320 * y + x]; };
      // If one edge held no change, the rectangle could have been smaller by that row or column.
      // Together the four flags show that it is the tightest one.
      bool top = false, bottom = false, left = false, right = false;
      for (int x = frame.left; x < frame.left + frame.width; ++x) {
        top |= changed(x, frame.top);
        bottom |= changed(x, frame.top + frame.height - 1);
      }
      for (int y = frame.top; y < frame.top + frame.height; ++y) {
        left |= changed(frame.left, y);
        right |= changed(frame.left + frame.width - 1, y);
      }
      EXPECT_TRUE(top && bottom && left && right) << "frame " << i;
      EXPECT_LT(frame.width * frame.height, 64000) << "frame " << i;
    }
    // The next frame's changes are measured against this picture.
    before = after;
  }
}

// Without --from the span starts at step 0, and the only frame shows the screen after step 1, not
// the blank one before it.
TEST_F(CaptureToolTest, AGifFromTheStartBeginsWithTheFirstStepsDrawn) {
  ASSERT_EQ(Run({"--steps", "1", "--gif", Path("one.gif")}).exit_code, 0);
  const GifMovie movie = ReadGif(Path("one.gif"));
  ASSERT_EQ(movie.frames.size(), 1u);
  EXPECT_EQ(movie.frames[0].delay, 3);
  EXPECT_TRUE(movie.frames[0].shown == ScreenAfter(1));
}

// Each picture pixel should come from the screen pixel under its centre.
TEST_F(CaptureToolTest, ScaleAndAspectRepeatScreenPixelsToTheNearest) {
  // The expected size is 320 x scale wide and 200 x scale high, or 240 x scale high with aspect,
  // since 320 x 240 is 4:3.
  struct Case {
    const char* scale;
    bool aspect;
    int width, height;
  };
  const Case kCases[] = {
      {"1", false, 320, 200}, {"3", false, 960, 600},  {"1", true, 320, 240},
      {"2", true, 640, 480},  {"5", true, 1600, 1200},
  };
  // The reference for every case: starting at 690 and running 10 steps also ends after step 700.
  ASSERT_EQ(Run({"--steps", "700", "--raw", Path("frame.raw")}).exit_code, 0);
  const std::string raw = Slurp(Path("frame.raw"));
  for (const Case& c : kCases) {
    std::vector<std::string> arguments = {"--from", "690", "--steps", "10", "--scale", c.scale,
                                          "--png", Path("f.png"), "--gif", Path("f.gif")};
    if (c.aspect) arguments.push_back("--aspect");
    ASSERT_EQ(Run(arguments).exit_code, 0) << c.scale << " " << c.aspect;
    const PngPicture png = ReadPng(Path("f.png"));
    ASSERT_EQ(png.width, c.width);
    ASSERT_EQ(png.height, c.height);
    if (c.aspect) {
      EXPECT_EQ(png.across, png.down) << "square pixels at 4:3";
    } else {
      EXPECT_EQ(png.across * 5, png.down * 6) << "pixels 5 wide to 6 high";
    }
    const int k = std::stoi(c.scale);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      // The centre of picture row y is (2y + 1) / (2 x height) of the way down, and 200 times that
      // is the screen row. At height 240, rows 0 to 5 come from screen rows 0, 1, 2, 2, 3 and 4:
      // six picture rows for five screen rows. Without aspect a screen row simply repeats k times.
      const int screen_row = c.aspect ? (2 * y + 1) * 200 / (2 * c.height) : y / k;
      if (c.aspect && k % 5 == 0) {
        ASSERT_EQ(screen_row, y / (6 * k / 5));  // Exact: 6K/5 rows each.
      }
      for (int x = 0; x < c.width; ++x) {
        // Mismatches are counted and reported once, as the largest picture has 1,920,000 pixels.
        // Columns need no centre rule, because the width is a whole multiple of 320.
        wrong += png.pixels[y * c.width + x] != static_cast<std::uint8_t>(raw[320 * screen_row + x / k]);
      }
    }
    EXPECT_EQ(wrong, 0) << "scale " << c.scale << " aspect " << c.aspect;
    const GifMovie gif = ReadGif(Path("f.gif"));
    ASSERT_EQ(gif.width, c.width);
    ASSERT_EQ(gif.height, c.height);
    // 5/6 x 64 - 15 is about 38.3, so 38 is the nearest byte. With --aspect the rows are already
    // stretched and the byte stays 0.
    EXPECT_EQ(gif.pixel_aspect, c.aspect ? 0 : 38) << "square, or 53/64 for 5/6";
    // Ten steps, two a frame.
    ASSERT_EQ(gif.frames.size(), 5u);
    // GIF and PNG end on the same step, so they must agree pixel for pixel after scaling.
    EXPECT_TRUE(gif.frames.back().shown == png.pixels) << "scale " << c.scale << " aspect " << c.aspect;
  }
}

TEST_F(CaptureToolTest, ProgressShowsOnATerminalAndIsClearedAtTheEnd) {
  // A run of 20000 steps is long enough to catch the bar on its way, at 50%.
  const Outcome outcome = RunOnTerminal({"--steps", "20000", "--png", Path("frame.png")});
  ASSERT_EQ(outcome.exit_code, 0) << outcome.err;
  EXPECT_NE(outcome.err.find("\rpromo-capture: ["), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("] 50%"), std::string::npos) << outcome.err;
  // The carriage return goes back to the first column and the escape sequence erases from there to
  // the end of the line.
  EXPECT_TRUE(outcome.err.ends_with("\r\033[K")) << "the line is left as it was found";
  // The bar is redrawn in place after a carriage return; a newline would leave old copies of it on
  // the screen.
  EXPECT_EQ(outcome.err.find('\n'), std::string::npos);

  // An error still comes as its one line, on a line of its own.
  const Outcome failed = RunOnTerminal({"--steps", "3", "--png", Path("missing/frame.png")});
  EXPECT_EQ(failed.exit_code, 1);
  // The message is the very first thing on the terminal, so no bar was drawn ahead of it.
  EXPECT_TRUE(failed.err.starts_with("promo-capture: cannot write ")) << failed.err;
}

}  // namespace
}  // namespace promo_test
