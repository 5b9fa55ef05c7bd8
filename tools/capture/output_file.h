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

}  // namespace capture

#endif  // PROMO_TOOLS_CAPTURE_OUTPUT_FILE_H_
