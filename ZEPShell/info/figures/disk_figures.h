// The free and total megabytes of the volume that holds a folder (a storage card's, or the
// device's own), asked of the platform at each call: storage figures are not cached. Megabytes
// have a resolution of one kilobyte. A path that names no existing folder (empty, a file, a
// missing folder) gives 0.0 without asking the platform, and so does a volume it cannot measure.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

double GetDiskFreeMB(std::u16string folder);
double GetDiskTotalMB(std::u16string folder);
// Both from one query: the free megabytes first, then the total.
void GetDiskSpaceMB(std::u16string folder, double& freeMB, double& totalMB);

struct DiskSpaceMB {
  double freeMB = 0.0;
  double totalMB = 0.0;
};

// The platform's volume query (GetDiskFreeSpaceEx's form).
using DiskSpaceQuery = BOOL (*)(LPCWSTR folder, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER totalBytes,
                                PULARGE_INTEGER totalFree);
// What the three operations do, with the query given. The free figure is the volume's total free
// bytes, not what the caller may use.
DiskSpaceMB MeasureDiskSpaceMB(std::u16string_view folder, DiskSpaceQuery query);
