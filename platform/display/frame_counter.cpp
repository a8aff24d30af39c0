#include "display/frame_counter.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include "kernel/device/device_root.h"

namespace ce::display {
namespace {

// The counter's word, mapped once per process; null when the run folder cannot hold it, and
// then frames are not counted.
std::uint64_t* CounterWord() {
  static std::uint64_t* word = [] () -> std::uint64_t* {
    const auto path = DeviceRunDir() / "display_frames";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return nullptr;
    struct stat st{};
    // A file shorter than the counter (new, or cut short) is grown with zeros.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        (st.st_size < static_cast<off_t>(sizeof(std::uint64_t)) &&
         ::ftruncate(fd, sizeof(std::uint64_t)) != 0)) {
      ::close(fd);
      return nullptr;
    }
    void* mapped = ::mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    return mapped == MAP_FAILED ? nullptr : static_cast<std::uint64_t*>(mapped);
  }();
  return word;
}

}  // namespace

void CountPresentedFrame() {
  if (std::uint64_t* word = CounterWord()) std::atomic_ref<std::uint64_t>(*word).fetch_add(1);
}

std::uint64_t PresentedFrameCount() {
  std::uint64_t* word = CounterWord();
  return word != nullptr ? std::atomic_ref<std::uint64_t>(*word).load() : 0;
}

}  // namespace ce::display
