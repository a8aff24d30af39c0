/*
 * Gives the span-based conversions a form that returns an owned string, allocating once for the
 * longest possible output.
 */
#include "kernel/text/convert.h"

namespace ce {
namespace {

// One pass into a buffer sized for the worst case, then trimmed.
template <typename Result, typename Source, typename Pass>
Result Convert(Source source, std::size_t worst_case, Pass pass) {
  Result result(worst_case, {});
  result.resize(pass(source, std::span(result)).length);
  return result;
}

}  // namespace

std::u16string Utf8ToWide(std::string_view text) {
  // UTF-8 never yields more units than it has bytes: four bytes make at most a surrogate pair.
  return Convert<std::u16string>(text, text.size(), DecodeUtf8);
}

std::string WideToUtf8(std::u16string_view text) {
  // A unit takes at most three bytes; a surrogate pair takes four for two units.
  return Convert<std::string>(text, text.size() * 3, EncodeUtf8);
}

std::u16string AnsiToWide(std::string_view text) {
  return Convert<std::u16string>(text, text.size(), DecodeCp1252);
}

std::string WideToAnsi(std::u16string_view text) {
  return Convert<std::string>(text, text.size(),
                              [](std::u16string_view source, std::span<char> target) {
                                return EncodeCp1252(source, target, '?');
                              });
}

}  // namespace ce
