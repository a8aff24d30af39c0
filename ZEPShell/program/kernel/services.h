// The outside services the program starts and stops: "ZEP Service" (device "ZEP0:") and the
// volume service (device "KMX0:").
#pragma once

inline constexpr const char16_t* kZepServiceDevice = u"ZEP0:";
inline constexpr const char16_t* kZepServiceKey = u"ZEP Service";
inline constexpr const char16_t* kVolumeServiceDevice = u"KMX0:";
inline constexpr const char16_t* kVolumeServiceKey = u"Murrelkin Volume";

bool ServiceRuns(const char16_t* device);
// Deregisters the service of that device when it runs; true when it ran.
bool DeregisterServiceOf(const char16_t* device);
void ActivateServiceByKey(const char16_t* key);
