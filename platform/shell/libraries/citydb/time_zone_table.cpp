/*
 * Holds the built-in time zones and their daylight saving changes as constants. Short rules give
 * month, week and hour; At turns a rule into a SYSTEMTIME, and Zone joins two of them with a name
 * and an offset. TimeZones exposes the finished array, which the exported lookups search by
 * position or by index. These differ: position 0 has index 47, and Hawaii at position 2 has index
 * 0.
 */
#include "time_zone_table.h"

#include <array>

namespace citydb {
namespace {

// A yearly change on a Sunday. Week counts that weekday within the month from 1 to 4, and 5 means
// the last one, even in a month with only four.
struct Rule {
  WORD month;  // 0: none
  WORD week;
  WORD hour;
};

// Month 0 marks a zone without daylight saving, following the Windows convention for transition
// dates.
constexpr Rule kNone{0, 0, 0};
// Daylight saving rules as the countries state them (hours in the local time before the change).
constexpr Rule kUsEnd{11, 1, 2};      // first Sunday of November, 02:00
constexpr Rule kUsStart{3, 2, 2};     // second Sunday of March, 02:00
// Europe changes at one UTC instant, so the local hour depends on the zone. Summer time here is
// UTC+1, which makes 01:00 UTC 02:00 on the clock; the start below is read in winter time, hence
// 1.
constexpr Rule kEuEndUtc0{10, 5, 2};  // last Sunday of October, 01:00 UTC
constexpr Rule kEuStartUtc0{3, 5, 1};
// One hour east: 01:00 UTC is 03:00 in summer time (UTC+2) and 02:00 in winter time (UTC+1).
constexpr Rule kEuEndUtc1{10, 5, 3};
constexpr Rule kEuStartUtc1{3, 5, 2};
constexpr Rule kEuEndUtc2{10, 5, 4};
constexpr Rule kEuStartUtc2{3, 5, 3};
// Winter time is UTC-1 and summer time UTC, so the changes fall at 01:00 and at midnight.
constexpr Rule kEuEndAzores{10, 5, 1};
constexpr Rule kEuStartAzores{3, 5, 0};
constexpr Rule kAuEnd{4, 1, 3};       // first Sunday of April, 03:00
constexpr Rule kAuStart{10, 1, 2};    // first Sunday of October, 02:00
constexpr Rule kNzEnd{4, 1, 3};       // first Sunday of April, 03:00
constexpr Rule kNzStart{9, 5, 2};     // last Sunday of September, 02:00
constexpr Rule kChileEnd{4, 1, 0};    // first Sunday of April
constexpr Rule kChileStart{9, 1, 0};  // first Sunday of September

// Year 0 makes the date a recurring one, in which the day field carries the week number. The 0
// after the month is the day of the week, Sunday.
constexpr SYSTEMTIME At(Rule rule) { return SYSTEMTIME{0, rule.month, 0, rule.week, rule.hour, 0, 0, 0}; }

// Bias is in minutes and is added to local time to get UTC, so zones west of Greenwich are
// positive: GMT-03:30 is 210 and GMT+05:45 is -345. The end rule comes before the start rule, and
// both have the same type, so a swap would compile.
constexpr CITYDB_TIMEZONE Zone(int index, const char16_t* name, LONG bias, Rule end = kNone, Rule start = kNone) {
  return CITYDB_TIMEZONE{index, name, bias, At(end), At(start)};
}

// Indexes are the zones' stable numbers; the order is that of the offsets.
constexpr std::array kZones = {
    Zone(47, u"GMT-12:00 International Date Line West", 720),
    Zone(46, u"GMT-11:00 Midway Island, Samoa", 660),
    Zone(0, u"GMT-10:00 Hawaii", 600),
    Zone(1, u"GMT-09:00 Alaska", 540, kUsEnd, kUsStart),
    Zone(2, u"GMT-08:00 Pacific Time (US & Canada)", 480, kUsEnd, kUsStart),
    Zone(3, u"GMT-07:00 Arizona", 420),
    Zone(4, u"GMT-07:00 Mountain Time (US & Canada)", 420, kUsEnd, kUsStart),
    Zone(5, u"GMT-06:00 Central Time (US & Canada)", 360, kUsEnd, kUsStart),
    Zone(6, u"GMT-06:00 Guadalajara, Mexico City, Monterrey", 360),
    Zone(7, u"GMT-05:00 Eastern Time (US & Canada)", 300, kUsEnd, kUsStart),
    Zone(8, u"GMT-05:00 Bogota, Lima, Quito", 300),
    Zone(9, u"GMT-04:00 Atlantic Time (Canada)", 240, kUsEnd, kUsStart),
    Zone(10, u"GMT-04:00 Santiago", 240, kChileEnd, kChileStart),
    Zone(11, u"GMT-03:30 Newfoundland", 210, kUsEnd, kUsStart),
    Zone(12, u"GMT-03:00 Buenos Aires", 180),
    Zone(13, u"GMT-03:00 Brasilia", 180),
    Zone(14, u"GMT-01:00 Azores", 60, kEuEndAzores, kEuStartAzores),
    Zone(15, u"GMT Dublin, Edinburgh, Lisbon, London", 0, kEuEndUtc0, kEuStartUtc0),
    Zone(16, u"GMT Monrovia, Reykjavik", 0),
    Zone(17, u"GMT+01:00 Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna", -60, kEuEndUtc1, kEuStartUtc1),
    Zone(18, u"GMT+01:00 Brussels, Copenhagen, Madrid, Paris", -60, kEuEndUtc1, kEuStartUtc1),
    Zone(19, u"GMT+01:00 Belgrade, Budapest, Prague, Warsaw", -60, kEuEndUtc1, kEuStartUtc1),
    Zone(20, u"GMT+01:00 West Central Africa", -60),
    Zone(21, u"GMT+02:00 Athens, Bucharest", -120, kEuEndUtc2, kEuStartUtc2),
    Zone(22, u"GMT+02:00 Helsinki, Kyiv, Riga, Sofia, Tallinn, Vilnius", -120, kEuEndUtc2, kEuStartUtc2),
    Zone(23, u"GMT+02:00 Harare, Pretoria", -120),
    Zone(24, u"GMT+03:00 Istanbul", -180),
    Zone(25, u"GMT+03:00 Moscow, St. Petersburg", -180),
    Zone(26, u"GMT+03:00 Nairobi", -180),
    Zone(27, u"GMT+04:00 Abu Dhabi, Muscat", -240),
    Zone(28, u"GMT+05:00 Islamabad, Karachi", -300),
    Zone(29, u"GMT+05:30 Chennai, Kolkata, Mumbai, New Delhi", -330),
    Zone(30, u"GMT+05:45 Kathmandu", -345),
    Zone(31, u"GMT+06:00 Dhaka", -360),
    Zone(32, u"GMT+07:00 Bangkok, Hanoi, Jakarta", -420),
    Zone(33, u"GMT+08:00 Beijing, Chongqing, Hong Kong", -480),
    Zone(34, u"GMT+08:00 Kuala Lumpur, Singapore", -480),
    Zone(35, u"GMT+08:00 Perth", -480),
    Zone(36, u"GMT+09:00 Osaka, Sapporo, Tokyo", -540),
    Zone(37, u"GMT+09:00 Seoul", -540),
    Zone(38, u"GMT+09:30 Adelaide", -570, kAuEnd, kAuStart),
    Zone(39, u"GMT+09:30 Darwin", -570),
    Zone(40, u"GMT+10:00 Brisbane", -600),
    Zone(41, u"GMT+10:00 Canberra, Melbourne, Sydney", -600, kAuEnd, kAuStart),
    Zone(42, u"GMT+10:00 Hobart", -600, kAuEnd, kAuStart),
    Zone(43, u"GMT+12:00 Auckland, Wellington", -720, kNzEnd, kNzStart),
    Zone(44, u"GMT+12:00 Fiji", -720),
    Zone(45, u"GMT+13:00 Nuku'alofa", -780),
};

}  // namespace

// The span views a constant array with static lifetime, so pointers to its entries stay valid
// while the library is loaded.
std::span<const CITYDB_TIMEZONE> TimeZones() { return kZones; }

}  // namespace citydb
