// The device's change files (<device>/run/registry.changes, pim.changes): a process that committed
// a change to a shared store writes a byte to the store's file, and the processes watching it with
// inotify wake.
#pragma once

#include <string_view>

namespace ce {

// Reads every pending event of an inotify descriptor (non-blocking) watching the run folder; true
// when the file of that name was written.
bool ChangeFileWritten(int inotify, std::string_view file_name);

}  // namespace ce
