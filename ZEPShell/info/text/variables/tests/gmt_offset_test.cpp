#include <gtest/gtest.h>

#include <string>

#include "info/text/variables/gmt_offset.h"

namespace {

struct OffsetCase {
  int hour, minute;
  const char16_t* offset;
  int expectedHour, expectedMinute;
};

class GmtOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(GmtOffset, ShiftsTheTimeAndKeepsTheDate) {
  const OffsetCase& c = GetParam();
  SYSTEMTIME utc{};
  utc.wYear = 2026;
  utc.wMonth = 12;
  utc.wDay = 31;
  utc.wHour = static_cast<WORD>(c.hour);
  utc.wMinute = static_cast<WORD>(c.minute);
  const SYSTEMTIME shifted = ShiftByGmtOffset(utc, c.offset);
  EXPECT_EQ(shifted.wHour, c.expectedHour);
  EXPECT_EQ(shifted.wMinute, c.expectedMinute);
  EXPECT_EQ(shifted.wDay, 31);
  EXPECT_EQ(shifted.wMonth, 12);
  EXPECT_EQ(shifted.wYear, 2026);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GmtOffset,
    ::testing::Values(OffsetCase{10, 45, u"5:30", 16, 15},   // carry
                      OffsetCase{0, 20, u"-1", 23, 20},      // wraps below midnight
                      OffsetCase{23, 50, u"0:20", 0, 10},    // carry past midnight
                      OffsetCase{12, 10, u"-3:30", 9, 40},   // each part its own sign
                      OffsetCase{12, 10, u"0:-30", 11, 40},  // borrow
                      OffsetCase{8, 0, u"", 8, 0},
                      OffsetCase{8, 0, u"abc", 8, 0},
                      OffsetCase{8, 5, u"+2x", 10, 5},
                      OffsetCase{8, 5, u"48", 8, 5},
                      // Numbers beyond any range saturate and still give an hour of the day.
                      OffsetCase{8, 5, u"99999999999999999999", 15, 5},
                      OffsetCase{8, 5, u"-99999999999999999999:-99999999999999999999", 21, 57}));

}  // namespace
