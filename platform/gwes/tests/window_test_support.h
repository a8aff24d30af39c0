// Shared by the window system's tests: a recording window class, message pumps and a fixture
// that leaves no window behind.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "testing/input_injection.h"
#include "windows.h"

namespace ce::gwes::testing {

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};

// Every message to a window of the recording class is logged, and the test may answer some.
class Recorder {
 public:
  static Recorder& Get();
  void Clear();
  std::vector<Seen> All();
  std::vector<Seen> Of(UINT msg);
  std::vector<UINT> MessagesOf(HWND hwnd);
  // Handles `msg` instead of DefWindowProc; returns its result.
  void Handle(UINT msg, std::function<LRESULT(HWND, WPARAM, LPARAM)> handler);

  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  std::mutex mutex_;
  std::vector<Seen> seen_;
  std::vector<std::pair<UINT, std::function<LRESULT(HWND, WPARAM, LPARAM)>>> handlers_;
};

inline constexpr const char16_t* kRecordingClass = u"RecordingWindow";

// Registers the recording class once for the program.
void RegisterRecordingClass();

using ce::testing::Pump;
using ce::testing::PumpUntil;

HWND MakeTopLevel(RECT rect, DWORD style = WS_POPUP | WS_VISIBLE, DWORD ex_style = 0,
                  LPCWSTR class_name = kRecordingClass);
HWND MakeChild(HWND parent, RECT rect, int id = 0, DWORD style = WS_CHILD | WS_VISIBLE);

// Destroys the test's windows and clears the recorder.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace ce::gwes::testing
