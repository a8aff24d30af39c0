// The program holds the imaging factory from start to end; the tests do the same.
#include <gtest/gtest.h>

#include <objbase.h>

#include "foundation/images/imaging_factory.h"

namespace {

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

[[maybe_unused]] ::testing::Environment* const kImaging =
    ::testing::AddGlobalTestEnvironment(new ImagingEnvironment);

}  // namespace
