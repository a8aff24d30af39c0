// MultiByteToWideChar and WideCharToMultiByte over the two code pages the device uses.
#include <cstring>
#include <string_view>

#include "ce/errors.h"
#include "ce/text.h"
#include "kernel/text/convert.h"

namespace {

enum class CodePage { kAnsi, kUtf8, kUnknown };

inline constexpr UINT kWindows1252 = 1252;

CodePage Resolve(UINT code_page) {
  switch (code_page) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_THREAD_ACP:
    case kWindows1252:
      return CodePage::kAnsi;
    case CP_UTF8:
      return CodePage::kUtf8;
    default:
      return CodePage::kUnknown;
  }
}

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

// The platform's answer for a measured result: the length when it was only asked for, when it
// fits, or else ERROR_INSUFFICIENT_BUFFER.
int Finish(const ce::ConvertResult& result, int capacity) {
  if (result.length > static_cast<std::size_t>(INT32_MAX)) return Fail(ERROR_INVALID_PARAMETER);
  if (capacity != 0 && result.length > static_cast<std::size_t>(capacity)) {
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  return static_cast<int>(result.length);
}

}  // namespace

extern "C" UINT GetACP() { return kWindows1252; }

extern "C" int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR source, int source_bytes,
                                   LPWSTR target, int target_chars) {
  if (source == nullptr || source_bytes == 0 || source_bytes < -1 || target_chars < 0 ||
      (target == nullptr && target_chars != 0)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  const CodePage page = Resolve(code_page);
  if (page == CodePage::kUnknown) return Fail(ERROR_INVALID_PARAMETER);
  // A length of -1 converts the terminator too.
  const std::size_t length =
      source_bytes == -1 ? std::strlen(source) + 1 : static_cast<std::size_t>(source_bytes);
  const std::string_view input(source, length);
  const std::span<char16_t> output(target, target == nullptr ? 0 : target_chars);

  const ce::ConvertResult result =
      page == CodePage::kUtf8 ? ce::DecodeUtf8(input, output) : ce::DecodeCp1252(input, output);
  if (result.replaced && (flags & MB_ERR_INVALID_CHARS) != 0) {
    return Fail(ERROR_NO_UNICODE_TRANSLATION);
  }
  return Finish(result, target_chars);
}

extern "C" int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR source, int source_chars,
                                   LPSTR target, int target_bytes, LPCSTR default_char,
                                   LPBOOL used_default_char) {
  if (source == nullptr || source_chars == 0 || source_chars < -1 || target_bytes < 0 ||
      (target == nullptr && target_bytes != 0)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  const CodePage page = Resolve(code_page);
  if (page == CodePage::kUnknown) return Fail(ERROR_INVALID_PARAMETER);
  // UTF-8 has every character, so a default character makes no sense there.
  if (page == CodePage::kUtf8 && (default_char != nullptr || used_default_char != nullptr)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  const std::size_t length = source_chars == -1 ? std::u16string_view(source).size() + 1
                                                : static_cast<std::size_t>(source_chars);
  const std::u16string_view input(source, length);
  const std::span<char> output(target, target == nullptr ? 0 : target_bytes);

  if (page == CodePage::kUtf8) {
    const ce::ConvertResult result = ce::EncodeUtf8(input, output);
    if (result.replaced && (flags & WC_ERR_INVALID_CHARS) != 0) {
      return Fail(ERROR_NO_UNICODE_TRANSLATION);
    }
    return Finish(result, target_bytes);
  }
  const char fallback = default_char != nullptr ? *default_char : '?';
  const ce::ConvertResult result = ce::EncodeCp1252(input, output, fallback);
  if (used_default_char != nullptr) *used_default_char = result.replaced ? TRUE : FALSE;
  return Finish(result, target_bytes);
}

// The runtime library's conversions: they stop at the terminator or after `count` units and
// return the units written without the terminator; a null target asks for the length.
std::size_t mbstowcs(char16_t* target, const char* source, std::size_t count) {
  if (source == nullptr) return static_cast<std::size_t>(-1);
  const std::string_view input(source);
  if (target == nullptr) return input.size();
  const std::size_t written = ce::DecodeCp1252(input.substr(0, count), {target, count}).length;
  if (written < count) target[written] = u'\0';
  return written;
}

std::size_t wcstombs(char* target, const char16_t* source, std::size_t count) {
  if (source == nullptr) return static_cast<std::size_t>(-1);
  const std::u16string_view input(source);
  // The library refuses text the code page cannot hold rather than guessing.
  if (ce::EncodeCp1252(input, {}, '?').replaced) return static_cast<std::size_t>(-1);
  if (target == nullptr) return input.size();
  const std::size_t written = ce::EncodeCp1252(input.substr(0, count), {target, count}, '?').length;
  if (written < count) target[written] = '\0';
  return written;
}
