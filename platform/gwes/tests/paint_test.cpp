/*
 * Drives the paint cycle of real windows: an area is invalidated, the queue is pumped or the
 * window updated, and the test then looks at what the WM_PAINT handler logged and at the pixels
 * left behind. Tests that count paints pump once before installing their handler, so the paint due
 * from creating the window goes to DefWindowProc and the log starts empty. That log is a local of
 * the test, and the handler writes to it by reference.
 */
#include <thread>

#include "window_test_support.h"

namespace ce::gwes::testing {
namespace {

using PaintTest = WindowTest;

// Coordinates are relative to the DC, so they are client coordinates for a window and screen
// coordinates when hwnd is null. A point clipped out of the DC reads as CLR_INVALID.
COLORREF PixelOf(HWND hwnd, int x, int y) {
  HDC dc = GetDC(hwnd);
  const COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return colour;
}

// The recording window paints its update rectangle and remembers it.
struct PaintLog {
  std::vector<RECT> painted;
  BOOL erase = FALSE;
};

// The log is captured by reference and must outlive every WM_PAINT the handler answers; the colour
// is copied.
void PaintWithRecord(PaintLog& log, COLORREF colour) {
  Recorder::Get().Handle(WM_PAINT, [&log, colour](HWND hwnd, WPARAM, LPARAM) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    log.painted.push_back(ps.rcPaint);
    log.erase = ps.fErase;
    HBRUSH brush = CreateSolidBrush(colour);
    // Larger than the windows painted here, so only the clip of the paint DC limits what changes.
    // Filling rcPaint instead would hide a missing clip.
    RECT all{0, 0, 1000, 1000};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return LRESULT{0};
  });
}

TEST_F(PaintTest, TwoInvalidationsGiveOnePaintOfTheirUnion) {
  HWND hwnd = MakeTopLevel({0, 0, 100, 100});
  Pump();
  PaintLog log;
  PaintWithRecord(log, RGB(255, 0, 0));
  const RECT a{10, 10, 20, 20};
  const RECT b{50, 40, 60, 70};
  InvalidateRect(hwnd, &a, FALSE);
  InvalidateRect(hwnd, &b, FALSE);
  RECT update;
  ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
  Pump();
  // The logged rectangle is the bounding box of a and b: left min(10, 50) = 10, top min(10, 40) =
  // 10, right max(20, 60) = 60, bottom max(20, 70) = 70.
  ASSERT_EQ(log.painted.size(), 1u);
  EXPECT_EQ(log.painted[0].left, 10);
  EXPECT_EQ(log.painted[0].top, 10);
  EXPECT_EQ(log.painted[0].right, 60);
  EXPECT_EQ(log.painted[0].bottom, 70);
  EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
  // The paint DC was clipped to the update area: outside it nothing changed.
  EXPECT_EQ(PixelOf(hwnd, 15, 15), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(hwnd, 55, 65), RGB(255, 0, 0));
  // (30, 30) lies inside the bounding box but in neither rectangle, so the clip has to be the
  // exact region and not its bounds.
  EXPECT_NE(PixelOf(hwnd, 30, 30), RGB(255, 0, 0));
  // Nothing more is invalid, so no further WM_PAINT.
  Pump();
  EXPECT_EQ(log.painted.size(), 1u);
}

TEST_F(PaintTest, ValidatedAreaIsNotPainted) {
  HWND hwnd = MakeTopLevel({0, 0, 100, 100});
  Pump();
  PaintLog log;
  PaintWithRecord(log, RGB(0, 0, 255));
  InvalidateRect(hwnd, nullptr, FALSE);
  ValidateRect(hwnd, nullptr);
  Pump();
  EXPECT_TRUE(log.painted.empty());
}

TEST_F(PaintTest, EraseFillsWithTheClassBrushBeforePaint) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &Recorder::Proc;
  // A class may give a system colour index plus one in place of a brush handle; the one keeps
  // index 0 apart from a null brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
  wc.lpszClassName = u"BrushWindow";
  static const ATOM atom = RegisterClass(&wc);
  ASSERT_NE(atom, 0);
  HWND hwnd = MakeTopLevel({0, 0, 40, 40}, WS_POPUP | WS_VISIBLE, 0, u"BrushWindow");
  Pump();
  EXPECT_EQ(Recorder::Get().Of(WM_ERASEBKGND).size(), 1u);
  EXPECT_EQ(PixelOf(hwnd, 5, 5), GetSysColor(COLOR_WINDOW));
}

