// What the calendar tests share: an owner whose host the test controls (the time it reports, the
// time event it fires, the scripts it is asked to run) and dates written as plain fields.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

#include "engine/items/tests/recording_host.h"
#include "engine/shell/shell_context.h"
#include "foundation/images/imaging_factory.h"

namespace calendar_tests {

inline SYSTEMTIME Date(int year, int month, int day, int hour = 12, int minute = 0) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  return t;
}

// What the program has from its start: COM and the imaging factory, held for the rest of the run,
// so that backgrounds load.
inline bool ImagingReady() {
  static const bool ready = (CoInitializeEx(nullptr, COINIT_MULTITHREADED), AcquireImagingFactory());
  return ready;
}

using item_tests::ScriptRun;

// A page-like owner in a folder of the test device, its host's clock at a fixed day.
class TestOwner final : public item_tests::RecordingOwner {
 public:
  explicit TestOwner(std::u16string folder = u"\\Theme\\Page_Test") : RecordingOwner(std::move(folder)) {
    host.now = Date(2026, 12, 17);
  }
};

}  // namespace calendar_tests
