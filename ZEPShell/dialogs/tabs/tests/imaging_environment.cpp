/*
 * Registers an ImagingEnvironment with GoogleTest during static initialisation, before the tests
 * run.
 */
#include "engine/wallpaper/tests/imaging_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const kImaging =
    ::testing::AddGlobalTestEnvironment(new ImagingEnvironment);

}  // namespace
