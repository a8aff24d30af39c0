// What the device keeps about a file that the host does not: its creation time and its
// READONLY / HIDDEN / SYSTEM / ARCHIVE / TEMPORARY attribute bits, in extended attributes of the
// host file ("user.ce.created": a little-endian 64-bit FILETIME; "user.ce.attributes": a
// little-endian 32-bit mask). Extended attributes travel with the inode, so a rename keeps them.
// Without them (a host file system that has none, a file made outside the device) the creation
// time falls back to the host's birth time, then to its modification time.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>

#include "ce/types.h"

namespace ce {

inline constexpr DWORD kStoredAttributeMask = 0x1 | 0x2 | 0x4 | 0x20 | 0x100;

std::uint64_t FileTimeTicks(const FILETIME& time);
FILETIME FileTimeFromTicks(std::uint64_t ticks);
FILETIME FileTimeFromTimespec(const timespec& time);
timespec TimespecFromFileTime(const FILETIME& time);
FILETIME CurrentFileTime();

// Writes to an open file or folder. False when the host cannot keep it (errno set).
bool StoreCreationTime(int fd, const FILETIME& created);
bool StoreAttributes(int fd, DWORD attributes);
bool StoreAttributesAt(const char* path, DWORD attributes);

// A storage card's capacity in bytes, on its folder ("user.ce.capacity": a little-endian 64-bit
// count); nullopt for a folder that has none.
bool StoreCapacityAt(const char* path, std::uint64_t bytes);
std::optional<std::uint64_t> ReadCapacityAt(const char* path);

// Everything the device reports about one host entry (not following a symbolic link).
struct FileFacts {
  DWORD attributes = 0;
  FILETIME created{};
  FILETIME accessed{};
  FILETIME written{};
  std::uint64_t size = 0;
  bool is_folder = false;
  bool is_symlink = false;
};

// From a path (lstat) or an open descriptor; nullopt with errno set when the entry cannot be read.
std::optional<FileFacts> ReadFileFacts(const char* path);
std::optional<FileFacts> ReadFileFacts(int fd);

}  // namespace ce
