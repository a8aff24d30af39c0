/*
 * Keeps only the last part of the folder, so "\Icons\Small\" becomes "[Path2]\Small", without a
 * trailing backslash; callers add one before a file name.
 */
#include "engine/export/weather_folders.h"

#include "engine/serial/serializer.h"
#include "foundation/files/path_text.h"

std::u16string ExportedWeatherFolder(const std::u16string& folder) {
  if (folder.empty()) return folder;
  return std::u16string(kPath2Marker) + GetFileName(StripTrailingBackslash(folder));
}
