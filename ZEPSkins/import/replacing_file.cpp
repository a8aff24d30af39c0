#include "import/replacing_file.h"

#include <atomic>

#include "foundation/files/path_text.h"
#include "foundation/handles/unique_handle.h"
#include "import/theme_file_format.h"

namespace zepskins {
namespace {

constexpr int kNameAttempts = 64;

std::atomic<unsigned> next_name{0};

// A name in `folder` that no entry has yet, from the process and a running number.
std::u16string SpareName(std::u16string_view folder) {
  const unsigned number = (GetCurrentProcessId() << 12) + next_name.fetch_add(1);
  std::u16string name(folder);
  name += u"\\~zs";
  for (int shift = 28; shift >= 0; shift -= 4) name.push_back(u"0123456789abcdef"[(number >> shift) & 0xF]);
  name += u".tmp";
  return name;
}

// Moves `from` to a fresh spare name in `folder`; that name, or empty when no move succeeded.
std::u16string MoveAside(const std::u16string& from, std::u16string_view folder) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::u16string spare = SpareName(folder);
    if (MoveFile(from.c_str(), spare.c_str())) return spare;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

// The name of the existing entry `path` as the folder lists it.
std::u16string PresentName(const std::u16string& path) {
  WIN32_FIND_DATA data{};
  const foundation::UniqueFind find(FindFirstFile(path.c_str(), &data));
  return find ? std::u16string(data.cFileName) : GetFileName(path);
}

}  // namespace

ReplacingFile::ReplacingFile(std::u16string target) : target_(std::move(target)) {
  const std::u16string folder = GetParentFolder(target_);
  for (int attempt = 0; attempt < kNameAttempts && !file_; ++attempt) {
    std::u16string name = SpareName(folder);
    if (name.size() > kMaxTargetPath) return;
    file_.reset(CreateFile(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr));
    if (file_) {
      temporary_ = std::move(name);
    } else if (GetLastError() != ERROR_FILE_EXISTS) {
      return;
    }
  }
}

ReplacingFile::~ReplacingFile() {
  file_.reset();
  if (!committed_ && !temporary_.empty()) DeleteFile(temporary_.c_str());
}

bool ReplacingFile::Commit() {
  if (!file_) return false;
  file_.reset();
  const DWORD attributes = GetFileAttributes(target_.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    committed_ = MoveFile(temporary_.c_str(), target_.c_str()) != FALSE;
    return committed_;
  }
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return false;
  // The replaced file keeps its name as it is written on disk, whatever the case asked for.
  const std::u16string folder = GetParentFolder(target_);
  const std::u16string present = AddBackslash(folder) + PresentName(target_);
  const std::u16string old = MoveAside(present, folder);
  if (old.empty()) return false;
  if (!MoveFile(temporary_.c_str(), present.c_str())) {
    MoveFile(old.c_str(), present.c_str());
    return false;
  }
  committed_ = true;
  DeleteFile(old.c_str());
  return true;
}

}  // namespace zepskins
