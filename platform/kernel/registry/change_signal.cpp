/*
 * Marks a registry change by writing one byte through a descriptor the process opens once and
 * keeps.
 */
#include "kernel/registry/change_signal.h"

#include <fcntl.h>
#include <unistd.h>

#include "kernel/device/device_root.h"

namespace ce::registry {

void SignalRegistryChange() {
  static const int fd =
      ::open((DeviceRunDir() / kChangeFileName).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const char mark = 1;
  // Rewriting offset 0 keeps the file from growing.
  [[maybe_unused]] const auto written = ::pwrite(fd, &mark, 1, 0);
}

}  // namespace ce::registry
