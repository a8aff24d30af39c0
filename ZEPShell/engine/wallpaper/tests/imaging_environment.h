// The program holds the imaging factory from start to end; a test program does the same by
// registering this environment once.
#pragma once

#include <gtest/gtest.h>

#include <objbase.h>

#include "foundation/images/imaging_factory.h"

class ImagingEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ASSERT_TRUE(AcquireImagingFactory());
  }
  void TearDown() override {
    ReleaseImagingFactory();
    CoUninitialize();
  }
};
