// Shared by the controls' tests: a host window that records what its controls tell it, pen and
// key injection at screen points, and reading the screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "commctrl.h"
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

void Pump();
bool PumpUntil(const std::function<bool()>& done);

// Pen and keys at screen points; each is delivered and pumped.
void PenDown(POINT screen);
void PenMove(POINT screen);
void PenUp(POINT screen);
void Tap(POINT screen);
void Key(BYTE vk);
// Injects without pumping (for a modal loop to read, or from another thread).
void InjectPen(DWORD flags, POINT screen);
void InjectKey(BYTE vk);

// The screen pixel after everything has painted.
COLORREF ScreenPixel(POINT screen);
// True when the colours match within the screen's 16-bit precision.
bool SameColour(COLORREF a, COLORREF b);

POINT CentreOf(const RECT& rect);
RECT ScreenRectOf(HWND hwnd);

// A full-screen host window, foreground, with the recording procedure; destroyed after each test.
class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  HWND MakeControl(LPCWSTR class_name, DWORD style, RECT rect, int id, LPCWSTR text = nullptr);
  HWND host_ = nullptr;
};

}  // namespace ce::controls::testing
