#include "platform/terminal/terminal_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/emulated/emulated_pc.h"
#include "platform/live/frame_clock.h"
#include "platform/live/frame_watch.h"
#include "platform/terminal/cell_picture.h"

namespace platform {
namespace {

using Clock = FrameClock::Clock;

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;

// What KeyWaiting sees when input is waiting. The terminal's bytes themselves stay unread.
constexpr Keystroke kInputWaiting = 0;

// CAN first: it cuts short an escape sequence that a stopped frame left half written.
constexpr char kShowPicture[] = "\x18\x1b[?1049h\x1b[?25l\x1b[0m\x1b[2J";
constexpr char kShowTerminal[] = "\x18\x1b[?2026l\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr char kBeginFrame[] = "\x1b[?2026h";
constexpr char kEndFrame[] = "\x1b[?2026l";
constexpr char kUpperHalfBlock[] = "\xe2\x96\x80";

// The terminal as it was found, and what has been changed, where the signal handlers can reach it.
struct Takeover {
  termios found{};
  int found_output_flags = 0;
  volatile std::sig_atomic_t raw = 0;      // Settings changed.
  volatile std::sig_atomic_t picture = 0;  // The alternate screen, cursor hidden.
};
Takeover takeover;
volatile std::sig_atomic_t size_changed = 0;
volatile std::sig_atomic_t taken_back = 0;  // After a stop: the whole picture must be drawn again.

// Writes everything, waiting for the terminal to take it even while output is non-blocking; gives
// up on a terminal that takes nothing for two seconds (stopped output) or is gone.
void WriteAll(const char* bytes, std::size_t size) {
  constexpr int kPatienceMs = 2000;
  while (size > 0) {
    const ssize_t written = write(kOutput, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd output{kOutput, POLLOUT, 0};
      if (poll(&output, 1, kPatienceMs) <= 0 || (output.revents & POLLOUT) == 0) return;
      continue;
    }
    if (written <= 0) return;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Everything here is async-signal-safe: the handlers call these.
void GiveBack() {
  fcntl(kOutput, F_SETFL, takeover.found_output_flags);
  if (takeover.picture != 0) WriteAll(kShowTerminal, sizeof kShowTerminal - 1);
  // TCSANOW, not TCSAFLUSH: the key that ended the promo stays for whatever reads next.
  if (takeover.raw != 0) tcsetattr(kInput, TCSANOW, &takeover.found);
}

void TakeAgain() {
  termios raw = takeover.found;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  tcsetattr(kInput, TCSANOW, &raw);
  // Output never blocks the pace: a frame that cannot be written now is finished later, and the
  // frames due meanwhile are dropped.
  fcntl(kOutput, F_SETFL, takeover.found_output_flags | O_NONBLOCK);
  if (takeover.picture != 0) WriteAll(kShowPicture, sizeof kShowPicture - 1);
}

void OnEndingSignal(int signal_number) {
  GiveBack();
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

void OnStop(int) {
  const int saved_errno = errno;
  GiveBack();
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  std::raise(SIGTSTP);
  // Continued.
  std::signal(SIGTSTP, OnStop);
  takeover.raw = 1;
  TakeAgain();
  taken_back = 1;
  errno = saved_errno;
}

void OnContinue(int) { taken_back = 1; }
void OnResize(int) { size_changed = 1; }

void Handle(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

// True colour where the terminal says it has it; otherwise the 256-colour palette.
bool TrueColour() {
  const char* colorterm = std::getenv("COLORTERM");
  if (colorterm != nullptr && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
    return true;
  }
  const char* term = std::getenv("TERM");
  return term != nullptr && (std::strstr(term, "direct") != nullptr || std::strstr(term, "truecolor") != nullptr);
}

Rgb Colour256(int index) {
  if (index >= 232) {
    const auto level = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {level, level, level};
  }
  constexpr std::uint8_t kCubeLevels[6] = {0, 95, 135, 175, 215, 255};
  const int cube = index - 16;
  return {kCubeLevels[cube / 36], kCubeLevels[cube / 6 % 6], kCubeLevels[cube % 6]};
}

class TerminalHost final : public Host {
 public:
  explicit TerminalHost(bool true_colour) : true_colour_(true_colour) {}

  void BeforeVideoMode(VideoMode next) override {
    watch_.Forget();
    if (next == VideoMode::kGraphics320x200) {
      takeover.picture = 1;
      WriteAll(kShowPicture, sizeof kShowPicture - 1);
      size_changed = 1;
    } else if (takeover.picture != 0) {
      // Text mode: the terminal's own screen, as it was.
      output_.clear();
      WriteAll(kShowTerminal, sizeof kShowTerminal - 1);
      takeover.picture = 0;
    }
  }

  void OnKeyTest() override;

  [[noreturn]] void Exit(int exit_code, const char* error_line) override {
    if (!output_.empty()) WriteAll(kShowTerminal, 1);  // The CAN: a frame was cut short.
    GiveBack();
    takeover.picture = 0;
    takeover.raw = 0;
    if (error_line != nullptr) std::fprintf(stderr, "%s\n", error_line);
    std::exit(exit_code);
  }

 private:
  // Sleeps until the next frame is due, finishing a frame's output meanwhile. True when input is
  // waiting: the program ends at this very test.
  bool WaitForFrame();
  bool InputWaiting(const timespec* timeout);
  void FollowSize();
  void Draw();
  void Flush();
  void AppendColour(const char* true_colour, const char* indexed, Rgb colour);
  void AppendColours(const Cell& cell);

  const bool true_colour_;
  FrameClock clock_;
  FrameWatch watch_;
  CellFit fit_;
  CellPicture picture_{1, 1};
  std::vector<Cell> cells_;
  std::vector<Cell> shown_;  // What the terminal shows; empty when it must all be drawn.
  std::string output_;       // Written but not yet taken by the terminal.
  bool colours_known_ = false;
  Cell colours_;
};

bool TerminalHost::InputWaiting(const timespec* timeout) {
  pollfd fds[2] = {{kInput, POLLIN, 0}, {kOutput, POLLOUT, 0}};
  const nfds_t count = output_.empty() ? 1 : 2;
  if (ppoll(fds, count, timeout, nullptr) <= 0) return false;
  if (count == 2 && (fds[1].revents & POLLOUT) != 0) Flush();
  // A terminal that hangs up ends the promo as a key would.
  if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) return false;
  if (Pc().keystrokes.Empty()) Pc().keystrokes.Push(kInputWaiting);
  return true;
}

void TerminalHost::OnKeyTest() {
  constexpr timespec kNow{0, 0};
  if (Pc().mode != VideoMode::kGraphics320x200) {
    InputWaiting(&kNow);
    return;
  }
  // The second of two tests with nothing drawn between them is not a new frame.
  if (!watch_.ChangedSinceLastFrame()) return;
  if (!clock_.Started()) {
    clock_.Start(Clock::now());
  } else if (WaitForFrame()) {
    return;
  }
  const FrameFate fate = clock_.TakeFrame(Clock::now());
  watch_.MarkFrame();
  if (taken_back != 0) {
    taken_back = 0;
    output_.clear();
    size_changed = 1;
  }
  if (size_changed != 0) FollowSize();
  if (output_.empty() && fate == FrameFate::kPresent) {
    Draw();
    Flush();
  }
  InputWaiting(&kNow);
}

bool TerminalHost::WaitForFrame() {
  for (;;) {
    const Clock::duration left = clock_.NextFrameDue() - Clock::now();
    if (left <= Clock::duration::zero()) return false;
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    const timespec timeout{static_cast<std::time_t>(nanoseconds / 1'000'000'000),
                           static_cast<long>(nanoseconds % 1'000'000'000)};
    if (InputWaiting(&timeout)) return true;
  }
}

void TerminalHost::FollowSize() {
  size_changed = 0;
  winsize size{};
  if (ioctl(kOutput, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    size.ws_col = 80;
    size.ws_row = 24;
  }
  fit_ = FitCells(size.ws_col, size.ws_row);
  if (fit_.columns != picture_.columns() || fit_.rows != picture_.rows()) picture_ = CellPicture(fit_.columns, fit_.rows);
  shown_.clear();
  output_ += "\x1b[0m\x1b[2J";
  colours_known_ = false;
}

void AppendNumber(std::string& out, int number) {
  char digits[4];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (count > 0) out += digits[--count];
}

void TerminalHost::AppendColour(const char* true_colour, const char* indexed, Rgb colour) {
  if (true_colour_) {
    output_ += true_colour;
    AppendNumber(output_, colour.red);
    output_ += ';';
    AppendNumber(output_, colour.green);
    output_ += ';';
    AppendNumber(output_, colour.blue);
  } else {
    output_ += indexed;
    AppendNumber(output_, Nearest256(colour));
  }
}

void TerminalHost::AppendColours(const Cell& cell) {
  // Only what differs from the colours in force: along the band most neighbours share one of them.
  const bool upper = !colours_known_ || cell.upper != colours_.upper;
  const bool lower = !colours_known_ || cell.lower != colours_.lower;
  if (!upper && !lower) return;
  output_ += "\x1b[";
  if (upper) AppendColour("38;2;", "38;5;", cell.upper);
  if (upper && lower) output_ += ';';
  if (lower) AppendColour("48;2;", "48;5;", cell.lower);
  output_ += 'm';
  colours_ = cell;
  colours_known_ = true;
}

void TerminalHost::Draw() {
  const EmulatedPc& pc = Pc();
  picture_.Render(pc.screen_segment.data(), pc.dac, cells_);
  if (!true_colour_) {
    // Compared as the terminal will show them, so a change too small to show is not written.
    for (Cell& cell : cells_) cell = {Colour256(Nearest256(cell.upper)), Colour256(Nearest256(cell.lower))};
  }
  const bool everything = shown_.size() != cells_.size();
  output_ += kBeginFrame;
  for (int row = 0; row < fit_.rows; ++row) {
    int cursor_column = -1;  // Where the cursor is on this row, if known.
    for (int column = 0; column < fit_.columns; ++column) {
      const std::size_t i = static_cast<std::size_t>(row) * fit_.columns + column;
      if (!everything && cells_[i] == shown_[i]) continue;
      if (cursor_column != column) {
        char move[32];
        const int length = std::snprintf(move, sizeof move, "\x1b[%d;%dH", fit_.row + row + 1, fit_.column + column + 1);
        output_.append(move, static_cast<std::size_t>(length));
      }
      AppendColours(cells_[i]);
      output_ += kUpperHalfBlock;
      cursor_column = column + 1;
    }
  }
  output_ += kEndFrame;
  shown_ = cells_;
}

void TerminalHost::Flush() {
  std::size_t done = 0;
  while (done < output_.size()) {
    const ssize_t written = write(kOutput, output_.data() + done, output_.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (written <= 0) {
      done = output_.size();  // The terminal is gone; its hang-up ends the promo.
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  output_.erase(0, done);
}

}  // namespace

std::unique_ptr<Host> OpenTerminalHost(std::string& why_not) {
  if (isatty(kInput) == 0 || isatty(kOutput) == 0) {
    why_not = "standard input and output are not a terminal";
    return nullptr;
  }
  if (tcgetattr(kInput, &takeover.found) != 0) {
    why_not = std::string("cannot read the terminal's settings: ") + std::strerror(errno);
    return nullptr;
  }
  takeover.found_output_flags = fcntl(kOutput, F_GETFL);
  for (const int signal_number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) Handle(signal_number, OnEndingSignal);
  Handle(SIGTSTP, OnStop);
  Handle(SIGCONT, OnContinue);
  Handle(SIGWINCH, OnResize);
  takeover.raw = 1;
  TakeAgain();
  return std::make_unique<TerminalHost>(TrueColour());
}

}  // namespace platform
