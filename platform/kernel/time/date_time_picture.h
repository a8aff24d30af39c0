// The locale's date and time pictures ("dddd, MMMM dd, yyyy", "h:mm:ss tt"): letters stand for the
// fields, text in single quotes is copied ('' is a quote), and any other character is copied.
#pragma once

#include <string_view>

#include "ce/time.h"
#include "kernel/time/wide_output.h"

namespace ce {

// d dd ddd dddd, M MM MMM MMMM, y yy yyyy, g (the era). wDayOfWeek must be right for the date.
void WriteDatePicture(std::u16string_view picture, const SYSTEMTIME& date, WideOutput& out);

// h hh (12-hour), H HH (24-hour), m mm, s ss, t tt (the AM/PM marker). The TIME_ flags leave out
// fields together with the separator before them ("h:mm:ss tt" without seconds is "h:mm tt").
void WriteTimePicture(std::u16string_view picture, const SYSTEMTIME& time, DWORD flags,
                      WideOutput& out);

}  // namespace ce
