// Replacing a host file whole: the new content is written beside it, flushed, and renamed over it,
// and the folder is flushed, so a kill or a power cut leaves the old content or the new one.
#pragma once

#include <filesystem>
#include <string_view>

namespace ce {

// Flushes the folder's entries (a rename or a new name in it) to disk. False when it cannot be
// opened or flushed.
bool SyncFolder(const std::filesystem::path& folder);

// Puts `bytes` in place of `path` (made when missing). False, with the file as it was, on failure.
bool ReplaceHostFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace ce
