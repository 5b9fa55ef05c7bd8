#ifndef PROMO_PROMO_DATA_PATH_TABLES_H_
#define PROMO_PROMO_DATA_PATH_TABLES_H_

#include <array>
#include <cstdint>

namespace promo {

// The closed loop the balls follow: entry i is the top-left pixel of a ball image. Entry 628 leads
// back to entry 0.
inline constexpr int kPathLength = 629;
using PathTable = std::array<std::int16_t, kPathLength>;

extern const PathTable kPathX;  // Columns 23 to 296.
extern const PathTable kPathY;  // Rows 7 to 167.

}  // namespace promo

#endif  // PROMO_PROMO_DATA_PATH_TABLES_H_
