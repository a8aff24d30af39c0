// Shared by the controls' tests: a host window that records what its controls tell it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "commctrl.h"
#include "control_input.h"
#include "windows.h"

namespace ce::controls::testing {

struct Note {
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};

// The host's record of WM_COMMAND, WM_HSCROLL, WM_VSCROLL, WM_SIZE, WM_MEASUREITEM, WM_DRAWITEM
// and WM_INITMENUPOPUP, in order.
std::vector<Note>& Notes();
std::vector<Note> NotesOf(UINT msg);
// The WM_COMMAND codes from one control, in order.
std::vector<WORD> CommandCodes(HWND control);
// The scroll codes of WM_HSCROLL / WM_VSCROLL, in order.
std::vector<WORD> ScrollCodes(UINT msg);

// Copies of the WM_DRAWITEM records the host got.
std::vector<DRAWITEMSTRUCT>& Drawn();
// Answers WM_MEASUREITEM for the host.
void SetMeasure(std::function<UINT(const MEASUREITEMSTRUCT&)> measure);

// A full-screen host window, foreground, with the recording procedure; destroyed after each test.
class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  HWND MakeControl(LPCWSTR class_name, DWORD style, RECT rect, int id, LPCWSTR text = nullptr);
  HWND host_ = nullptr;
};

}  // namespace ce::controls::testing
