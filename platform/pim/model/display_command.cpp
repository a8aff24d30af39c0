/*
 * Writes and reads the command line that carries an item to the program showing it.
 * FormatDisplayCommand and ParseDisplayCommand are the two ends of one format and must change
 * together, as must FormatTime and ParseTime beneath them. Parsing is strict: a line with a wrong
 * word count, a malformed number or an impossible date yields nothing rather than a partly filled
 * command.
 */
#include "pim/model/display_command.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "kernel/text/convert.h"
#include "pim/store/pim_database.h"
#include "windows.h"

namespace ce::pim {
namespace {

constexpr std::u16string_view kNew = u"new";
constexpr std::u16string_view kNone = u"none";

// A date that cannot be converted is written as "none", just like a missing one, so the line keeps
// its three words.
std::u16string FormatTime(const std::optional<double>& date) {
  SYSTEMTIME time{};
  if (!date || !VariantTimeToSystemTime(*date, &time)) return std::u16string(kNone);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour,
                time.wMinute, time.wSecond);
  return Utf8ToWide(text);
}

// "none" is no date (nullopt inside); anything else that is not a local time is nothing.
std::optional<std::optional<double>> ParseTime(std::u16string_view text) {
  if (text == kNone) return std::optional<double>();
  // Fourteen digits and five separators make 19 characters, the length FormatTime gives a
  // four-digit year.
  if (text.size() != 19) return std::nullopt;
  const std::string narrow = WideToUtf8(text);
  int fields[6] = {};
  const char separators[] = "--T::";
  const char* at = narrow.data();
  const char* const end = narrow.data() + narrow.size();
  // Each pass reads a number and then the separator that must follow it; after the sixth number
  // the text has to be at its end.
  for (int i = 0; i < 6; ++i) {
    const auto [next, error] = std::from_chars(at, end, fields[i]);
    if (error != std::errc() || next == at) return std::nullopt;
    at = next;
    if (i < 5) {
      if (at == end || *at != separators[i]) return std::nullopt;
      ++at;
    }
  }
  if (at != end) return std::nullopt;
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(fields[0]);
  time.wMonth = static_cast<WORD>(fields[1]);
  time.wDay = static_cast<WORD>(fields[2]);
  time.wHour = static_cast<WORD>(fields[3]);
  time.wMinute = static_cast<WORD>(fields[4]);
  time.wSecond = static_cast<WORD>(fields[5]);
  double date = 0;
  // The conversion rejects impossible dates, and IsStorableDate applies the same limit as
  // ItemObject::PutDate.
  if (fields[0] < 1900 || !SystemTimeToVariantTime(&time, &date) || !IsStorableDate(date)) return std::nullopt;
  return std::optional<double>(date);
}

// Takes decimal as well as hexadecimal: "0x40000005" and "1073741829" are the same OID. from_chars
// does not accept the prefix, so it is skipped first; a bare "0x", trailing characters and a
// number too big for a DWORD all give nothing.
std::optional<DWORD> ParseOid(std::u16string_view text) {
  const std::string narrow = WideToUtf8(text);
  const bool hex = narrow.starts_with("0x") || narrow.starts_with("0X");
  const char* begin = narrow.data() + (hex ? 2 : 0);
  const char* end = narrow.data() + narrow.size();
  DWORD oid = 0;
  const auto [next, error] = std::from_chars(begin, end, oid, hex ? 16 : 10);
  if (error != std::errc() || next != end || begin == end || oid == 0) return std::nullopt;
  return oid;
}

// The words are views into the line, which must outlive them. Runs of spaces count as one, and the
// last word ends at the line's end, where find returns npos.
std::vector<std::u16string_view> Words(std::u16string_view line) {
  std::vector<std::u16string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const auto start = line.find_first_not_of(u' ', at);
    if (start == std::u16string_view::npos) break;
    const auto end = std::min(line.find(u' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

}  // namespace

const char16_t* DisplayProgram(ItemKind kind) {
  switch (kind) {
    case ItemKind::kAppointment: return u"\\Windows\\calendar.exe";
    case ItemKind::kTask: return u"\\Windows\\tasks.exe";
    case ItemKind::kContact: return u"\\Windows\\addrbook.exe";
  }
  return u"";
}

// A saved item is named by its OID alone, so unsaved edits to its fields do not travel. A new task
// with a start but no due date becomes "new 2026-12-17T15:00:00 none".
std::u16string FormatDisplayCommand(const PimItem& item) {
  if (item.oid != 0) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", item.oid);
    return Utf8ToWide(text);
  }
  const bool appointment = item.kind == ItemKind::kAppointment;
  const std::optional<double> first = appointment ? std::optional(item.start) : item.task_start;
  const std::optional<double> second = appointment ? std::optional(item.end) : item.due;
  return std::u16string(kNew) + u" " + FormatTime(first) + u" " + FormatTime(second);
}

std::optional<DisplayCommand> ParseDisplayCommand(std::u16string_view line) {
  const auto words = Words(line);
  if (words.size() == 1) {
    const auto oid = ParseOid(words[0]);
    if (!oid) return std::nullopt;
    return DisplayCommand{*oid, std::nullopt, std::nullopt};
  }
  if (words.size() != 3 || words[0] != kNew) return std::nullopt;
  const auto first = ParseTime(words[1]);
  const auto second = ParseTime(words[2]);
  // Only the outer optional is tested: "none" parses well and leaves an empty date inside.
  if (!first || !second) return std::nullopt;
  return DisplayCommand{0, *first, *second};
}

}  // namespace ce::pim