TEST_F(PaintTest, UpdateWindowPaintsWithoutTheQueue) {
  HWND hwnd = MakeTopLevel({0, 0, 100, 100});
  Pump();
  PaintLog log;
  PaintWithRecord(log, RGB(0, 255, 0));
  InvalidateRect(hwnd, nullptr, TRUE);
  // WM_PAINT is sent straight to the window procedure before this returns, which is why no Pump
  // stands between the call and the check.
  ASSERT_TRUE(UpdateWindow(hwnd));
  ASSERT_EQ(log.painted.size(), 1u);
  EXPECT_TRUE(log.erase);  // no brush: erasing is left to the window
}

TEST_F(PaintTest, HiddenOrNonRedrawingWindowsWaitForTheirPaint) {
  HWND hwnd = MakeTopLevel({0, 0, 100, 100});
  Pump();
  PaintLog log;
  PaintWithRecord(log, RGB(0, 255, 0));
  SendMessage(hwnd, WM_SETREDRAW, FALSE, 0);
  InvalidateRect(hwnd, nullptr, FALSE);
  Pump();
  EXPECT_TRUE(log.painted.empty());
  // No second InvalidateRect follows: switching redraw back on is enough for the paint to arrive.
  SendMessage(hwnd, WM_SETREDRAW, TRUE, 0);
  Pump();
  EXPECT_EQ(log.painted.size(), 1u);
}

TEST_F(PaintTest, ParentThatClipsChildrenDoesNotPaintOverThem) {
  HWND parent = MakeTopLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND child = MakeChild(parent, {10, 10, 30, 30});
  Pump();
  Recorder::Get().Handle(WM_PAINT, [child](HWND hwnd, WPARAM, LPARAM) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH brush = CreateSolidBrush(hwnd == child ? RGB(0, 0, 255) : RGB(255, 0, 0));
    RECT all{0, 0, 1000, 1000};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return LRESULT{0};
  });
  InvalidateRect(parent, nullptr, FALSE);
  // The child needs its own call, because invalidating a WS_CLIPCHILDREN parent does not reach it.
  InvalidateRect(child, nullptr, FALSE);
  Pump();
  EXPECT_EQ(PixelOf(parent, 5, 5), RGB(255, 0, 0));
  // The parent's DC does not reach into the child; the screen shows the child there.
  EXPECT_EQ(PixelOf(parent, 15, 15), CLR_INVALID);
  EXPECT_EQ(PixelOf(nullptr, 15, 15), RGB(0, 0, 255));
  EXPECT_EQ(PixelOf(child, 0, 0), RGB(0, 0, 255));
  // Invalidating a parent that clips its children leaves the children valid.
  InvalidateRect(parent, nullptr, FALSE);
  RECT update;
  EXPECT_FALSE(GetUpdateRect(child, &update, FALSE));
  Pump();
}

TEST_F(PaintTest, InvalidationFromAnotherThreadWakesTheOwner) {
  HWND hwnd = MakeTopLevel({0, 0, 100, 100});
  Pump();
  PaintLog log;
  PaintWithRecord(log, RGB(0, 255, 0));
  std::thread([hwnd] { InvalidateRect(hwnd, nullptr, FALSE); }).join();
  // With no handles to wait for, WAIT_OBJECT_0 means that queue input arrived. The thread has been
  // joined, so the paint is already pending here.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_PAINT), WAIT_OBJECT_0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_PAINT);
  DispatchMessage(&msg);
  EXPECT_EQ(log.painted.size(), 1u);
}

}  // namespace
}  // namespace ce::gwes::testing
