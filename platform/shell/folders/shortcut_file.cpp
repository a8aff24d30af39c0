/*
 * Writes shortcut files and reads their targets back. SHCreateShortcut stores the text that
 * ShortcutText builds; SHGetShortcutTarget goes through ReadShortcut, which loads the file and
 * leaves the checking to ParseShortcut. Both directions convert through the ANSI code page, so a
 * character outside it does not survive the round trip.
 */
#include "shell/folders/shortcut_file.h"

#include <charconv>

#include "ce/shell_folders.h"
#include "windows.h"

namespace ce::shell {
namespace {

// A shortcut is a line; anything longer than a page is not one.
constexpr DWORD kMaxShortcutBytes = 4096;

std::u16string Widen(std::string_view text) {
  // The conversion treats a length of zero as an error, so empty text is answered before the call.
  if (text.empty()) return {};
  // The first call only measures; the second fills a string of exactly that size.
  const int count = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::u16string wide(static_cast<size_t>(count > 0 ? count : 0), u'\0');
  if (count > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), count);
  return wide;
}

// Closes the handle on each way out of the function that opened it. It must not be copied, as both
// copies would close the same handle.
struct FileHandle {
  HANDLE handle;
  ~FileHandle() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

}  // namespace

std::string ShortcutText(std::u16string_view target) {
  const int bytes =
      WideCharToMultiByte(CP_ACP, 0, target.data(), static_cast<int>(target.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) {
    WideCharToMultiByte(CP_ACP, 0, target.data(), static_cast<int>(target.size()), narrow.data(), bytes, nullptr,
                        nullptr);
  }
  // The count is of UTF-16 units in the wide target, not of bytes written: \Windows\tool.exe gives
  // "17#\Windows\tool.exe".
  return std::to_string(target.size()) + "#" + narrow;
}

std::optional<std::u16string> ParseShortcut(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '\0')) text.remove_suffix(1);
  const size_t hash = text.find('#');
  if (hash == std::string_view::npos || hash == 0) return std::nullopt;
  size_t length = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + hash, length);
  // The number must fill everything before the hash: "12a#x" stops at the a and is refused, and so
  // is a number too large for size_t.
  if (error != std::errc() || end != text.data() + hash) return std::nullopt;
  std::u16string target = Widen(text.substr(hash + 1));
  // The count is the writer's; a target that disagrees with it is still the best reading.
  if (length < target.size()) target.resize(length);
  return target;
}

std::optional<std::u16string> ReadShortcut(LPCWSTR path) {
  const FileHandle file{CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)};
  if (file.handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string text(kMaxShortcutBytes, '\0');
  DWORD read = 0;
  if (!ReadFile(file.handle, text.data(), kMaxShortcutBytes, &read, nullptr)) return std::nullopt;
  // Drops the unused rest of the buffer, so only bytes from the file are parsed.
  text.resize(read);
  auto target = ParseShortcut(text);
  // Failed file calls set the last error themselves, but a parse failure sets none.
  if (!target) SetLastError(ERROR_INVALID_DATA);
  return target;
}

}  // namespace ce::shell

extern "C" {

BOOL SHCreateShortcut(LPWSTR shortcut, LPWSTR target) {
  if (!shortcut || !target) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string text = ce::shell::ShortcutText(target);
  // CREATE_NEW makes the call fail on an existing file and leave its contents alone.
  const ce::shell::FileHandle file{CreateFile(shortcut, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr)};
  if (file.handle == INVALID_HANDLE_VALUE) return FALSE;
  DWORD written = 0;
  return WriteFile(file.handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

BOOL SHGetShortcutTarget(LPCWSTR shortcut, LPWSTR target, int max_chars) {
  if (!shortcut || !target || max_chars <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto read = ce::shell::ReadShortcut(shortcut);
  if (!read) return FALSE;
  // One place is needed for the terminator, so a target of 17 characters needs max_chars of at
  // least 18. Nothing is written to the buffer when it is too small.
  if (read->size() >= static_cast<size_t>(max_chars)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::copy(read->begin(), read->end(), target);
  target[read->size()] = u'\0';
  return TRUE;
}

}  // extern "C"
