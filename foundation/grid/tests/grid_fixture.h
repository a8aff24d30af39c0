// A parent window holding one "QZTGRIDEX" control on the test program's private screen: it
// answers the grid's data requests from a table and records the notifications it gets. Input is
// injected as the device's stylus and keys.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <windows.h>

#include "foundation/grid/grid_control.h"
#include "foundation/grid/grid_state.h"
#include "foundation/grid/tests/square_icons.h"
#include "foundation/handles/gdi_handles.h"

inline constexpr int kGridId = 1005;

struct Notification {
  WORD code;
  bool sent;
};

class GridTest : public ::testing::Test {
 protected:
  static constexpr int kIconSize = 40;  // taller than the text, so it fixes the row height

  void SetUp() override {
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &GridTest::ParentProc;
      wc.lpszClassName = u"GridTestParent";
      return RegisterClass(&wc) != 0 && RegisterGridExClass(nullptr);
    }();
    ASSERT_TRUE(registered);
    current_ = this;
    parent_ = CreateWindowEx(0, u"GridTestParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 600, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
    row_height_ = kIconSize + foundation::ScalePixels(2, GetDeviceCaps(foundation::ScreenDC().get(), LOGPIXELSY));
  }
  void TearDown() override {
    if (parent_) DestroyWindow(parent_);
    Pump();
    ImageList_Destroy(images_);
    current_ = nullptr;
  }

  // A grid of `visible_rows` whole rows, in the given mode, with a 40-pixel image list of its
  // test's own (two plain icons: 0 red, 1 blue).
  void MakeGrid(bool owner_data, int visible_rows, int view = 1) {
    grid_ = CreateWindowEx(0, kGridExClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, 300, visible_rows * row_height_, parent_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kGridId)), nullptr, nullptr);
    ASSERT_NE(grid_, nullptr);
    SendMessage(grid_, GEM_SETVIEW, view, owner_data);
    images_ = foundation::grid::testing::MakeSquareIcons(kIconSize);
    SendMessage(grid_, GEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_));
    SendMessage(grid_, GEM_SETCOLORS, RGB(0, 0, 0), RGB(255, 255, 255));
  }

  void AddRows(int count) {
    for (int i = 0; i < count; ++i) {
      GridExRequest record{};
      const std::u16string text = u"Row " + std::u16string(1, static_cast<char16_t>(u'A' + i));
      std::copy(text.begin(), text.end(), record.text);
      record.image = i % 2;
      SendMessage(grid_, GEM_ADDITEM, 0, reinterpret_cast<LPARAM>(&record));
    }
  }

  foundation::grid::GridExState& state() { return *foundation::grid::StateOf(grid_); }

  std::vector<WORD> Codes() const {
    std::vector<WORD> codes;
    for (const Notification& n : notifications_) codes.push_back(n.code);
    return codes;
  }

  // A WM_COMMAND that the parent gets from the queue was posted; any other was sent.
  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      dispatching_posted_ = msg.message == WM_COMMAND;
      DispatchMessage(&msg);
      dispatching_posted_ = false;
    }
  }
  // Pumps until `done` or a few seconds pass.
  static bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      Pump();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
  }
  // Pumps until the injected input has arrived and been handled.
  static void Settle() {
    for (int i = 0; i < 5; ++i) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      Pump();
    }
  }

  static DWORD Absolute(LONG value, int extent) {
    return static_cast<DWORD>((static_cast<long long>(value) * 65536 + extent - 1) / extent);
  }
  void Stylus(DWORD button, POINT client) {
    ClientToScreen(grid_, &client);
    mouse_event(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | button, Absolute(client.x, GetSystemMetrics(SM_CXSCREEN)),
                Absolute(client.y, GetSystemMetrics(SM_CYSCREEN)), 0, 0);
  }
  POINT RowPoint(int visible_index) const { return POINT{100, visible_index * row_height_ + row_height_ / 2}; }
  static void Key(BYTE vk, bool up) { keybd_event(vk, 0, up ? KEYEVENTF_KEYUP : 0, 0); }

  HWND parent_ = nullptr;
  HWND grid_ = nullptr;
  HIMAGELIST images_ = nullptr;
  int row_height_ = 0;
  std::vector<Notification> notifications_;
  std::map<int, int> requests_;  // row -> data requests seen
  std::u16string answer_prefix_ = u"Item ";
  std::u16string long_answer_;   // when set: the answer for every row, not terminated

 private:
  static LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    GridTest* test = current_;
    if (test && msg == WM_COMMAND && LOWORD(wp) == kGridId) {
      test->notifications_.push_back({HIWORD(wp), !dispatching_posted_});
      return 0;
    }
    if (test && msg == GEM_GETITEMDATA) {
      auto* request = reinterpret_cast<GridExRequest*>(lp);
      const int row = static_cast<int>(wp);
      ++test->requests_[row];
      EXPECT_EQ(request->text[0], u'\0');
      EXPECT_EQ(request->image, -1);
      if (!test->long_answer_.empty()) {
        std::copy_n(test->long_answer_.begin(), kGridExTextCapacity, request->text);
      } else {
        const std::u16string text = test->answer_prefix_ + std::u16string(1, static_cast<char16_t>(u'0' + row % 10));
        std::copy(text.begin(), text.end(), request->text);
        request->text[text.size()] = u'\0';
      }
      request->image = row % 2;
      return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
  }

  static inline GridTest* current_ = nullptr;
  static inline bool dispatching_posted_ = false;
};
