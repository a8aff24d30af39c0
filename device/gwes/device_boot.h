// What the device starts when it boots: the services host with the registered boot services, and
// after a reset also the programs of the start-up folder, as the shell starts them.
#pragma once

namespace ce::gwes::device {

// A device without the services host (no package installed) boots without them.
void StartBootServices();

// Opens each shortcut and program in "\Windows\StartUp" in the folder's listing order; how many
// were started.
int StartStartUpPrograms();

}  // namespace ce::gwes::device
