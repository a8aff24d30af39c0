// The device-wide "PIM store changed" signal: one byte written to <device>/run/pim.changes after a
// commit, which the notification threads of the processes with a logon watch with inotify (the
// registry's change signal, for the PIM store).
#include <fcntl.h>
#include <unistd.h>

#include "kernel/device/device_root.h"
#include "pim/store/process_pim_store.h"

namespace ce::pim {

void AfterPimStoreChange() {
  static const int fd = ::open((DeviceRunDir() / "pim.changes").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const char mark = 1;
  [[maybe_unused]] const auto written = ::pwrite(fd, &mark, 1, 0);
}

}  // namespace ce::pim
