// A file written under a temporary name beside its target and renamed into place when complete:
// nobody sees it half-written, and a write that fails leaves whatever stood there before.
#pragma once

#include <string>

#include <windows.h>

#include "import/file_handle.h"

namespace zepskins {

class ReplacingFile {
 public:
  // Creates the temporary file in the folder of `target`, which must exist.
  explicit ReplacingFile(std::u16string target);
  // Removes the temporary file unless it was committed.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  bool is_open() const { return static_cast<bool>(file_); }
  HANDLE handle() const { return file_.get(); }

  // Closes the file and puts it in the target's place. A file already there is replaced; a folder,
  // a read-only file or anything the device will not name (a link) is left and the result is
  // false.
  bool Commit();

 private:
  std::u16string target_;
  std::u16string temporary_;
  UniqueFile file_;
  bool committed_ = false;
};

}  // namespace zepskins
