/*
 * Turns compiled zone files and the TZ setting into a TIME_ZONE_INFORMATION. ReadZoneFile loads
 * the whole file into memory, walks its headers and data blocks by computed offsets, and prefers
 * the rule in the closing line; without a usable one it falls back to the local time type of the
 * last change. LoadNamedTimeZone checks a name before joining it to the database folder.
 * HostTimeZone tries the sources in order and ends at UTC, so it always has a zone to return.
 */
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/time/zone_source.h"

namespace ce {
namespace {

// Zone files are a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxZoneFileSize = 256 * 1024;
// Four bytes "TZif", a version byte, 15 reserved bytes and six 4-byte counts: 4 + 1 + 15 + 24 =
// 44.
constexpr std::size_t kHeaderSize = 44;

// Opening at the end makes tellg give the size, so the limit is applied before any memory is
// allocated. A read that yields fewer bytes than that size counts as a failure.
std::optional<std::vector<unsigned char>> ReadSmallFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  const std::streamoff size = file.tellg();
  if (size < 0 || static_cast<std::uint64_t>(size) > kMaxZoneFileSize) return std::nullopt;
  std::vector<unsigned char> data(static_cast<std::size_t>(size));
  file.seekg(0);
  file.read(reinterpret_cast<char*>(data.data()), size);
  if (file.gcount() != size) return std::nullopt;
  return data;
}

std::uint32_t ReadBig32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// The fields stand in the order of the counts in the header, because ReadHeader fills them by
// position. They are 64 bits wide so that sums of products of 32-bit counts cannot overflow in
// BlockSize.
struct ZoneCounts {
  std::uint64_t is_ut, is_std, leaps, transitions, types, chars;

  // Size of the data block that follows a header, with 4- or 8-byte times.
  std::uint64_t BlockSize(std::uint64_t time_size) const {
    // A change takes its time plus a one-byte type index, a type takes 6 bytes, a leap second its
    // time plus 4 bytes. With 8-byte times, 2 changes, 1 type and 4 name characters make 16 + 2 +
    // 6 + 4 = 28 bytes.
    return transitions * time_size + transitions + types * 6 + chars + leaps * (time_size + 4) +
           is_std + is_ut;
  }
};

std::optional<ZoneCounts> ReadHeader(const std::vector<unsigned char>& data, std::size_t at) {
  if (data.size() < at + kHeaderSize || data[at] != 'T' || data[at + 1] != 'Z' ||
      data[at + 2] != 'i' || data[at + 3] != 'f')
    return std::nullopt;
  const unsigned char* p = data.data() + at + 20;
  return ZoneCounts{ReadBig32(p),      ReadBig32(p + 4),  ReadBig32(p + 8),
                    ReadBig32(p + 12), ReadBig32(p + 16), ReadBig32(p + 20)};
}

// A file without a closing rule: the zone stays at the local time type of its last change.
std::optional<TIME_ZONE_INFORMATION> LastTypeOf(const std::vector<unsigned char>& data,
                                                std::size_t block, const ZoneCounts& counts,
                                                std::size_t time_size) {
  // ReadZoneFile has already checked that the whole block lies within the data, so only the type
  // index and name index read from it need checking here.
  if (counts.types == 0) return std::nullopt;
  const std::size_t indexes = block + counts.transitions * time_size;
  const std::size_t type_index =
      counts.transitions == 0 ? 0 : data[indexes + counts.transitions - 1];
  if (type_index >= counts.types) return std::nullopt;
  const std::size_t types = indexes + counts.transitions;
  const unsigned char* type = data.data() + types + type_index * 6;
  const auto utc_offset = static_cast<std::int32_t>(ReadBig32(type));
  // Real zones are within a day of UTC.
  if (utc_offset <= -86400 || utc_offset >= 86400) return std::nullopt;
  const std::size_t name_at = type[5];
  const std::size_t chars = types + counts.types * 6;
  TIME_ZONE_INFORMATION zone{};
  // Bias is what must be added to local time to get UTC, in minutes, hence the sign change: an
  // offset of 3600 seconds becomes -60. The daylight fields stay zero, which HasDaylightRule reads
  // as no daylight time.
  zone.Bias = -utc_offset / 60;
  // Stops at the end of the name area, at a zero character, or one short of the array's end, so
  // the zeroed last element remains as terminator.
  for (std::size_t i = 0; name_at + i < counts.chars && i + 1 < std::size(zone.StandardName); ++i) {
    const unsigned char c = data[chars + name_at + i];
    if (c == 0) break;
    zone.StandardName[i] = c;
  }
  return zone;
}

// Accepts relative names such as "Europe/Berlin" part by part. A leading slash is refused because
// joining an absolute path would replace the database folder, and ".." because it would climb out
// of it.
bool IsSafeZoneName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '/') return false;
  std::size_t start = 0;
  // The bound includes name.size() so that a trailing slash yields an empty last part and is
  // refused.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const auto part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (const char c : part) {
      const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '+' || c == '.';
      if (!allowed) return false;
    }
    start = end + 1;
  }
  return true;
}

