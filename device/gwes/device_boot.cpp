/*
 * Launches programs at boot: one function creates the services process directly, the other walks
 * the start-up folder and hands each file to ShellExecuteEx. A file that cannot be opened is
 * logged and the walk goes on.
 */
#include "device_boot.h"

#include <string>

#include "ce/files.h"
#include "ce/handle.h"
#include "ce/process.h"
#include "ce/shell_execute.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"

namespace ce::gwes::device {
namespace {

constexpr char16_t kStartUpFolder[] = u"\\Windows\\StartUp\\";

bool Open(const std::u16string& path) {
  SHELLEXECUTEINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.lpFile = path.c_str();
  return ShellExecuteEx(&info) != FALSE;
}

}  // namespace

void StartBootServices() {
  // CreateProcess takes its command line as a writable buffer, hence an array and not a literal.
  WCHAR arguments[] = u"/boot";
  PROCESS_INFORMATION process{};
  if (!CreateProcess(u"\\Windows\\services.exe", arguments, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                     &process)) {
    return;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

int StartStartUpPrograms() {
  WIN32_FIND_DATA found{};
  const HANDLE find = FindFirstFile((std::u16string(kStartUpFolder) + u"*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return 0;
  int started = 0;
  do {
    // In a do-while, continue jumps to the FindNextFile test, so a skipped folder still moves the
    // listing on.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::u16string path = kStartUpFolder + std::u16string(found.cFileName);
    if (Open(path)) {
      ++started;
    } else {
      AppendDeviceLog("boot", "cannot open " + WideToUtf8(path));
    }
  } while (FindNextFile(find, &found));
  FindClose(find);
  return started;
}

}  // namespace ce::gwes::device
