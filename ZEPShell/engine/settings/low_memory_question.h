// The question asked at the first start whether to run in low-memory mode: asked only on a
// device with 64 MB of program memory or less.
#pragma once

#include <cstdint>

// Whether a device with `totalPhysicalBytes` of memory is asked (64.0 MB or less).
bool AsksLowMemoryQuestion(std::uint64_t totalPhysicalBytes);

// The user's answer on this device: false without asking on a larger device.
bool AskLowMemoryMode();
