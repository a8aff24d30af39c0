// The one way the system replaces a file: the new content goes into a temporary file beside the
// target, is flushed to disk, and is renamed over the target in one step, and the move itself is
// flushed. A kill or a power cut at any moment leaves the old file or the new one, whole; what an
// interrupted write leaves behind is a "~rp*.tmp" file, which RemoveReplaceLeftovers clears and
// no reader takes for data.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include <windows.h>

#include "foundation/handles/unique_handle.h"

namespace foundation {

class ReplacingFile {
 public:
  // Creates the temporary file in the folder of `target`, which must exist.
  explicit ReplacingFile(std::u16string target);
  // Removes the temporary file unless it was committed.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  bool is_open() const { return static_cast<bool>(file_); }
  // For seeks; writes go through Write.
  HANDLE handle() const { return file_.get(); }

  // Writes all of `bytes` at the current position; false when any of it fails.
  bool Write(std::span<const std::byte> bytes);

  // Flushes and closes the file and puts it in the target's place. A file already there is
  // replaced and keeps its name as written on disk; a folder, a read-only file or anything the
  // device will not name (a link) is left and the result is false.
  bool Commit();

 private:
  std::u16string target_;
  std::u16string temporary_;
  UniqueFile file_;
  bool committed_ = false;
};

// Writes `bytes` as the whole new content of `path`. False, with the file as it was, on failure.
bool ReplaceFileContents(const std::u16string& path, std::span<const std::byte> bytes);
bool ReplaceFileContents(const std::u16string& path, std::string_view bytes);

// Deletes the temporary files of interrupted replaces in `folder` (and its subfolders when asked)
// whose writer no longer runs.
void RemoveReplaceLeftovers(const std::u16string& folder, bool subfolders);

// For tests that stop a writer between any two of its calls: the hook runs before each call a
// replace makes to the file system (create, each write, flush, close, move). Null removes it.
using ReplaceStepHook = void (*)();
void SetReplaceStepHook(ReplaceStepHook hook);

}  // namespace foundation
