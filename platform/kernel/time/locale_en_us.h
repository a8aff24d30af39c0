// The device's one locale, English (United States): its names and default pictures.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "ce/time.h"

namespace ce::en_us {

// Indexed by the day of the week, 0 = Sunday.
inline constexpr std::array<std::u16string_view, 7> kDayNames = {
    u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
inline constexpr std::array<std::u16string_view, 7> kAbbreviatedDayNames = {
    u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
// Indexed by month - 1.
inline constexpr std::array<std::u16string_view, 12> kMonthNames = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December"};
inline constexpr std::array<std::u16string_view, 12> kAbbreviatedMonthNames = {
    u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};

inline constexpr std::u16string_view kAm = u"AM";
inline constexpr std::u16string_view kPm = u"PM";
inline constexpr std::u16string_view kEra = u"A.D.";

inline constexpr std::u16string_view kTimeFormat = u"h:mm:ss tt";
inline constexpr std::u16string_view kShortDate = u"M/d/yyyy";
inline constexpr std::u16string_view kLongDate = u"dddd, MMMM dd, yyyy";
inline constexpr std::u16string_view kYearMonth = u"MMMM yyyy";

// The locales that mean en-US: the neutral locale, the user's and the system's default, English
// and English (United States).
bool IsSupportedLocale(LCID locale);

}  // namespace ce::en_us
