#ifndef PROMO_TOOLS_CAPTURE_OUTPUT_FILE_H_
#define PROMO_TOOLS_CAPTURE_OUTPUT_FILE_H_

#include <cstdint>
#include <string>
#include <vector>

namespace capture {

// Writes `bytes` to `path` whole or not at all: they go to a new file beside it, which then takes the
// path's place. Returns an empty string on success, otherwise why it failed, and then no file of
// ours is left behind and whatever stood at `path` is untouched.
std::string WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Whether WriteWholeFile could write `path` now, found by making and removing the same kind of new
// file beside it: lets a long recording fail before it starts rather than at its end. Returns an
// empty string if so, otherwise why not, in WriteWholeFile's words.
std::string CheckWritable(const std::string& path);

}  // namespace capture

#endif  // PROMO_TOOLS_CAPTURE_OUTPUT_FILE_H_
