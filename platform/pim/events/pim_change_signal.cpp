// What follows a commit of items: the device-wide "PIM store changed" signal, one byte written to
// <device>/run/pim.changes, which the notification threads of the processes with a logon watch
// (pim_watcher.h); then the journal entries every session has read are dropped and the broker's
// values brought up to date.
#include <fcntl.h>
#include <unistd.h>

#include "kernel/device/device_root.h"
#include "pim/events/pim_state.h"
#include "pim/events/pim_watcher.h"
#include "pim/store/process_pim_store.h"

namespace ce::pim {

void AfterPimStoreChange() {
  static const int fd = ::open((DeviceRunDir() / kPimChangeFileName).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const char mark = 1;
    [[maybe_unused]] const auto written = ::pwrite(fd, &mark, 1, 0);
  }
  WithPimStore([](PimDatabase& db) {
    db.TrimJournal();
    return true;
  });
  UpdatePimState();
}

}  // namespace ce::pim
