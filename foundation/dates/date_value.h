// Date values: days since 30 December 1899 as a double, whose fraction is the time of day (0.5 is
// noon). Valid years run from 1 to 9999 in the Gregorian calendar, extended backwards.
#pragma once

#include <windows.h>

bool IsLeapYear(int year);
int DaysInMonth(int month, int year);

// Midnight of the day; 0 for a year outside 1 to 9999, a month outside 1 to 12 or a day outside
// the month.
double EncodeDate(int year, int month, int day);
// The fraction of the day; 0 when a field is out of range.
double EncodeTime(int hour, int minute, int second, int millisecond);

// The calendar date of the integer part; 0, 0, 0 before 1 January of year 1 or beyond the range.
void DecodeDate(double value, int& year, int& month, int& day);
void DecodeTime(double value, int& hour, int& minute, int& second, int& millisecond);

// 0 = Sunday ... 6 = Saturday.
int DayOfWeek(double value);
// The ISO 8601 week (1 to 53): weeks begin on Monday, week 1 holds 4 January.
int WeekOfYear(double value);

// Every field at once. A time of .999 seconds rounds up to the next whole second, carrying as far
// as the year; the day of week is that of the value as given.
void DecodeDateTime(double value, SYSTEMTIME& fields);
