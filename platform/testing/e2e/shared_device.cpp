/*
 * Register hands the holder to GoogleTest without starting a device; the first Get does that.
 */
#include "testing/e2e/shared_device.h"

namespace ce::testing::e2e {

SharedDevice& SharedDevice::Register(const DeviceOptions& options, std::function<void()> install) {
  auto* shared = new SharedDevice(options, std::move(install));
  ::testing::AddGlobalTestEnvironment(shared);  // GoogleTest owns it from here on
  return *shared;
}

HeadlessDevice& SharedDevice::Get() {
  if (!device_) {
    // device_ is set before install_ runs, so an install that calls Get receives this device.
    device_ = std::make_unique<HeadlessDevice>(options_);
    if (install_) install_();
  }
  return *device_;
}

}  // namespace ce::testing::e2e
