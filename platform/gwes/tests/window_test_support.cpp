/*
 * Supplies the window procedure, window builders and fixture steps behind the tests. A message to
 * a recording window enters Recorder::Proc, which logs it and then runs the test's handler or
 * DefWindowProc. TearDown empties the recorder last, because destroying windows and pumping log
 * messages too.
 */
#include "window_test_support.h"

#include <thread>

namespace ce::gwes::testing {

Recorder& Recorder::Get() {
  static Recorder recorder;
  return recorder;
}

// Drops the handlers as well as the log, so a test that clears must install its handlers
// afterwards.
void Recorder::Clear() {
  std::lock_guard lock(mutex_);
  seen_.clear();
  handlers_.clear();
}

std::vector<Seen> Recorder::All() {
  std::lock_guard lock(mutex_);
  return seen_;
}

std::vector<Seen> Recorder::Of(UINT msg) {
  std::lock_guard lock(mutex_);
  std::vector<Seen> result;
  for (const Seen& s : seen_)
    if (s.msg == msg) result.push_back(s);
  return result;
}

std::vector<UINT> Recorder::MessagesOf(HWND hwnd) {
  std::lock_guard lock(mutex_);
  std::vector<UINT> result;
  for (const Seen& s : seen_)
    if (s.hwnd == hwnd) result.push_back(s.msg);
  return result;
}

void Recorder::Handle(UINT msg, std::function<LRESULT(HWND, WPARAM, LPARAM)> handler) {
  std::lock_guard lock(mutex_);
  handlers_.emplace_back(msg, std::move(handler));
}

LRESULT CALLBACK Recorder::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Recorder& self = Get();
  std::function<LRESULT(HWND, WPARAM, LPARAM)> handler;
  {
    // The lock ends before the handler runs: a handler may cause messages that enter Proc again,
    // and std::mutex is not recursive. For the same reason the handler is copied out.
    std::lock_guard lock(self.mutex_);
    self.seen_.push_back(Seen{hwnd, msg, wp, lp});
    // There is no break, so the handler added last for a message wins.
    for (const auto& [m, h] : self.handlers_)
      if (m == msg) handler = h;
  }
  if (handler) return handler(hwnd, wp, lp);
  return DefWindowProc(hwnd, msg, wp, lp);
}

void RegisterRecordingClass() {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &Recorder::Proc;
    wc.cbWndExtra = 16;
    wc.lpszClassName = kRecordingClass;
    return RegisterClass(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
}

HWND MakeTopLevel(RECT r, DWORD style, DWORD ex_style, LPCWSTR class_name) {
  return CreateWindowEx(ex_style, class_name, u"", style, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

HWND MakeChild(HWND parent, RECT r, int id, DWORD style) {
  return CreateWindowEx(0, kRecordingClass, u"", style, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                        nullptr, nullptr);
}

void WindowTest::SetUp() {
  RegisterRecordingClass();
  Recorder::Get().Clear();
}

void WindowTest::TearDown() {
  // Handles are collected first, so no window is destroyed while the list is being walked.
  std::vector<HWND> tops;
  EnumWindows([](HWND hwnd, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&tops));
  for (HWND hwnd : tops) DestroyWindow(hwnd);
  ReleaseCapture();
  Pump();
  Recorder::Get().Clear();
}

}  // namespace ce::gwes::testing