std::filesystem::path ZoneDatabase() {
  const char* dir = std::getenv("TZDIR");
  return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("/usr/share/zoneinfo");
}

}  // namespace

std::optional<TIME_ZONE_INFORMATION> ReadZoneFile(const std::filesystem::path& path) {
  const auto data = ReadSmallFile(path);
  if (!data) return std::nullopt;
  const auto first = ReadHeader(*data, 0);
  if (!first) return std::nullopt;
  const std::uint64_t first_end = kHeaderSize + first->BlockSize(4);
  if (first_end > data->size()) return std::nullopt;
  const unsigned char version = (*data)[4];
  // Version 1 files hold a single block with 4-byte times. Later ones repeat the header and data
  // with 8-byte times, so the first block is only skipped.
  if (version < '2') return LastTypeOf(*data, kHeaderSize, *first, 4);

  const auto second = ReadHeader(*data, first_end);
  if (!second) return std::nullopt;
  const std::uint64_t block = first_end + kHeaderSize;
  const std::uint64_t footer = block + second->BlockSize(8);
  if (footer > data->size()) return std::nullopt;
  // The closing line "\n<rule>\n" gives the zone's rule after its last listed change.
  if (footer + 1 < data->size() && (*data)[footer] == '\n') {
    const auto* text = reinterpret_cast<const char*>(data->data());
    const std::string_view rest(text + footer + 1, data->size() - footer - 1);
    const auto newline = rest.find('\n');
    // An empty closing line means the file has no rule. That case, and a rule that does not parse,
    // ends in LastTypeOf below.
    if (newline != std::string_view::npos && newline > 0) {
      if (auto zone = ParsePosixTimeZone(rest.substr(0, newline))) return zone;
    }
  }
  return LastTypeOf(*data, block, *second, 8);
}

std::optional<TIME_ZONE_INFORMATION> LoadNamedTimeZone(std::string_view name) {
  if (!IsSafeZoneName(name)) return std::nullopt;
  return ReadZoneFile(ZoneDatabase() / std::string(name));
}

TIME_ZONE_INFORMATION UtcTimeZone() {
  TIME_ZONE_INFORMATION zone{};
  for (std::size_t i = 0; i < 3; ++i) zone.StandardName[i] = u"UTC"[i];
  return zone;
}

// Once TZ is set, /etc/localtime is not consulted: an empty or unusable value gives UTC.
TIME_ZONE_INFORMATION HostTimeZone() {
  if (const char* tz = std::getenv("TZ")) {
    std::string_view value(tz);
    if (!value.empty() && value.front() == ':') value.remove_prefix(1);
    if (value.empty()) return UtcTimeZone();
    // A value is tried as a zone name before it is tried as a rule. "EST5EDT,M3.2.0,M11.1.0" fails
    // the name check at its comma and so reaches ParsePosixTimeZone.
    if (value.front() == '/') {
      if (auto zone = ReadZoneFile(std::string(value))) return *zone;
    } else if (auto zone = LoadNamedTimeZone(value)) {
      return *zone;
    } else if (auto rule = ParsePosixTimeZone(value)) {
      return *rule;
    }
    return UtcTimeZone();
  }
  if (auto zone = ReadZoneFile("/etc/localtime")) return *zone;
  return UtcTimeZone();
}

}  // namespace ce
