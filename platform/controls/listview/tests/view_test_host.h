// Shared by the list view and tree view tests: a full-screen host window that records the
// WM_NOTIFY records its views send and answers their questions.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "commctrl.h"
#include "controls/tests/control_input.h"
#include "windows.h"

namespace ce::controls::testing {

// What the host was told, one entry per WM_NOTIFY (the list view and tree view records copied).
struct Told {
  UINT code = 0;
  NMLISTVIEW list{};
  NMTREEVIEW tree{};
  WORD key = 0;
};

struct HostHooks {
  std::function<void(NMLVDISPINFO&)> list_display;   // LVN_GETDISPINFO
  std::function<LRESULT(const NMTREEVIEW&)> expanding;  // TVN_ITEMEXPANDING
  std::function<UINT(const MEASUREITEMSTRUCT&)> measure;
  std::function<void(const DRAWITEMSTRUCT&)> draw;
};

std::vector<Told>& ToldList();
std::vector<Told> ToldOf(UINT code);
HostHooks& Hooks();

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  HWND MakeView(LPCWSTR class_name, DWORD style, RECT rect, int id);
  HWND host_ = nullptr;
};

}  // namespace ce::controls::testing
