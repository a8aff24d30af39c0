// The temporary folder ("\Temp\") and unique temporary file names in any folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "ce/errors.h"
#include "ce/files.h"
#include "kernel/files/file_metadata.h"
#include "kernel/files/host_error.h"
#include "kernel/files/path_map.h"
#include "kernel/core/unique_fd.h"

namespace {

constexpr std::u16string_view kTempPath = u"\\Temp\\";
// A longer prefix is cut and a shorter one is not padded: "~abc" gives "~ab", while "x" stays "x".
constexpr std::size_t kPrefixLength = 3;

// Works from the top four bits down, so small values keep their leading zeros: 0x1F becomes
// "001F".
void AppendHex4(std::u16string& out, unsigned value) {
  constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(value >> shift) & 0xF]);
}

// A separator is added just when the folder lacks one, so "\Temp" and "\Temp\" both give
// "\Temp\x1A2B.tmp" for prefix "x" and 0x1A2B.
std::u16string TempName(std::u16string_view folder, std::u16string_view prefix, unsigned unique) {
  std::u16string name(folder);
  if (!name.empty() && name.back() != u'\\' && name.back() != u'/') name.push_back(u'\\');
  name += prefix.substr(0, kPrefixLength);
  AppendHex4(name, unique);
  name += u".tmp";
  return name;
}

}  // namespace

extern "C" DWORD GetTempPath(DWORD buffer_length, LPWSTR buffer) {
  // The folder is part of the device's layout; make it again if someone removed it.
  if (auto folder = ce::MapDevicePath(kTempPath, ce::PathMapMode::kParentMustExist)) {
    ::mkdir(folder->c_str(), 0777);
  }
  // The length is 6 without the terminator. A missing buffer, or one of 6 characters or fewer, is
  // left untouched and the answer is 7, the size to allocate.
  const auto length = static_cast<DWORD>(kTempPath.size());
  if (!buffer || buffer_length <= length) return length + 1;
  std::copy(kTempPath.begin(), kTempPath.end(), buffer);
  buffer[length] = u'\0';
  return length;
}

// With unique 0 the name is numbered from a value of the clock upwards until a name is free, and
// that file is created empty; otherwise the name is made from unique and nothing is created.
extern "C" UINT GetTempFileName(LPCWSTR path_name, LPCWSTR prefix, UINT unique,
                                LPWSTR temp_file_name) {
  if (!path_name || !temp_file_name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::u16string_view folder(path_name);
  const std::u16string_view prefix_text = prefix ? std::u16string_view(prefix) : u"";
  // The limit counts the terminator too, so the longest name written is MAX_PATH - 1 characters.
  auto finish = [&](const std::u16string& name, UINT number) -> UINT {
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    std::copy(name.begin(), name.end(), temp_file_name);
    temp_file_name[name.size()] = u'\0';
    return number;
  };
  if (unique != 0) return finish(TempName(folder, prefix_text, unique & 0xFFFF), unique & 0xFFFF);

  const auto folder_host = ce::MapDevicePath(folder, ce::PathMapMode::kMustExist);
  if (!folder_host) {
    // The missing thing here is the folder itself, which callers expect to be reported as a path
    // error.
    if (GetLastError() == ERROR_FILE_NOT_FOUND) SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // Mixing in the process id makes it less likely that two processes start at the same number.
  const unsigned start = static_cast<unsigned>(now.tv_nsec ^ ::getpid()) & 0xFFFF;
  for (unsigned step = 0; step < 0x10000; ++step) {
    // Zero is the failure result, so a count that wraps past 0xFFFF uses 1 in its place.
    const unsigned number = ((start + step) & 0xFFFF) ? (start + step) & 0xFFFF : 1;
    const std::u16string name = TempName(folder, prefix_text, number);
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    const auto host = ce::MapDevicePath(name, ce::PathMapMode::kParentMustExist);
    if (!host) return 0;
    // O_EXCL makes the test for a free name and the creation one step, so two callers cannot both
    // get the same file.
    const ce::UniqueFd fd(::open(host->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 0666));
    if (fd) {
      ce::StoreCreationTime(fd.get(), ce::CurrentFileTime());
      // The length was checked before the file was made, so this call cannot fail and leave a file
      // behind.
      return finish(name, number);
    }
    // Just a taken name is worth another try; other host errors would meet the next number too.
    if (errno != EEXIST) {
      ce::FailFromErrno();
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}
