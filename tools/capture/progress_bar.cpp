#include "tools/capture/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace capture {
namespace {

constexpr int kBarWidth = 40;

void WriteToTerminal(const std::string& text) {
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t n = write(STDERR_FILENO, text.data() + written, text.size() - written);
    if (n <= 0) return;  // A bar is not worth failing for.
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace

ProgressBar::ProgressBar(std::uint64_t total)
    : total_(std::max<std::uint64_t>(total, 1)), shown_(isatty(STDERR_FILENO) == 1) {}

ProgressBar::~ProgressBar() { Clear(); }

void ProgressBar::Update(std::uint64_t done) {
  if (!shown_) return;
  // done / total as a percentage without overflow for any count.
  const auto percent = static_cast<int>(
      std::min<std::uint64_t>(100, done / total_ * 100 + done % total_ * 100 / total_));
  if (percent != last_percent_) Draw(percent);
}

void ProgressBar::Draw(int percent) {
  last_percent_ = percent;
  const int filled = percent * kBarWidth / 100;
  std::string line = "\rpromo-capture: [";
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(kBarWidth - filled), '.');
  line += "] " + std::to_string(percent) + "%";
  WriteToTerminal(line);
  drawn_ = true;
}

void ProgressBar::Clear() {
  if (!drawn_) return;
  WriteToTerminal("\r\033[K");  // Back to the start of the line and erase to its end.
  drawn_ = false;
  last_percent_ = -1;
}

}  // namespace capture
