// Installing a package onto the device (CE_DEVICE) and removing it, as the device's CAB
// installer does.
#pragma once

#include "manifest.h"

namespace cabinstall {

enum class Outcome {
  kDone = 0,
  kSomeFilesFailed = 1,  // the rest is installed; the counts reached Install_Exit
  kCancelled = 2,        // the setup library's Init said no: nothing was changed
  kFailed = 3,           // the setup library could not be loaded, or no installation to remove
};

// Keeps the setup library on the device, calls Install_Init(no parent, first call, whether this
// package was installed before, installation folder), copies every file (a "keep" file only when
// the device has none yet), calls Install_Exit with the counts of folders and files that failed,
// and records the installation.
Outcome Install(const Package& package);

// Calls Uninstall_Init, deletes the recorded files and the folders they leave empty inside the
// installation folder, calls Uninstall_Exit and forgets the installation.
Outcome Uninstall(const Package& package);

}  // namespace cabinstall
