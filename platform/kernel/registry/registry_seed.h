// The registry of a new device, as it comes from its maker: the keys and values that the system
// reads without creating them (display rotation, theme colours, volumes, sound mode, the Today
// items, the broker's state values).
#pragma once

namespace ce {

// Seeds the device's registry once; later calls (from any process) change nothing. False when
// the registry cannot be written.
bool SeedRegistryIfNew();

}  // namespace ce
