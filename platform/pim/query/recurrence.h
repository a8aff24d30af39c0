// The occurrences of a recurring appointment: every N days, N weeks (on chosen weekdays), N
// months (the start's day of the month; months without that day are passed over) or N years, up to
// a last day or a number of occurrences. Each keeps the series' time of day and length.
#pragma once

#include <cstdint>
#include <functional>

#include "pim/query/restriction.h"
#include "pim/store/pim_item.h"

namespace ce::pim {

// A series with neither an end nor a bounding window stops after this many occurrences.
inline constexpr int kMaxOccurrences = 5000;

// Calls `occurrence` with each start (in seconds) inside `window`, in order. A series that is
// not recurring has its one start.
void ForEachOccurrence(const PimItem& series, const StartWindow& window,
                       const std::function<void(std::int64_t start)>& occurrence);

}  // namespace ce::pim
