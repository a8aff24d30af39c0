/*
 * Measures a folder's volume in one shared function, to which the public calls pass the platform's
 * query; each of them runs a fresh query.
 */
#include "info/figures/disk_figures.h"

#include <cstdint>

#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"

namespace {

// Exactly 1/1024, a power of two, so the multiplication adds no rounding.
inline constexpr double kMegabytesPerKilobyte = 0.0009765625;

// Whole kilobytes (a signed division, truncating), then megabytes.
double Megabytes(ULONGLONG bytes) {
  // 1,049,599 bytes are 1024 whole kilobytes, the remaining 1023 bytes being dropped, and so
  // exactly 1.0 MB.
  return static_cast<double>(static_cast<std::int64_t>(bytes) / 1024) * kMegabytesPerKilobyte;
}

}  // namespace

DiskSpaceMB MeasureDiskSpaceMB(std::u16string_view folder, DiskSpaceQuery query) {
  if (!DirectoryExists(folder)) return {};
  // An owned string, because the query needs terminated text and a string_view need not be
  // terminated.
  const std::u16string path = AddBackslash(folder);
  ULARGE_INTEGER total{};
  ULARGE_INTEGER totalFree{};
  if (!query(path.c_str(), nullptr, &total, &totalFree)) return {};
  return {Megabytes(totalFree.QuadPart), Megabytes(total.QuadPart)};
}

double GetDiskFreeMB(std::u16string folder) { return MeasureDiskSpaceMB(folder, GetDiskFreeSpaceEx).freeMB; }

double GetDiskTotalMB(std::u16string folder) { return MeasureDiskSpaceMB(folder, GetDiskFreeSpaceEx).totalMB; }

void GetDiskSpaceMB(std::u16string folder, double& freeMB, double& totalMB) {
  const DiskSpaceMB space = MeasureDiskSpaceMB(folder, GetDiskFreeSpaceEx);
  freeMB = space.freeMB;
  totalMB = space.totalMB;
}
