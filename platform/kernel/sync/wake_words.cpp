/*
 * Maps an array of futex words from a file in the device's run directory, so that waits and bumps
 * meet across processes. The mapping is made on first use and kept for the life of the process.
 * Bumping advances a word's sequence and enters the kernel only if its sleeper count is not zero;
 * sleepers raise that count themselves before they call in here.
 */
#include "kernel/sync/wake_words.h"

#include <fcntl.h>
#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <ctime>

#include "ce/types.h"
#include "kernel/device/device_root.h"

namespace ce {
namespace {

struct WakeFile {
  // Indices 0 to 63 are the channels; index 64 is the "any" word.
  WakeWord words[kWakeChannels + 1];
};
static_assert(std::atomic<std::uint32_t>::is_always_lock_free);

// An all-zero file is a valid set of words, so every process may create or extend it without
// further agreement.
WakeFile* MapWakeFile() {
  const auto path = DeviceRunDir() / "wake";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  struct stat info {};
  void* mapped = MAP_FAILED;
  // The file is only ever grown: truncating it under another process's mapping would make that
  // process fault on access.
  if (::fstat(fd, &info) == 0 && (info.st_size >= static_cast<off_t>(sizeof(WakeFile)) ||
                                  ::ftruncate(fd, sizeof(WakeFile)) == 0)) {
    mapped = ::mmap(nullptr, sizeof(WakeFile), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  }
  ::close(fd);
  return mapped == MAP_FAILED ? nullptr : static_cast<WakeFile*>(mapped);
}

WakeFile& Words() {
  static WakeFile* const file = [] {
    if (WakeFile* shared = MapWakeFile()) return shared;
    static WakeFile private_words{};
    return &private_words;
  }();
  return *file;
}

long Futex(std::atomic<std::uint32_t>* word, int op, std::uint32_t value, const timespec* timeout) {
  // The operations carry no FUTEX_PRIVATE_FLAG, because the waiter and the waker may be in
  // different processes.
  return ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(word), op, value, timeout, nullptr,
                   0);
}

void Bump(WakeWord& word) {
  word.sequence.fetch_add(1, std::memory_order_seq_cst);
  // Must follow the increment: a waiter counts itself before reading the sequence, so either it is
  // seen here or it reads the new value.
  if (word.sleepers.load(std::memory_order_seq_cst) != 0)
    Futex(&word.sequence, FUTEX_WAKE, INT_MAX, nullptr);
}

}  // namespace

WakeWord& DeviceWakeWord(std::uint32_t channel) {
  return Words().words[channel <= kAnyWakeChannel ? channel : kAnyWakeChannel];
}

void BumpWakeChannel(std::uint32_t channel) {
  Bump(DeviceWakeWord(WakeChannelOf(channel)));
  Bump(DeviceWakeWord(kAnyWakeChannel));
}

void SleepOnWakeWord(WakeWord& word, std::uint32_t seen, std::uint32_t timeout_ms) {
  // 2500 ms becomes 2 s and 500000000 ns.
  timespec timeout{static_cast<time_t>(timeout_ms / 1000),
                   static_cast<long>(timeout_ms % 1000) * 1000000};
  Futex(&word.sequence, FUTEX_WAIT, seen, timeout_ms == INFINITE ? nullptr : &timeout);
}

}  // namespace ce
