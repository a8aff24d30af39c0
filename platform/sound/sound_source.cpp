/*
 * Turns a name into device PCM. A file passes through path mapping, reading, parsing and
 * conversion, and the first step that fails ends the load with null; a system sound's name gives
 * the shared default sound without touching a file.
 */
#include "sound/sound_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <vector>

#include "ce/errors.h"
#include "kernel/files/path_map.h"
#include "kernel/core/unique_fd.h"
#include "kernel/text/case_map.h"

namespace ce {
namespace {

// A WAV file larger than this is refused rather than read whole.
constexpr off_t kMaxWaveFileBytes = 32 << 20;

constexpr std::array<std::u16string_view, 9> kSystemSounds = {
    u"SystemDefault", u".Default",      u"SystemAsterisk", u"SystemExclamation", u"SystemHand",
    u"SystemQuestion", u"SystemStart",  u"SystemExit",     u"MailBeep",
};

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
  UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  // Checking the open descriptor rather than the path means the type and size belong to the file
  // being read. A directory is reported as not found.
  if (!file || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return std::nullopt;
  }
  // Checked before the buffer is allocated, so the file's size cannot force a huge allocation.
  if (info.st_size > kMaxWaveFileBytes) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  // A read may return less than asked for, so the loop goes on until the size from fstat is
  // reached. If the file has become shorter meanwhile, the resize below drops the unfilled tail.
  while (filled < bytes.size()) {
    const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace

std::shared_ptr<const DevicePcm> LoadWaveFile(std::u16string_view device_path) {
  const auto host = MapDevicePath(device_path, PathMapMode::kMustExist);
  if (!host) return nullptr;
  const auto bytes = ReadWholeFile(*host);
  if (!bytes) return nullptr;
  const auto wave = ParseWave(*bytes);
  // A failed parse and a failed conversion both leave `pcm` empty and so end in the same error.
  auto pcm = wave ? ConvertToDevicePcm(*wave) : std::nullopt;
  if (!pcm) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // Moving hands the samples over without copying them.
  return std::make_shared<const DevicePcm>(std::move(*pcm));
}

std::shared_ptr<const DevicePcm> SystemSound(std::u16string_view alias) {
  for (auto name : kSystemSounds)
    if (EqualsIgnoreCase(name, alias)) return DefaultSound();
  return nullptr;
}

}  // namespace ce
