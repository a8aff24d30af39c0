/*
 * Drives a whole installation or removal: the setup library is asked first, then files are copied
 * or deleted, then the library is told the end, and finally the record is written or dropped. The
 * record is the link between runs: it tells an installation whether one came before and tells a
 * removal which files to delete. The library lives in an inner scope, so it is unloaded before the
 * record changes and, on removal, before its own file is deleted.
 */
#include "installer.h"

#include <algorithm>
#include <set>

#include "device_copy.h"
#include "installation_record.h"
#include "kernel/device/device_log.h"
#include "setup_library.h"
#include "windows.h"

namespace cabinstall {
namespace {

// Folds ASCII letters only, for comparing paths without regard to case. The length stays the same,
// which RemoveEmptyFolders relies on.
std::u16string Folded(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  }
  return text;
}

// Where the device keeps a package's setup library for its removal.
std::u16string KeptSetupPath(const Package& package) { return u"\\Windows\\" + package.name + u" Setup.dll"; }

// Saturates instead of wrapping: 70000 becomes 65535, where a plain cast would give 4464.
WORD Count(std::size_t count) { return static_cast<WORD>(std::min<std::size_t>(count, 0xFFFF)); }

// Deletes the folder and its parents while they are empty, up to and with `top`.
void RemoveEmptyFolders(std::u16string folder, const std::u16string& top) {
  const std::u16string folded_top = Folded(top);
  // The character after the prefix must be a backslash, so with the top "\A\B" the folder "\A\BC"
  // is not taken for a child. Once the top itself is gone, its parent is shorter than the top and
  // the loop ends.
  while (folder.size() >= top.size() && Folded(folder).starts_with(folded_top) &&
         (folder.size() == top.size() || folder[top.size()] == u'\\')) {
    // RemoveDirectory fails on a folder that still holds something, and that ends the climb.
    if (!RemoveDirectory(folder.c_str())) return;
    folder = DeviceFolderOf(folder);
  }
}

}  // namespace

Outcome Install(const Package& package) {
  // Read before anything is written, since the setup library is told whether the package was there
  // before.
  const auto previous = ReadInstallationRecord(package.name);
  std::u16string setup_path;
  if (package.setup) {
    setup_path = KeptSetupPath(package);
    if (!MakeDeviceFolder(DeviceFolderOf(setup_path)) || !CopyToDevice(*package.setup, setup_path)) {
      return Outcome::kFailed;
    }
  }
  std::set<std::u16string> recorded;
  std::vector<std::u16string> files;
  const auto record_file = [&](const std::u16string& path) {
    // Paths that differ only in ASCII case are recorded once, in the spelling that came first.
    if (recorded.insert(Folded(path)).second) files.push_back(path);
  };
  std::size_t failed_files = 0;
  // Nobody can answer the setup library's questions on a stopped device: it takes them as
  // answered, and the log says so.
  if (package.setup && !FindWindow(u"HHTaskbar", nullptr)) {
    ce::AppendDeviceLog("cabinstall", "unattended installation: the device is not running");
  }
  {
    // Without a setup library the path is empty, so the object counts as loaded and its Init
    // answers "continue".
    const SetupLibrary setup(setup_path);
    if (!setup.loaded() || setup.InstallInit(previous.has_value(), package.install_dir) == codeINSTALL_INIT_CANCEL) {
      const bool cancelled = setup.loaded();
      // After an earlier installation the library's file stays, because that installation's record
      // can name the same path.
      if (!previous && !setup_path.empty()) DeleteFile(setup_path.c_str());
      return cancelled ? Outcome::kCancelled : Outcome::kFailed;
    }
    // Folders are counted once each, files one by one: three files bound for one folder that
    // cannot be made report 1 folder and 3 files.
    std::set<std::u16string> failed_folders;
    if (!MakeDeviceFolder(package.install_dir)) failed_folders.insert(Folded(package.install_dir));
    for (const PackageFile& file : package.files) {
      const std::u16string folder = DeviceFolderOf(file.device_path);
      if (!MakeDeviceFolder(folder)) {
        failed_folders.insert(Folded(folder));
        ++failed_files;
        continue;
      }
      if (file.keep && DeviceFileExists(file.device_path)) {
        // The file is recorded although it was not copied, so a removal deletes it too.
        record_file(file.device_path);
        continue;
      }
      if (CopyToDevice(file.source, file.device_path)) {
        record_file(file.device_path);
      } else {
        ++failed_files;
      }
    }
    setup.InstallExit(package.install_dir, Count(failed_folders.size()), Count(failed_files));
  }
  // A newer build may leave out a file an older one installed: the record keeps both, so that
  // removal takes everything away.
  if (previous) {
    for (const auto& file : previous->files) {
      if (DeviceFileExists(file)) record_file(file);
    }
  }
  WriteInstallationRecord(package.name, {package.install_dir, setup_path, files});
  return failed_files ? Outcome::kSomeFilesFailed : Outcome::kDone;
}

Outcome Uninstall(const Package& package) {
  const auto record = ReadInstallationRecord(package.name);
  if (!record) return Outcome::kFailed;
  {
    // If the library's file has vanished, the removal goes ahead without its calls.
    const bool has_setup = !record->setup.empty() && DeviceFileExists(record->setup);
    const SetupLibrary setup(has_setup ? record->setup : std::u16string());
    // Asked before anything is deleted, so a refusal leaves files and record as they were.
    if (setup.UninstallInit(record->install_dir) == codeUNINSTALL_INIT_CANCEL) return Outcome::kCancelled;
    for (const auto& file : record->files) DeleteFile(file.c_str());
    // A separate pass, because a folder can go only after all its files have. Files outside the
    // installation folder, such as in "\Windows", fail the prefix test and leave their folders
    // alone.
    for (const auto& file : record->files) RemoveEmptyFolders(DeviceFolderOf(file), record->install_dir);
    RemoveEmptyFolders(record->install_dir, record->install_dir);
    setup.UninstallExit();
  }
  if (!record->setup.empty()) DeleteFile(record->setup.c_str());
  DeleteInstallationRecord(package.name);
  return Outcome::kDone;
}

}  // namespace cabinstall
