// How a theme file carries the weather icon folders: each folder's files travel under
// "[Path2]\" + the folder's last name, so the unpacked theme finds its icons in its own folder.
#pragma once

#include <string>

// "[Path2]\" + the last name of `folder` (one trailing backslash ignored); an empty folder, which
// names no icons, stays empty.
std::u16string ExportedWeatherFolder(const std::u16string& folder);
