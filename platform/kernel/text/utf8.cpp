/*
 * Converts text between UTF-8 bytes and UTF-16 units, each direction in one pass over the source
 * with output through a BoundedWriter on the target span. Decoding looks up a rule from the lead
 * byte, gathers the sequence and emits one unit or a surrogate pair; encoding joins pairs first
 * and then picks the byte length from the value. Malformed input does not stop either loop: it
 * becomes U+FFFD and sets the flag returned beside the writer's count.
 */
#include <cstdint>

#include "kernel/text/bounded_writer.h"
#include "kernel/text/convert.h"

namespace ce {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The well-formed byte sequences: a lead byte fixes the length and the range of the second byte;
// later bytes are 0x80-0xBF. This rejects overlong forms, surrogates and values above U+10FFFF.
struct LeadRule {
  int length;
  unsigned char second_low;
  unsigned char second_high;
};

// Length 0 marks a byte that cannot start a multi-byte sequence, such as a stray 0x80 or 0xC0. The
// 0xED test must stay ahead of the 0xE1-0xEF range, which would otherwise let encoded surrogates
// through.
LeadRule RuleFor(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

void PutCodePoint(BoundedWriter<char16_t>& out, std::uint32_t code_point) {
  if (code_point < 0x10000) {
    out.Put(static_cast<char16_t>(code_point));
    return;
  }
  // U+1F600 leaves 0xF600 here: its top ten bits, 0x3D, give 0xD83D and its low ten, 0x200, give
  // 0xDE00.
  code_point -= 0x10000;
  out.Put(static_cast<char16_t>(0xD800 + (code_point >> 10)));
  out.Put(static_cast<char16_t>(0xDC00 + (code_point & 0x3FF)));
}

}  // namespace

ConvertResult DecodeUtf8(std::string_view source, std::span<char16_t> target) {
  BoundedWriter<char16_t> out(target);
  bool replaced = false;
  std::size_t i = 0;
  while (i < source.size()) {
    const auto lead = static_cast<unsigned char>(source[i]);
    if (lead < 0x80) {
      out.Put(lead);
      ++i;
      continue;
    }
    const LeadRule rule = RuleFor(lead);
    // Keeps the payload bits of the lead: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // With length 0 the value goes unused.
    std::uint32_t code_point = lead & (0xFF >> (rule.length + 1));
    std::size_t taken = 1;
    bool complete = rule.length > 0;
    for (int k = 1; complete && k < rule.length; ++k) {
      if (i + taken >= source.size()) {
        complete = false;
        break;
      }
      const auto next = static_cast<unsigned char>(source[i + taken]);
      const unsigned char low = k == 1 ? rule.second_low : 0x80;
      const unsigned char high = k == 1 ? rule.second_high : 0xBF;
      // The offending byte is not counted in taken, so the outer loop reads it again as a lead: E2
      // 82 41 gives one U+FFFD and then 'A'.
      if (next < low || next > high) {
        complete = false;
        break;
      }
      code_point = (code_point << 6) | (next & 0x3F);
      ++taken;
    }
    if (complete) {
      PutCodePoint(out, code_point);
    } else {
      // The lead and the valid continuation bytes after it are one ill-formed subsequence.
      out.Put(kReplacement);
      replaced = true;
    }
    i += taken;
  }
  return {out.count(), replaced};
}

ConvertResult EncodeUtf8(std::u16string_view source, std::span<char> target) {
  BoundedWriter<char> out(target);
  bool replaced = false;
  for (std::size_t i = 0; i < source.size(); ++i) {
    std::uint32_t code_point = source[i];
    if (code_point >= 0xD800 && code_point < 0xE000) {
      // A high surrogate counts only with a low one right after it; otherwise just this unit is
      // replaced and the next is examined on its own.
      const bool pair = code_point < 0xDC00 && i + 1 < source.size() && source[i + 1] >= 0xDC00 &&
                        source[i + 1] < 0xE000;
      if (pair) {
        code_point = 0x10000 + ((code_point - 0xD800) << 10) + (source[i + 1] - 0xDC00);
        ++i;
      } else {
        code_point = kReplacement;
        replaced = true;
      }
    }
    if (code_point < 0x80) {
      out.Put(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
      out.Put(static_cast<char>(0xC0 | (code_point >> 6)));
      out.Put(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
      out.Put(static_cast<char>(0xE0 | (code_point >> 12)));
      out.Put(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
      out.Put(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
      out.Put(static_cast<char>(0xF0 | (code_point >> 18)));
      out.Put(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
      out.Put(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
      out.Put(static_cast<char>(0x80 | (code_point & 0x3F)));
    }
  }
  return {out.count(), replaced};
}

}  // namespace ce
