// What the links to the PIM programs of other makers share: finding an installed program by its
// registry value, the pieces of their command lines, and Pocket Outlook's own view of an item.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <windows.h>

// The string value; empty when the key or the value is missing.
std::u16string ReadProgramPath(HKEY root, LPCWSTR key, LPCWSTR value);
// Whether a stored path names an existing file: only then is it started.
bool ProgramInstalled(const std::u16string& path);

// The path between double quotes, as the start of a command line.
std::u16string QuotedProgram(std::u16string_view path);

// Signed decimal: an OID at or above 0x80000000 (every task's) comes out negative.
std::u16string SignedDecimal(std::int32_t number);

// The date value's local time in minutes since 1 January 1601, cut to its low 32 bits and read
// as signed, the way the calendar programs take dates on their command lines.
std::int32_t MinuteCount(double date);

// The next full hour after the date value: its day plus its whole hour plus one hour (from 23:xx,
// the next day's midnight).
double NextFullHour(double date);

// Starts the command line (a quoted program and its arguments) without waiting for it.
void StartCommandLine(const std::u16string& commandLine);

// Pocket Outlook's view of the item: the task view for a task OID, the appointment view for any
// other.
void PimDisplayItem(std::int32_t oid);
