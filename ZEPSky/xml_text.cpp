/*
 * Turns the raw bytes of a document's texts into values the program can use, without shared state.
 * Cutting works on bytes and returns a view into the caller's buffer, so that buffer must outlive
 * the result. Text parsing runs in a fixed order: bytes to UTF-16, then entity references, then
 * trimming, so a blank or apostrophe written as a reference is trimmed too. Number parsing reads
 * the bytes directly and decodes no references.
 */
#include "xml_text.h"

#include <algorithm>
#include <optional>

#include <windows.h>

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the UTF-8 sequence a lead byte begins; 0 for any other byte.
std::size_t SequenceLength(char c) {
  // 0xC0 and 0xC1 could only begin overlong forms, and bytes above 0xF4 would lead past U+10FFFF,
  // so they count as no lead byte.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0xC2 && byte <= 0xDF) return 2;
  if (byte >= 0xE0 && byte <= 0xEF) return 3;
  if (byte >= 0xF0 && byte <= 0xF4) return 4;
  return 0;
}

// Well-formed UTF-8 decoded; anything else one unit per byte, as the service's older documents
// were written in a single-byte code page.
std::u16string DecodeBytes(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  // The first call only measures. MB_ERR_INVALID_CHARS makes a single bad byte fail the whole
  // call, so a text is decoded entirely one way or entirely the other, never as a mix.
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (length <= 0) {
    std::u16string out(bytes.size(), u'\0');
    std::transform(bytes.begin(), bytes.end(), out.begin(),
                   [](char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); });
    return out;
  }
  std::u16string out(static_cast<std::size_t>(length), u'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size, out.data(), length);
  return out;
}

struct NamedEntity {
  std::u16string_view name;
  char16_t character;
};
constexpr NamedEntity kNamedEntities[] = {
    {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}};

// "#65" or "#x41": a character that may stand in a text (not NUL, not a surrogate).
std::optional<char32_t> NumericReference(std::u16string_view body) {
  if (body.size() < 2 || body[0] != u'#') return std::nullopt;
  const bool hex = body[1] == u'x' || body[1] == u'X';
  const std::u16string_view digits = body.substr(hex ? 2 : 1);
  if (digits.empty()) return std::nullopt;
  char32_t value = 0;
  for (const char16_t c : digits) {
    int digit = -1;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    else if (hex && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    else if (hex && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    if (digit < 0) return std::nullopt;
    // Checking the limit after each digit keeps the value from wrapping on long digit runs: it is
    // at most 0x10FFFF before a step, and sixteen times that still fits 32 bits. "#x41" goes 4,
    // then 4 * 16 + 1 = 65.
    value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    if (value > 0x10FFFF) return std::nullopt;
  }
  if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return value;
}

std::optional<char32_t> Reference(std::u16string_view body) {
  for (const auto& entity : kNamedEntities) {
    if (body == entity.name) return entity.character;
  }
  return NumericReference(body);
}

void AppendCodePoint(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
    return;
  }
  // Above U+FFFF a surrogate pair is needed. U+1F600 leaves 0xF600, whose upper bits 0x3D give
  // 0xD83D and whose lower ten bits 0x200 give 0xDE00.
  c -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (c >> 10));
  out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

// Entity references replaced by their characters; an "&" that begins none stays as it is.
std::u16string DecodeReferences(std::u16string_view text) {
  constexpr std::size_t kLongestBody = 10;  // "#x0010FFFF"
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
      const std::size_t semicolon = text.find(u';', i + 1);
      // The limit keeps a stray "&" from pairing with a distant semicolon. It also leaves
      // "&#0000000065;" as it is, since that body has 11 units.
      if (semicolon != std::u16string_view::npos && semicolon - i - 1 <= kLongestBody) {
        if (const auto c = Reference(text.substr(i + 1, semicolon - i - 1))) {
          AppendCodePoint(out, *c);
          // The loop's own increment then steps past the semicolon. The output is not scanned
          // again, so "&amp;lt;" becomes "&lt;" and not "<".
          i = semicolon;
          continue;
        }
      }
    }
    out += text[i];
  }
  return out;
}

bool IsTrimmed(char16_t c) { return c == u' ' || c == u'\'' || c == u'\t' || c == u'\r' || c == u'\n'; }

}  // namespace

std::string_view CapTagText(std::string_view text) {
  if (text.size() <= kTagTextLimit) return text;
  const std::size_t cut = kTagTextLimit;
  // The byte at the cut is the first one left out. If it begins a character, the cut already falls
  // between two characters.
  if (!IsContinuation(text[cut])) return text.substr(0, cut);
  // A split character has at most three bytes before the cut, so the search goes back no further
  // than index 96. A three-byte character at 98 to 100 is found at 98 and ends at 101, past the
  // cut, so 98 bytes are returned.
  std::size_t lead = cut - 1;
  while (lead + 3 > cut && lead > 0 && IsContinuation(text[lead])) --lead;
  const std::size_t length = SequenceLength(text[lead]);
  // Bytes that form no whole character across the cut are cut at the plain limit. The last test
  // also keeps the loop below inside the text.
  if (length == 0 || lead + length <= cut || lead + length > text.size()) return text.substr(0, cut);
  for (std::size_t i = lead + 1; i < lead + length; ++i) {
    if (!IsContinuation(text[i])) return text.substr(0, cut);
  }
  return text.substr(0, lead);
}

int ParseTagNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Clamping at every digit keeps the next multiplication within range however long the run is.
    // "99999999999" gives 2147483647, and with a minus sign -2147483647.
    value = std::min(value * 10 + (text[i] - '0'), 0x7FFFFFFFLL);
  }
  return static_cast<int>(negative ? -value : value);
}

std::u16string ParseTagText(std::string_view text) {
  std::u16string out = DecodeReferences(DecodeBytes(text));
  const auto first = std::find_if_not(out.begin(), out.end(), IsTrimmed);
  out.erase(out.begin(), first);
  while (!out.empty() && IsTrimmed(out.back())) out.pop_back();
  return out;
}
