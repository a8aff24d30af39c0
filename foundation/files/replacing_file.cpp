/*
 * Replaces a file by writing a temporary one in the same folder and moving it over the target,
 * which keeps its old contents until the move. The constructor opens the temporary file, Write
 * fills it, Commit flushes, closes and moves it, and the destructor deletes it if no commit
 * succeeded. If opening fails, Write and Commit return false. The process id in the name lets
 * RemoveReplaceLeftovers spare the files of running programs.
 */
#include "foundation/files/replacing_file.h"

#include <algorithm>
#include <atomic>
#include <charconv>

#include "foundation/files/path_text.h"

namespace foundation {
namespace {

constexpr int kNameAttempts = 64;
constexpr std::u16string_view kPrefix = u"~rp";
constexpr std::u16string_view kSuffix = u".tmp";
constexpr std::size_t kPidDigits = 8;
constexpr std::size_t kMaxTransfer = 1u << 20;
constexpr std::size_t kMaxPath = 259;

std::atomic<unsigned> next_name{0};
std::atomic<ReplaceStepHook> step_hook{nullptr};

void Step() {
  // The hook is loaded once, so changing it between the test and the call has no effect on this
  // step.
  if (const ReplaceStepHook hook = step_hook.load()) hook();
}

void PutHex(std::u16string& out, unsigned value, int digits) {
  // Writes the highest digit first and keeps leading zeros: 0x1A2 with four digits becomes "01a2".
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out.push_back(u"0123456789abcdef"[(value >> shift) & 0xF]);
}

// "~rp", the writer's process id in 8 hex digits, "_", a running number, ".tmp".
std::u16string TemporaryName(std::u16string_view folder) {
  std::u16string name = AddBackslash(std::u16string(folder));
  name += kPrefix;
  PutHex(name, GetCurrentProcessId(), kPidDigits);
  name += u'_';
  // The number wraps to 0 after 65535, so a name can come round again; the constructor then meets
  // an existing file and tries the next.
  PutHex(name, next_name.fetch_add(1) & 0xFFFF, 4);
  name += kSuffix;
  return name;
}

// The writer's process id from a temporary file's name; 0 when the name is not one.
DWORD WriterOf(std::u16string_view name) {
  // The 5 covers the underscore and the four digits after it, 20 characters in all. The length is
  // checked first so that the comparisons below stay inside the name.
  if (name.size() != kPrefix.size() + kPidDigits + 5 + kSuffix.size()) return 0;
  if (_wcsnicmp(name.data(), kPrefix.data(), kPrefix.size()) != 0) return 0;
  if (_wcsnicmp(name.substr(name.size() - kSuffix.size()).data(), kSuffix.data(), kSuffix.size()) != 0) return 0;
  std::string digits;
  for (const char16_t unit : name.substr(kPrefix.size(), kPidDigits)) {
    // Narrowing could turn such a unit into a digit: 0x0141 would become "A".
    if (unit > 0x7F) return 0;
    digits.push_back(static_cast<char>(unit));
  }
  DWORD pid = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid, 16);
  // Parsing stops at the first character that is not a hex digit, so the end is checked to make
  // sure all eight were read.
  return error == std::errc() && end == digits.data() + digits.size() ? pid : 0;
}

bool IsRunning(DWORD pid) {
  if (pid == GetCurrentProcessId()) return true;
  const UniqueHandle<KernelTraits> process(OpenProcess(0, FALSE, pid));
  DWORD code = 0;
  // A process that cannot be opened counts as ended.
  return process && GetExitCodeProcess(process.get(), &code) && code == STILL_ACTIVE;
}

}  // namespace

ReplacingFile::ReplacingFile(std::u16string target) : target_(std::move(target)) {
  const std::u16string folder = GetParentFolder(target_);
  for (int attempt = 0; attempt < kNameAttempts && !file_; ++attempt) {
    std::u16string name = TemporaryName(folder);
    if (name.size() > kMaxPath) return;
    Step();
    // CREATE_NEW fails on an existing file instead of overwriting it. That error alone leads to
    // another attempt, up to 64.
    file_.reset(CreateFile(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file_) {
      temporary_ = std::move(name);
    } else if (GetLastError() != ERROR_FILE_EXISTS) {
      return;
    }
  }
}

ReplacingFile::~ReplacingFile() {
  // The file was opened without sharing, so it has to be closed before it can be deleted.
  file_.reset();
  if (!committed_ && !temporary_.empty()) DeleteFile(temporary_.c_str());
}

bool ReplacingFile::Write(std::span<const std::byte> bytes) {
  if (!file_) return false;
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto wanted = static_cast<DWORD>(std::min(bytes.size(), kMaxTransfer));
    Step();
    // A write may take fewer bytes than asked, and the loop goes on with the rest. Zero bytes
    // count as failure, since the loop would otherwise never end.
    if (!WriteFile(file_.get(), bytes.data(), wanted, &written, nullptr) || written == 0) return false;
    bytes = bytes.subspan(written);
  }
  return true;
}

bool ReplacingFile::Commit() {
  if (!file_) return false;
  Step();
  const bool flushed = FlushFileBuffers(file_.get()) != FALSE;
  Step();
  // The handle is closed before the move, and also when the flush failed, so that the destructor
  // can delete the file.
  file_.reset();
  if (!flushed) return false;
  Step();
  committed_ = MoveFileEx(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
  return committed_;
}

bool ReplaceFileContents(const std::u16string& path, std::span<const std::byte> bytes) {
  ReplacingFile file(path);
  // If Write fails, Commit is not called and the target stays as it was.
  return file.Write(bytes) && file.Commit();
}

bool ReplaceFileContents(const std::u16string& path, std::string_view bytes) {
  return ReplaceFileContents(path, std::as_bytes(std::span(bytes.data(), bytes.size())));
}

void RemoveReplaceLeftovers(const std::u16string& folder, bool subfolders) {
  const std::u16string base = AddBackslash(folder);
  WIN32_FIND_DATA found{};
  const UniqueFind find(FindFirstFile((base + u"*").c_str(), &found));
  if (!find) return;
  do {
    const std::u16string path = base + found.cFileName;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (subfolders) RemoveReplaceLeftovers(path, true);
      continue;
    }
    const DWORD writer = WriterOf(found.cFileName);
    // Names of another form give 0 and are left alone, as are files whose writer still runs.
    if (writer != 0 && !IsRunning(writer)) DeleteFile(path.c_str());
  } while (FindNextFile(find.get(), &found));
}

void SetReplaceStepHook(ReplaceStepHook hook) { step_hook.store(hook); }

}  // namespace foundation
