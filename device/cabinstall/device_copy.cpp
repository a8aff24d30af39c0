/*
 * Copies host files onto the device through the Windows file calls, in two stages: the content
 * goes to a ".new" file, which is then renamed over the target. A failure at either stage deletes
 * the ".new" file and leaves the old target in place. Parent folders are not made by the copy, so
 * callers make them first.
 */
#include "device_copy.h"

#include <fstream>
#include <vector>

#include "kernel/files/path_map.h"
#include "windows.h"

namespace cabinstall {
namespace {

// Owns one file handle. The destructor covers early returns, while an explicit Close lets the
// caller see whether closing succeeded; closing twice is harmless because the handle is reset.
class File {
 public:
  explicit File(HANDLE handle) : handle_(handle) {}
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() { Close(); }
  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  bool Close() {
    const bool closed = handle_ == INVALID_HANDLE_VALUE || CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

bool WriteDeviceFile(const std::filesystem::path& source, const std::u16string& target) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return false;
  File out(CreateFile(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!out.ok()) return false;
  std::vector<char> buffer(64 * 1024);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last block usually comes up short and ends the stream, so its bytes are written before
    // the loop tests the stream again. An empty file gives a count of 0 and no write.
    const auto count = static_cast<DWORD>(in.gcount());
    DWORD written = 0;
    if (count > 0 && (!WriteFile(out.get(), buffer.data(), count, &written, nullptr) || written != count)) {
      return false;
    }
  }
  // Reaching the end tells a complete read from a read error, and flushing and closing can still
  // report a failed write. Only when all three hold may the file take its final name.
  return in.eof() && FlushFileBuffers(out.get()) && out.Close();
}

// The device runs its programs from their files, so a program keeps the host's permission to run.
void KeepExecutable(const std::filesystem::path& source, const std::u16string& target) {
  namespace fs = std::filesystem;
  std::error_code error;
  const auto exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  // A source that cannot be queried or lacks the owner's bit is left alone. Errors here are not
  // reported, and the copy goes on without the permission.
  if ((fs::status(source, error).permissions() & fs::perms::owner_exec) == fs::perms::none) return;
  if (const auto host = ce::MapDevicePath(target, ce::PathMapMode::kMustExist)) {
    fs::permissions(*host, exec, fs::perm_options::add, error);
  }
}

}  // namespace

std::u16string DeviceFolderOf(const std::u16string& path) {
  // Both "\a.txt" and a name without a backslash give an empty folder, which MakeDeviceFolder
  // accepts as already there.
  const std::size_t slash = path.rfind(u'\\');
  return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash);
}

bool DeviceFileExists(const std::u16string& device_path) {
  return GetFileAttributes(device_path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool MakeDeviceFolder(const std::u16string& folder) {
  if (folder.empty() || folder == u"\\") return true;
  const DWORD attributes = GetFileAttributes(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // Parents come first because CreateDirectory makes one level only; the recursion ends at an
  // existing folder or at the root. A folder that appeared since the check above counts as made.
  return MakeDeviceFolder(DeviceFolderOf(folder)) &&
         (CreateDirectory(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
}

bool CopyToDevice(const std::filesystem::path& source, const std::u16string& device_path) {
  const std::u16string fresh = device_path + u".new";
  if (!WriteDeviceFile(source, fresh)) {
    DeleteFile(fresh.c_str());
    return false;
  }
  // Done before the rename, so the program does not appear under its final name without its
  // permission to run.
  KeepExecutable(source, fresh);
  // The new file takes the name in one step; whoever runs or holds the old file keeps it.
  if (!MoveFileEx(fresh.c_str(), device_path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFile(fresh.c_str());
    return false;
  }
  return true;
}

}  // namespace cabinstall
