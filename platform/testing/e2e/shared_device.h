// One headless device for all the tests of an end-to-end test program: the first test that asks
// starts it (and installs what the program's tests need), and it stops when the program ends,
// before the program's main removes the device folder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "testing/e2e/headless_device.h"

namespace ce::testing::e2e {

class SharedDevice : public ::testing::Environment {
 public:
  // Registered with GoogleTest; `install` runs once the device has started.
  static SharedDevice& Register(const DeviceOptions& options, std::function<void()> install);

  HeadlessDevice& Get();
  void TearDown() override { device_.reset(); }

 private:
  SharedDevice(const DeviceOptions& options, std::function<void()> install)
      : options_(options), install_(std::move(install)) {}

  DeviceOptions options_;
  std::function<void()> install_;
  std::unique_ptr<HeadlessDevice> device_;
};

}  // namespace ce::testing::e2e
