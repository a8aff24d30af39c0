/*
 * Models a storage card as a folder in the device's root that has the temporary attribute and a
 * stored capacity. Inserting a card creates and marks that folder, or moves a kept one back;
 * removing it moves the folder, contents included, to a directory outside the device's file
 * system. Names ignore case, both in the root and among the kept cards. Free space is worked out
 * on demand from the files in the folder, with no running total.
 */
#include "kernel/files/storage_cards.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "ce/errors.h"
#include "ce/files.h"
#include "kernel/core/unique_fd.h"
#include "kernel/device/device_log.h"
#include "kernel/device/device_root.h"
#include "kernel/files/file_metadata.h"
#include "kernel/files/folder_names.h"
#include "kernel/files/path_map.h"
#include "kernel/text/convert.h"

namespace ce {
namespace {

namespace fs = std::filesystem;

fs::path KeptCardsDir() { return DeviceRoot() / "cards"; }

bool IsOneName(std::u16string_view name) {
  return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"\\/") == std::u16string_view::npos;
}

// The host path the name has (or would have) in the device's root; nullopt for a name the
// device does not allow.
std::optional<fs::path> RootEntry(std::u16string_view name) {
  // MapDevicePath would accept several names or "..", so the single-name rule is applied before
  // it.
  if (!IsOneName(name)) return std::nullopt;
  const auto host = MapDevicePath(u"\\" + std::u16string(name), PathMapMode::kParentMustExist);
  // The mapped entry must sit directly in the root, because cards are recognised only there.
  if (!host || host->parent_path() != DeviceFsRoot()) return std::nullopt;
  return host;
}

bool IsCardFolder(const FileFacts& facts) { return facts.is_folder && (facts.attributes & FILE_ATTRIBUTE_TEMPORARY); }

bool MarkAsCard(const fs::path& folder, const FileFacts& facts, std::uint64_t capacity) {
  // Keeps the folder's other storable attributes and adds the card mark to them.
  const DWORD stored = facts.attributes & kStoredAttributeMask;
  return StoreAttributesAt(folder.c_str(), stored | FILE_ATTRIBUTE_TEMPORARY) &&
         StoreCapacityAt(folder.c_str(), capacity);
}

std::optional<fs::path> KeptCard(std::u16string_view name) {
  const auto kept = FindNameInFolder(KeptCardsDir().string(), name);
  if (!kept) return std::nullopt;
  return KeptCardsDir() / *kept;
}

std::uint64_t BytesOfFiles(const fs::path& folder) {
  std::uint64_t bytes = 0;
  std::error_code error;
  // An iteration error ends the loop, and the total so far is returned.
  for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code ignored;
    // Links are left out, so a file elsewhere does not count towards the card.
    if (!it->is_symlink(ignored) && it->is_regular_file(ignored)) {
      const auto size = it->file_size(ignored);
      // A file that vanished meanwhile has no usable size and adds nothing.
      if (!ignored) bytes += size;
    }
  }
  return bytes;
}

void LogCard(const char* what, std::u16string_view name) { AppendDeviceLog("card", what + WideToUtf8(name)); }

}  // namespace

CardChange InsertStorageCard(std::u16string_view name, std::uint64_t capacity) {
  const auto entry = RootEntry(name);
  if (!entry) return CardChange::kBadName;
  // Looked up before ReadFileFacts, since its host calls could change the errno tested below.
  const auto kept = KeptCard(name);
  fs::path folder = *entry;
  if (const auto facts = ReadFileFacts(entry->c_str())) {
    // A folder in the root and a kept card of the same name cannot both be that card, so insertion
    // stops before touching either.
    if (!facts->is_folder || kept) return CardChange::kNameTaken;
    // A folder that lacks the mark or the capacity falls through and is marked below, so an
    // existing plain folder becomes a card with its contents intact.
    if (IsCardFolder(*facts) && ReadCapacityAt(entry->c_str())) return CardChange::kAlreadyIn;
  } else if (errno != ENOENT) {
    return CardChange::kFailed;
  } else if (kept) {
    // Back under the name it was kept with, so the card's name keeps its case.
    folder = DeviceFsRoot() / kept->filename();
    std::error_code error;
    fs::rename(*kept, folder, error);
    if (error) return CardChange::kFailed;
  } else {
    if (::mkdir(entry->c_str(), 0777) != 0) return CardChange::kFailed;
    const UniqueFd made(::open(entry->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (made) StoreCreationTime(made.get(), CurrentFileTime());
  }
  // Read again because the folder may have just been made or moved back, and marking builds on its
  // current attributes.
  const auto facts = ReadFileFacts(folder.c_str());
  if (!facts || !MarkAsCard(folder, *facts, capacity)) return CardChange::kFailed;
  LogCard("inserted ", name);
  return CardChange::kDone;
}

CardChange RemoveStorageCard(std::u16string_view name) {
  const auto entry = RootEntry(name);
  if (!entry) return CardChange::kBadName;
  const auto facts = ReadFileFacts(entry->c_str());
  if (!facts) return errno == ENOENT ? CardChange::kNotFound : CardChange::kFailed;
  if (!IsCardFolder(*facts)) return CardChange::kNotACard;
  // Refused so that two kept cards cannot have names equal but for case, which would make a later
  // insertion ambiguous.
  if (KeptCard(name)) return CardChange::kNameTaken;
  std::error_code error;
  fs::create_directories(KeptCardsDir(), error);
  // The rename overwrites any error from creating the directory, and fails itself if the directory
  // is still missing. The filename carries the stored case, not the caller's.
  fs::rename(*entry, KeptCardsDir() / entry->filename(), error);
  if (error) return CardChange::kFailed;
  LogCard("removed ", name);
  return CardChange::kDone;
}

std::optional<CardSpace> CardSpaceOf(const fs::path& host_path) {
  const fs::path relative = host_path.lexically_normal().lexically_relative(DeviceFsRoot().lexically_normal());
  // The root itself gives "." and a path outside gives ".."; neither is on a card.
  if (relative.empty() || *relative.begin() == "." || *relative.begin() == "..") return std::nullopt;
  const fs::path card = DeviceFsRoot() / *relative.begin();
  const auto facts = ReadFileFacts(card.c_str());
  if (!facts || !IsCardFolder(*facts)) return std::nullopt;
  const auto capacity = ReadCapacityAt(card.c_str());
  if (!capacity) return std::nullopt;
  const std::uint64_t used = BytesOfFiles(card);
  // The subtraction is unsigned, so a card filled past its capacity must be caught: 130 bytes used
  // of 100 reports 0 free.
  return CardSpace{*capacity, used < *capacity ? *capacity - used : 0};
}

}  // namespace ce
