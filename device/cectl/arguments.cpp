/*
 * Turns command-line text into typed values and prints registry data back as text. The numeric
 * parsers build on std::from_chars and demand that it consumes the whole text, so trailing
 * characters mean refusal. Names are looked up without regard to ASCII case in fixed tables; the
 * registry type table serves both ParseRegistryData and FormatRegistryData, so a type added there
 * must also get a case in their switches. Registry text is held as little-endian UTF-16 bytes,
 * written by AppendText and read by TextOf. The functions keep no state between calls.
 */
#include "arguments.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <utility>

#include "kernel/text/convert.h"

namespace cectl {
namespace {

struct KeyName {
  std::string_view name;
  BYTE vk;
};

// Several names may share one code, such as "enter" and "action". ParseKeyName compares without
// case and takes the first match, so a name must appear only once.
constexpr std::array kKeyNames = {
    KeyName{"up", VK_UP},           KeyName{"down", VK_DOWN},         KeyName{"left", VK_LEFT},
    KeyName{"right", VK_RIGHT},     KeyName{"enter", VK_RETURN},      KeyName{"action", VK_RETURN},
    KeyName{"f1", VK_F1},           KeyName{"softleft", VK_F1},       KeyName{"f2", VK_F2},
    KeyName{"softright", VK_F2},    KeyName{"f3", VK_F3},             KeyName{"talk", VK_F3},
    KeyName{"f4", VK_F4},           KeyName{"end", VK_F4},            KeyName{"pageup", VK_PRIOR},
    KeyName{"volup", VK_VOLUME_UP},     KeyName{"pagedown", VK_NEXT},     KeyName{"voldown", VK_VOLUME_DOWN},
    KeyName{"escape", VK_ESCAPE},   KeyName{"back", VK_ESCAPE},       KeyName{"backspace", VK_BACK},
    KeyName{"tab", VK_TAB},         KeyName{"space", VK_SPACE},       KeyName{"home", VK_HOME},
    KeyName{"delete", VK_DELETE},   KeyName{"shift", VK_SHIFT},       KeyName{"control", VK_CONTROL},
    KeyName{"power", VK_OFF},       KeyName{"f6", VK_F6},             KeyName{"f7", VK_F7},
};

struct MessageName {
  std::string_view name;
  UINT message;
};

// WM_USER and WM_APP stand only for the first number of their ranges. A message above them has to
// be given as a number, for example 0x401 for WM_USER + 1.
constexpr std::array kMessageNames = {
    MessageName{"WM_NULL", WM_NULL},
    MessageName{"WM_CREATE", WM_CREATE},
    MessageName{"WM_DESTROY", WM_DESTROY},
    MessageName{"WM_MOVE", WM_MOVE},
    MessageName{"WM_SIZE", WM_SIZE},
    MessageName{"WM_ACTIVATE", WM_ACTIVATE},
    MessageName{"WM_SETFOCUS", WM_SETFOCUS},
    MessageName{"WM_KILLFOCUS", WM_KILLFOCUS},
    MessageName{"WM_ENABLE", WM_ENABLE},
    MessageName{"WM_SETTEXT", WM_SETTEXT},
    MessageName{"WM_GETTEXTLENGTH", WM_GETTEXTLENGTH},
    MessageName{"WM_PAINT", WM_PAINT},
    MessageName{"WM_CLOSE", WM_CLOSE},
    MessageName{"WM_QUIT", WM_QUIT},
    MessageName{"WM_ERASEBKGND", WM_ERASEBKGND},
    MessageName{"WM_SHOWWINDOW", WM_SHOWWINDOW},
    MessageName{"WM_SETTINGCHANGE", WM_SETTINGCHANGE},
    MessageName{"WM_CANCELMODE", WM_CANCELMODE},
    MessageName{"WM_COMMAND", WM_COMMAND},
    MessageName{"WM_SYSCOMMAND", WM_SYSCOMMAND},
    MessageName{"WM_TIMER", WM_TIMER},
    MessageName{"WM_HSCROLL", WM_HSCROLL},
    MessageName{"WM_VSCROLL", WM_VSCROLL},
    MessageName{"WM_KEYDOWN", WM_KEYDOWN},
    MessageName{"WM_KEYUP", WM_KEYUP},
    MessageName{"WM_CHAR", WM_CHAR},
    MessageName{"WM_MOUSEMOVE", WM_MOUSEMOVE},
    MessageName{"WM_LBUTTONDOWN", WM_LBUTTONDOWN},
    MessageName{"WM_LBUTTONUP", WM_LBUTTONUP},
    MessageName{"WM_LBUTTONDBLCLK", WM_LBUTTONDBLCLK},
    MessageName{"WM_HIBERNATE", WM_HIBERNATE},
    MessageName{"WM_USER", WM_USER},
    MessageName{"WM_APP", WM_APP},
};

struct RootName {
  std::string_view short_name;
  std::string_view long_name;
  HKEY root;
};

// The array is built on the first call and shared by later ones.
const std::array<RootName, 4>& RootNames() {
  static const std::array<RootName, 4> names = {
      RootName{"HKCU", "HKEY_CURRENT_USER", HKEY_CURRENT_USER},
      RootName{"HKLM", "HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
      RootName{"HKCR", "HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
      RootName{"HKU", "HKEY_USERS", HKEY_USERS},
  };
  return names;
}

struct TypeName {
  std::string_view name;
  DWORD type;
};

constexpr std::array kTypeNames = {
    TypeName{"REG_NONE", REG_NONE},   TypeName{"REG_SZ", REG_SZ},         TypeName{"REG_EXPAND_SZ", REG_EXPAND_SZ},
    TypeName{"REG_BINARY", REG_BINARY}, TypeName{"REG_DWORD", REG_DWORD}, TypeName{"REG_MULTI_SZ", REG_MULTI_SZ},
};

// Changes ASCII letters only and ignores the locale, so the bytes of a multi-byte UTF-8 character
// pass through untouched.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// Appends each unit low byte first, then a two-byte terminator: "A" becomes 41 00 00 00. Empty
// text still adds the terminator.
void AppendText(std::vector<BYTE>& bytes, std::u16string_view text) {
  for (char16_t unit : text) {
    bytes.push_back(static_cast<BYTE>(unit & 0xFF));
    bytes.push_back(static_cast<BYTE>(unit >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
}

// Reverses AppendText but keeps the terminators, which callers strip. An odd last byte has no
// partner and is dropped.
std::u16string TextOf(const BYTE* bytes, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2)
    text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  return text;
}

// The two characters backslash and zero, since a real NUL cannot travel inside a command-line
// argument.
constexpr std::string_view kMultiSeparator = "\\0";

}  // namespace

std::optional<long long> ParseInteger(std::string_view text) {
  // The sign comes off before the prefix test, so "-0x10" gives -16. A second '-' is refused,
  // because from_chars takes no sign for an unsigned value.
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  int base = 10;
  // Needs at least one character after the prefix. A bare "0x" stays decimal, where parsing stops
  // at the 'x' and the text is refused.
  if (text.size() > 2 && text[0] == '0' && Lower(text[1]) == 'x') {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  unsigned long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // from_chars reports values beyond 64 bits; the 2^62 limit then keeps both the cast to signed
  // and the negation in range.
  if (error != std::errc() || end != text.data() + text.size() || value > (1ull << 62)) return std::nullopt;
  return negative ? -static_cast<long long>(value) : static_cast<long long>(value);
}

// Both bounds are inclusive.
std::optional<long long> ParseInteger(std::string_view text, long long low, long long high) {
  const auto value = ParseInteger(text);
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> ParseByteSize(std::string_view text) {
  constexpr std::uint64_t kMaxBytes = 1ull << 62;
  // The 'B' goes first so that the unit letter becomes the last character: "64MB" becomes "64M",
  // then 64 with unit 2^20, giving 67,108,864. "512B" is simply 512.
  if (!text.empty() && Lower(text.back()) == 'b') text.remove_suffix(1);
  std::uint64_t unit = 1;
  if (!text.empty()) {
    for (const auto& [letter, shift] : {std::pair{'k', 10}, std::pair{'m', 20}, std::pair{'g', 30}}) {
      if (Lower(text.back()) == letter) {
        unit = 1ull << shift;
        text.remove_suffix(1);
        break;
      }
    }
  }
  // Refuses a unit without a count, such as "KB".
  if (text.empty()) return std::nullopt;
  std::uint64_t count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  // Dividing the limit instead of multiplying the count avoids overflow. With G the largest count
  // is 2^62 / 2^30 = 2^32.
  if (error != std::errc() || end != text.data() + text.size() || count > kMaxBytes / unit) return std::nullopt;
  return count * unit;
}

std::optional<BYTE> ParseKeyName(std::string_view name) {
  for (const auto& key : kKeyNames)
    if (EqualIgnoringCase(key.name, name)) return key.vk;
  // The virtual-key codes of letters and digits equal their upper-case ASCII codes, so "q" and "Q"
  // both give 'Q' (0x51).
  if (name.size() == 1) {
    const char c = Lower(name[0]);
    if (c >= 'a' && c <= 'z') return static_cast<BYTE>(c - 'a' + 'A');
    if (c >= '0' && c <= '9') return static_cast<BYTE>(c);
  }
  return std::nullopt;
}

std::optional<UINT> ParseMessageNumber(std::string_view text) {
  // A number outside 0 to 0xFFFF falls through to the names, matches none and ends as nullopt.
  if (const auto number = ParseInteger(text, 0, 0xFFFF)) return static_cast<UINT>(*number);
  for (const auto& entry : kMessageNames)
    if (EqualIgnoringCase(entry.name, text)) return entry.message;
  return std::nullopt;
}

std::optional<RegistryPath> ParseRegistryPath(std::string_view text) {
  // Without a backslash the whole text is the root and the sub-key stays empty. Otherwise trailing
  // backslashes are trimmed, so "HKLM\Software\App\" gives HKLM with "Software\App".
  const std::size_t slash = text.find('\\');
  const std::string_view root = text.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : text.substr(slash + 1);
  while (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
  for (const auto& name : RootNames()) {
    if (EqualIgnoringCase(root, name.short_name) || EqualIgnoringCase(root, name.long_name))
      return RegistryPath{name.root, ce::Utf8ToWide(rest)};
  }
  return std::nullopt;
}

std::optional<RegistryData> ParseRegistryData(std::string_view type, std::string_view data) {
  const TypeName* found = nullptr;
  for (const auto& name : kTypeNames)
    if (EqualIgnoringCase(name.name, type)) found = &name;
  if (!found) return std::nullopt;
  RegistryData result{found->type, {}};
  switch (found->type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
      AppendText(result.bytes, ce::Utf8ToWide(data));
      break;
    case REG_MULTI_SZ: {
      // Each entry gets its own terminator and the list one more after the loop: "a\0b" becomes 61
      // 00 00 00 62 00 00 00 00 00. A separator at the very end adds no empty entry, and empty
      // data leaves just the final terminator.
      while (!data.empty()) {
        const std::size_t end = data.find(kMultiSeparator);
        AppendText(result.bytes, ce::Utf8ToWide(data.substr(0, end)));
        data = end == std::string_view::npos ? std::string_view{} : data.substr(end + kMultiSeparator.size());
      }
      result.bytes.push_back(0);
      result.bytes.push_back(0);
      break;
    }
    case REG_DWORD: {
      // The range covers signed and unsigned 32-bit spellings, so -1 and 0xFFFFFFFF store the same
      // four bytes.
      const auto value = ParseInteger(data, -0x80000000ll, 0xFFFFFFFFll);
      if (!value) return std::nullopt;
      const auto dword = static_cast<DWORD>(*value);
      // Lowest byte first: 5 is stored as 05 00 00 00.
      for (int shift = 0; shift < 32; shift += 8) result.bytes.push_back(static_cast<BYTE>(dword >> shift));
      break;
    }
    case REG_BINARY:
    case REG_NONE: {
      // Holds the first digit of a pair until the second arrives. Spaces are skipped even inside a
      // pair, so "0a 1b" and "0 a1b" both give 0a 1b.
      std::optional<int> high;
      for (char c : data) {
        if (c == ' ') continue;
        const auto digit = HexDigit(c);
        if (!digit) return std::nullopt;
        if (high) {
          result.bytes.push_back(static_cast<BYTE>(*high << 4 | *digit));
          high.reset();
        } else {
          high = digit;
        }
      }
      // A digit left over means an odd count, as in "0a1", which cannot form whole bytes.
      if (high) return std::nullopt;
      break;
    }
  }
  return result;
}

std::string FormatRegistryData(DWORD type, const BYTE* bytes, std::size_t size) {
  // Stays in use for types the table lacks, for example "REG_UNKNOWN(11)", whose data is then
  // printed as hex.
  std::string name = "REG_UNKNOWN(" + std::to_string(type) + ")";
  for (const auto& entry : kTypeNames)
    if (entry.type == type) name = std::string(entry.name);
  std::string text;
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
      std::u16string wide = TextOf(bytes, size);
      // Text ends at its first NUL, so the stored terminator and whatever follows it are not
      // printed. Data without a terminator is printed whole.
      if (const auto end = wide.find(u'\0'); end != std::u16string::npos) wide.resize(end);
      text = ce::WideToUtf8(wide);
      break;
    }
    case REG_MULTI_SZ: {
      std::u16string wide = TextOf(bytes, size);
      while (!wide.empty() && wide.back() == u'\0') wide.pop_back();
      // With the closing terminators gone, each remaining NUL divides two entries and is printed
      // as the separator ParseRegistryData accepts.
      for (char16_t unit : wide) {
        if (unit == u'\0')
          text += kMultiSeparator;
        else
          text += ce::WideToUtf8(std::u16string_view(&unit, 1));
      }
      break;
    }
    case REG_DWORD:
      // Only four bytes make a number; a REG_DWORD of another size falls through to the hex dump,
      // so no byte past the data is read.
      if (size == 4) {
        // The top byte is widened to DWORD before the shift, because shifting it as an int could
        // reach the sign bit.
        const DWORD value = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<DWORD>(bytes[3]) << 24;
        text = std::to_string(value);
        break;
      }
      [[fallthrough]];
    default:
      for (std::size_t i = 0; i < size; ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
      }
  }
  return name + " " + text;
}

std::optional<std::int64_t> ParseIsoTime(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // Takes exactly the given number of characters off the front of text. The end check refuses a
  // shorter run of digits, such as "8:" where two are needed.
  const auto number = [&text](std::size_t digits, int& out) {
    if (text.size() < digits) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + digits, out);
    if (error != std::errc() || end != text.data() + digits) return false;
    text.remove_prefix(digits);
    return true;
  };
  // Consumes the character only on a match and otherwise leaves text alone, which lets the same
  // helper serve required and optional parts.
  const auto literal = [&text](char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
  };
  if (!number(4, year) || !literal('-') || !number(2, month) || !literal('-') || !number(2, day)) return std::nullopt;
  if (!literal('T') && !literal(' ')) return std::nullopt;
  if (!number(2, hour) || !literal(':') || !number(2, minute)) return std::nullopt;
  // Seconds may be absent, but once the colon is there two digits must follow.
  if (literal(':') && !number(2, second)) return std::nullopt;
  int offset_minutes = 0;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    const int sign = text.front() == '-' ? -1 : 1;
    text.remove_prefix(1);
    int offset_hours = 0, offset_rest = 0;
    if (!number(2, offset_hours)) return std::nullopt;
    // The result is ignored on purpose: the colon is optional, so "+0200" and "+02:00" mean the
    // same.
    literal(':');
    if (!number(2, offset_rest) || offset_hours > 14 || offset_rest > 59) return std::nullopt;
    offset_minutes = sign * (offset_hours * 60 + offset_rest);
  } else {
    literal('Z');
  }
  // By now everything must be consumed, so fractions of a second or trailing text are refused, as
  // is a leap second written as 60.
  if (!text.empty() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // ok() rejects dates the calendar lacks, such as 30 February. Years before 1601 precede the zero
  // point of the tick count.
  if (!date.ok() || year < 1601) return std::nullopt;
  constexpr std::int64_t kTicksPerSecond = 10'000'000;
  constexpr std::int64_t kUnixEpochTicks = 116'444'736'000'000'000;
  // The offset is subtracted to reach UTC: 08:30 at +02:00 is 06:30. Multiplying by 86400ll makes
  // the sum 64-bit, as seconds since 1970 can exceed 32 bits.
  const std::int64_t seconds = std::chrono::sys_days(date).time_since_epoch().count() * 86400ll + hour * 3600 +
                               minute * 60 + second - offset_minutes * 60ll;
  // Moves the origin from 1970 to 1601; 1970-01-01T00:00:01Z gives 116,444,736,010,000,000.
  return kUnixEpochTicks + seconds * kTicksPerSecond;
}

}  // namespace cectl
