// Removing a folder with everything in it, limited to the folders the package owns.
#pragma once

#include <string>
#include <vector>

// Deletes `folder` with its files and subfolders when it lies strictly inside one of `roots`
// (device paths, compared without regard to letter case). An empty folder name, the device's root,
// a path with a ".." step, or one outside every root is refused: false, nothing touched. Failures
// of single entries are ignored.
bool DeleteFolderTree(const std::u16string& folder, const std::vector<std::u16string>& roots);
