/*
 * Converts between host times and FILETIME, and keeps the device's own file facts in extended
 * attributes. Each store function writes a fixed-size little-endian value, and ReadStored accepts
 * it back only at that same size. ReadFacts merges those values with the host's statx result into
 * one FileFacts, using host data where a stored value is missing. Path and descriptor callers
 * share that code through Source.
 */
#include "kernel/files/file_metadata.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <time.h>

#include "ce/files.h"

namespace ce {
namespace {

// These names and the byte layouts below are a disk format: changing either makes values already
// stored on files unreadable.
constexpr char kCreatedName[] = "user.ce.created";
constexpr char kAttributesName[] = "user.ce.attributes";
constexpr char kCapacityName[] = "user.ce.capacity";
// 100-ns ticks between 1 January 1601 and 1 January 1970.
constexpr std::uint64_t kUnixEpochTicks = 116444736000000000ull;

// N sets the stored width and higher bits are dropped: 0x21 in four bytes is 21 00 00 00. Shifting
// byte by byte keeps the layout independent of the host's byte order.
template <std::size_t N>
void PutLittleEndian(unsigned char (&bytes)[N], std::uint64_t value) {
  for (std::size_t i = 0; i < N; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

template <std::size_t N>
std::uint64_t GetLittleEndian(const unsigned char (&bytes)[N]) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < N; ++i) value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  return value;
}

// The stored value only when it has exactly the expected size: anything else was not written
// by the layer and is ignored.
template <std::size_t N, class Getter>
std::optional<std::uint64_t> ReadStored(Getter get) {
  unsigned char bytes[N];
  // A longer attribute makes the call fail because the buffer is too small, and a shorter one
  // returns a smaller count. Both end as nullopt, just like a missing attribute.
  if (get(bytes, N) != static_cast<ssize_t>(N)) return std::nullopt;
  return GetLittleEndian(bytes);
}

// One entry, named by path or by descriptor; a non-null path wins. Neither form follows a symbolic
// link in the last component.
struct Source {
  int fd = -1;
  const char* path = nullptr;
  ssize_t Get(const char* name, void* value, std::size_t size) const {
    return path ? ::lgetxattr(path, name, value, size) : ::fgetxattr(fd, name, value, size);
  }
  int Stat(struct statx& info) const {
    return path ? ::statx(AT_FDCWD, path, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &info)
                : ::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &info);
  }
};

FILETIME FromStatx(const statx_timestamp& t) {
  return FileTimeFromTimespec(timespec{static_cast<time_t>(t.tv_sec), static_cast<long>(t.tv_nsec)});
}

std::optional<FileFacts> ReadFacts(const Source& source) {
  struct statx info{};
  if (source.Stat(info) != 0) return std::nullopt;
  FileFacts facts;
  facts.is_symlink = S_ISLNK(info.stx_mode);
  facts.is_folder = S_ISDIR(info.stx_mode);
  // The host's size for a folder describes its directory storage, so it is reported as zero.
  facts.size = facts.is_folder ? 0 : info.stx_size;
  facts.accessed = FromStatx(info.stx_atime);
  facts.written = FromStatx(info.stx_mtime);
  if (facts.is_symlink) return facts;  // never asked for its attributes: links are refused

  auto created = ReadStored<8>([&](void* v, std::size_t n) { return source.Get(kCreatedName, v, n); });
  if (created) {
    facts.created = FileTimeFromTicks(*created);
  } else if (info.stx_mask & STATX_BTIME) {
    facts.created = FromStatx(info.stx_btime);
  } else {
    facts.created = facts.written;
  }

  auto stored = ReadStored<4>([&](void* v, std::size_t n) { return source.Get(kAttributesName, v, n); });
  // Masking on reading as well keeps unexpected bits in the attribute from reaching callers.
  DWORD attributes = stored ? static_cast<DWORD>(*stored) & kStoredAttributeMask : 0;
  // The host's owner write bit can add READONLY but never remove it: stored 0x20 on a file with
  // mode 0444 reads as 0x21.
  if (!(info.stx_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  if (facts.is_folder) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  // NORMAL is reported only when no other bit is set, so a folder never has it.
  if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
  facts.attributes = attributes;
  return facts;
}

}  // namespace

std::uint64_t FileTimeTicks(const FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME FileTimeFromTicks(std::uint64_t ticks) {
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

FILETIME FileTimeFromTimespec(const timespec& time) {
  // Host times outside what a FILETIME can hold (a file stamped by some other program) are
  // clamped to its range.
  constexpr std::int64_t kMinSeconds = -static_cast<std::int64_t>(kUnixEpochTicks / 10'000'000);
  constexpr std::int64_t kMaxSeconds = 1'000'000'000'000LL;
  if (time.tv_sec < kMinSeconds) return FileTimeFromTicks(0);
  if (time.tv_sec > kMaxSeconds) return FileTimeFromTicks(kUnixEpochTicks + kMaxSeconds * 10'000'000ull);
  // One second and 500 ns after the Unix epoch gives 116444736000000000 + 10000000 + 5 =
  // 116444736010000005. Anything finer than 100 ns is cut off.
  const std::int64_t ticks = static_cast<std::int64_t>(kUnixEpochTicks) +
                             static_cast<std::int64_t>(time.tv_sec) * 10'000'000LL +
                             time.tv_nsec / 100;
  return FileTimeFromTicks(ticks < 0 ? 0 : static_cast<std::uint64_t>(ticks));
}

timespec TimespecFromFileTime(const FILETIME& time) {
  // The unsigned difference wraps for times before 1970, and the cast turns it into a negative
  // tick count.
  const auto since_unix = static_cast<std::int64_t>(FileTimeTicks(time) - kUnixEpochTicks);
  std::int64_t seconds = since_unix / 10'000'000;
  std::int64_t rest = since_unix % 10'000'000;
  // Division rounds toward zero, but tv_nsec must not be negative. One tick before 1970 gives 0 s
  // and -1 tick, which becomes -1 s and 9999999 ticks, or 999999900 ns.
  if (rest < 0) {
    rest += 10'000'000;
    --seconds;
  }
  return timespec{static_cast<time_t>(seconds), static_cast<long>(rest * 100)};
}

FILETIME CurrentFileTime() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return FileTimeFromTimespec(now);
}

bool StoreCreationTime(int fd, const FILETIME& created) {
  unsigned char bytes[8];
  PutLittleEndian(bytes, FileTimeTicks(created));
  return ::fsetxattr(fd, kCreatedName, bytes, sizeof bytes, 0) == 0;
}

bool StoreAttributes(int fd, DWORD attributes) {
  unsigned char bytes[4];
  // The mask drops NORMAL and DIRECTORY. Storing FILE_ATTRIBUTE_NORMAL alone writes 0, which also
  // clears bits stored earlier, and ReadFacts derives NORMAL again.
  PutLittleEndian(bytes, attributes & kStoredAttributeMask);
  return ::fsetxattr(fd, kAttributesName, bytes, sizeof bytes, 0) == 0;
}

bool StoreAttributesAt(const char* path, DWORD attributes) {
  unsigned char bytes[4];
  PutLittleEndian(bytes, attributes & kStoredAttributeMask);
  return ::lsetxattr(path, kAttributesName, bytes, sizeof bytes, 0) == 0;
}

bool StoreCapacityAt(const char* path, std::uint64_t bytes) {
  unsigned char stored[8];
  PutLittleEndian(stored, bytes);
  return ::lsetxattr(path, kCapacityName, stored, sizeof stored, 0) == 0;
}

std::optional<std::uint64_t> ReadCapacityAt(const char* path) {
  return ReadStored<8>([&](void* v, std::size_t n) { return ::lgetxattr(path, kCapacityName, v, n); });
}

std::optional<FileFacts> ReadFileFacts(const char* path) { return ReadFacts(Source{-1, path}); }
std::optional<FileFacts> ReadFileFacts(int fd) { return ReadFacts(Source{fd, nullptr}); }

}  // namespace ce
