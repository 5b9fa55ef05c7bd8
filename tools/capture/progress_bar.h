// A progress bar on standard error, drawn only when standard error is a terminal, so that logs and
// pipes get nothing.
#ifndef PROMO_TOOLS_CAPTURE_PROGRESS_BAR_H_
#define PROMO_TOOLS_CAPTURE_PROGRESS_BAR_H_

#include <cstdint>

namespace capture {

class ProgressBar {
 public:
  // `total`: the count that Update reaches at the end, 1 or more.
  explicit ProgressBar(std::uint64_t total);
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  ~ProgressBar();  // Clears the bar's line, leaving the terminal as it was found.

  // Redraws the bar when what it shows changes, so a long run writes it about a hundred times.
  void Update(std::uint64_t done);

  // Clears the line now, before something else is written to the terminal.
  void Clear();

 private:
  void Draw(int percent);

  std::uint64_t total_;
  bool shown_;  // Standard error is a terminal.
  bool drawn_ = false;
  int last_percent_ = -1;
};

}  // namespace capture

#endif  // PROMO_TOOLS_CAPTURE_PROGRESS_BAR_H_
