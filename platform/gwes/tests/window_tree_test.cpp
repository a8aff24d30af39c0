/*
 * Checks the window tree through the public calls: creation, z-order, destruction, subclassing,
 * data kept per window, classes, coordinates and hit testing. A test builds windows with the
 * support helpers, makes one change, then compares handles, rectangles or the messages the
 * Recorder logged. Where messages from creation would disturb a count, the Recorder is cleared
 * between building and acting. The helpers take rectangles as edges, while CreateWindowEx and
 * MoveWindow take a width and a height.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "window_test_support.h"

namespace ce::gwes::testing {
namespace {

using WindowTreeTest = WindowTest;

TEST_F(WindowTreeTest, CreateSendsNcCreateThenCreateWithTheCreationParameter) {
  int marker = 7;
  LPVOID seen_param = nullptr;
  // The handler runs inside CreateWindowEx, so capturing locals by reference works. The
  // CREATESTRUCT is read during the message and only the parameter is kept.
  Recorder::Get().Handle(WM_CREATE, [&](HWND, WPARAM, LPARAM lp) {
    seen_param = reinterpret_cast<CREATESTRUCT*>(lp)->lpCreateParams;
    return LRESULT{0};
  });
  HWND hwnd = CreateWindowEx(0, kRecordingClass, u"title", WS_POPUP, 10, 20, 30, 40, nullptr,
                             nullptr, nullptr, &marker);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(seen_param, &marker);
  const auto messages = Recorder::Get().MessagesOf(hwnd);
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[0], WM_NCCREATE);
  EXPECT_EQ(messages[1], WM_CREATE);
  RECT rect;
  ASSERT_TRUE(GetWindowRect(hwnd, &rect));
  EXPECT_EQ(rect.left, 10);
  // Top 20 plus height 40.
  EXPECT_EQ(rect.bottom, 60);
  EXPECT_FALSE(IsWindowVisible(hwnd));
  // HWNDs are 32-bit device ids.
  EXPECT_LE(reinterpret_cast<UINT_PTR>(hwnd), 0xFFFFFFFFu);
}

TEST_F(WindowTreeTest, CreateFailsWhenCreateReturnsMinusOne) {
  // Returning -1 from WM_CREATE refuses the window, and the creating call then returns null.
  Recorder::Get().Handle(WM_CREATE, [](HWND, WPARAM, LPARAM) { return LRESULT{-1}; });
  EXPECT_EQ(MakeTopLevel({0, 0, 10, 10}), nullptr);
}

TEST_F(WindowTreeTest, UnknownClassFails) {
  EXPECT_EQ(MakeTopLevel({0, 0, 10, 10}, WS_POPUP, 0, u"NoSuchClass"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
}

TEST_F(WindowTreeTest, ChildrenWalkInZOrderNewestOnTop) {
  HWND parent = MakeTopLevel({0, 0, 100, 100});
  HWND first = MakeChild(parent, {0, 0, 10, 10}, 1);
  HWND second = MakeChild(parent, {0, 0, 10, 10}, 2);
  HWND third = MakeChild(parent, {0, 0, 10, 10}, 3);
  // Each new child goes on top of its siblings, so the order from the top is third, second, first.
  EXPECT_EQ(GetWindow(parent, GW_CHILD), third);
  EXPECT_EQ(GetWindow(third, GW_HWNDNEXT), second);
  EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), first);
  EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(first, GW_HWNDPREV), second);
  EXPECT_EQ(GetWindow(second, GW_HWNDFIRST), third);
  EXPECT_EQ(GetWindow(third, GW_HWNDLAST), first);
  EXPECT_EQ(GetParent(second), parent);
  EXPECT_TRUE(IsChild(parent, second));
  EXPECT_FALSE(IsChild(second, parent));
  EXPECT_EQ(GetDlgItem(parent, 2), second);
  EXPECT_EQ(GetDlgCtrlID(first), 1);

  ASSERT_TRUE(SetWindowPos(third, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  // With third at the bottom the order is second, first, third.
  EXPECT_EQ(GetWindow(parent, GW_CHILD), second);
  EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), third);
  // The second argument names the window to be placed behind, which gives second, third, first.
  ASSERT_TRUE(SetWindowPos(third, second, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), third);
}

TEST_F(WindowTreeTest, TopLevelZOrderKeepsTopmostWindowsAbove) {
  HWND a = MakeTopLevel({0, 0, 10, 10}, WS_POPUP | WS_VISIBLE);
  HWND topmost = MakeTopLevel({0, 0, 10, 10}, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
  HWND b = MakeTopLevel({0, 0, 10, 10}, WS_POPUP | WS_VISIBLE);
  // Although b was created after the topmost window it goes below it: topmost, b, a.
  EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), topmost);
  EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);

  // HWND_TOP raises a window only within its own group, so a passes b but stays below topmost.
  ASSERT_TRUE(SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), a);
  // Joining the topmost group puts b at its head: b, topmost, a.
  ASSERT_TRUE(SetWindowPos(b, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), b);
  EXPECT_TRUE(GetWindowLong(b, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // Leaving the group puts b at the head of the ordinary windows: topmost, b, a. The extended
  // style bit checked above goes with group membership.
  ASSERT_TRUE(SetWindowPos(b, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), topmost);
  EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), b);
}

TEST_F(WindowTreeTest, DestroySendsDestroyToParentThenChildrenAndTakesOwnedWindows) {
  HWND owner = MakeTopLevel({0, 0, 50, 50});
  HWND child = MakeChild(owner, {0, 0, 10, 10});
  HWND grandchild = MakeChild(child, {0, 0, 5, 5});
  HWND owned = CreateWindowEx(0, kRecordingClass, u"", WS_POPUP, 0, 0, 5, 5, owner, nullptr,
                              nullptr, nullptr);
  ASSERT_EQ(GetWindow(owned, GW_OWNER), owner);
  Recorder::Get().Clear();
  ASSERT_TRUE(DestroyWindow(owner));
  std::vector<HWND> destroyed;
  for (const Seen& s : Recorder::Get().Of(WM_DESTROY)) destroyed.push_back(s.hwnd);
  // The owned window goes first. WM_DESTROY then runs from the top down, so a parent hears of it
  // while its children still exist.
  EXPECT_EQ(destroyed, (std::vector<HWND>{owned, owner, child, grandchild}));
  std::vector<HWND> freed;
  for (const Seen& s : Recorder::Get().Of(WM_NCDESTROY)) freed.push_back(s.hwnd);
  // WM_NCDESTROY runs from the bottom up, so it is the last word from each window after those of
  // its children.
  EXPECT_EQ(freed, (std::vector<HWND>{owned, grandchild, child, owner}));
  for (HWND hwnd : {owner, child, grandchild, owned}) EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(DestroyWindow(owner));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

// Answers one message itself and hands the others to the procedure stored as a property of the
// window. The property must be set before such a message arrives, or there is no procedure to
// call.
LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER + 1) return 42;
  const auto previous = reinterpret_cast<WNDPROC>(GetProp(hwnd, u"previous"));
  return CallWindowProc(previous, hwnd, msg, wp, lp);
}

TEST_F(WindowTreeTest, SubclassingThroughWndProcSlotChainsToThePreviousProcedure) {
  HWND hwnd = MakeTopLevel({0, 0, 10, 10});
  const LONG_PTR previous = SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
  EXPECT_EQ(previous, reinterpret_cast<LONG_PTR>(&Recorder::Proc));
  // Set directly after the slot is changed, with nothing sent in between, because SubclassProc
  // looks the old procedure up here.
  ASSERT_TRUE(SetProp(hwnd, u"previous", reinterpret_cast<HANDLE>(previous)));
  EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&SubclassProc));
  Recorder::Get().Clear();
  EXPECT_EQ(SendMessage(hwnd, WM_USER + 1, 0, 0), 42);
  // The answered message never reaches Recorder::Proc, whereas the next one is passed on with its
  // parameters.
  EXPECT_TRUE(Recorder::Get().Of(WM_USER + 1).empty());
  SendMessage(hwnd, WM_USER + 2, 5, 6);
  ASSERT_EQ(Recorder::Get().Of(WM_USER + 2).size(), 1u);
  EXPECT_EQ(Recorder::Get().Of(WM_USER + 2)[0].wp, 5u);
}

TEST_F(WindowTreeTest, WindowLongsReadAndWriteFieldsAndExtraBytes) {
  HWND parent = MakeTopLevel({0, 0, 10, 10});
  HWND child = MakeChild(parent, {0, 0, 5, 5}, 77);
  EXPECT_EQ(GetWindowLong(child, GWL_ID), 77);
  EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_CHILD);
  SetWindowLongPtr(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  EXPECT_EQ(GetWindowLongPtr(child, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(this));
  // The recording class has 16 extra bytes.
  EXPECT_EQ(SetWindowLong(child, 4, 1234), 0);
  EXPECT_EQ(GetWindowLong(child, 4), 1234);
  // The 8-byte value takes bytes 8 to 15, next to the 4-byte one in bytes 4 to 7, which must keep
  // its value.
  EXPECT_EQ(SetWindowLongPtr(child, 8, LONG_PTR{1} << 40), 0);
  EXPECT_EQ(GetWindowLongPtr(child, 8), LONG_PTR{1} << 40);
  EXPECT_EQ(GetWindowLong(child, 4), 1234);
  // Zero is also a valid stored value, so only the last error tells failure apart, and it has to
  // be reset first.
  SetLastError(0);
  // Four bytes from offset 14 would end at 18, past the 16 available; eight bytes from offset 12
  // would end at 20.
  EXPECT_EQ(GetWindowLong(child, 14), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(SetWindowLongPtr(child, 12, 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(WindowTreeTest, PropertiesAreStoredByNameAndRemoved) {
  HWND hwnd = MakeTopLevel({0, 0, 10, 10});
  int a = 0;
  // The property holds just the pointer; the window does not own what it points to.
  EXPECT_TRUE(SetProp(hwnd, u"Item", &a));
  EXPECT_EQ(GetProp(hwnd, u"Item"), &a);
  EXPECT_EQ(GetProp(hwnd, u"Other"), nullptr);
  EXPECT_EQ(RemoveProp(hwnd, u"Item"), &a);
  EXPECT_EQ(GetProp(hwnd, u"Item"), nullptr);
}

TEST_F(WindowTreeTest, WindowTextGoesThroughTheTextMessages) {
  HWND hwnd = MakeTopLevel({0, 0, 10, 10});
  ASSERT_TRUE(SetWindowText(hwnd, u"Hello"));
  EXPECT_EQ(GetWindowTextLength(hwnd), 5);
  WCHAR buffer[4];
  // The size counts the terminator, so room for 4 gives 3 characters, and the returned length
  // leaves the terminator out.
  EXPECT_EQ(GetWindowText(hwnd, buffer, 4), 3);
  EXPECT_EQ(std::u16string(buffer), u"Hel");
  EXPECT_EQ(Recorder::Get().Of(WM_SETTEXT).size(), 1u);
  WCHAR name[32];
  EXPECT_EQ(GetClassName(hwnd, name, 32), 15);
  EXPECT_EQ(std::u16string(name), kRecordingClass);
}

TEST_F(WindowTreeTest, DirectTitleIsTheStoredOneAndSendsTheWindowNothing) {
  HWND hwnd = MakeTopLevel({0, 0, 10, 10});
  ASSERT_TRUE(SetWindowText(hwnd, u"Stored title"));
  // The window answers the text messages with text of its own; the direct read does not ask it.
  Recorder::Get().Clear();
  // Installed after Clear, which would have removed it. It ignores the size passed in and writes
  // nine units, so the caller's buffer must hold at least that many.
  Recorder::Get().Handle(WM_GETTEXT, [](HWND, WPARAM, LPARAM lp) {
    const std::u16string_view own = u"Answered";
    std::copy(own.begin(), own.end(), reinterpret_cast<WCHAR*>(lp));
    reinterpret_cast<WCHAR*>(lp)[own.size()] = 0;
    return static_cast<LRESULT>(own.size());
  });
  WCHAR buffer[8];
  // Room for 8 gives the seven characters up to and including the space, plus the terminator.
  EXPECT_EQ(GetWindowTextWDirect(hwnd, buffer, 8), 7);
  EXPECT_EQ(std::u16string(buffer), u"Stored ");
  EXPECT_TRUE(Recorder::Get().MessagesOf(hwnd).empty());
  WCHAR asked[16];
  GetWindowText(hwnd, asked, 16);
  EXPECT_EQ(std::u16string(asked), u"Answered");

  DestroyWindow(hwnd);
  // A marker, so that the check below proves the failing call still empties the buffer.
  buffer[0] = u'x';
  EXPECT_EQ(GetWindowTextWDirect(hwnd, buffer, 8), 0);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(WindowTreeTest, ClassesRegisterOnceAndStayWhileWindowsUseThem) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &DefWindowProc;
  wc.lpszClassName = u"Transient";
  ASSERT_NE(RegisterClass(&wc), 0);
  EXPECT_EQ(RegisterClass(&wc), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
  // Class names compare without regard to case, so the lower-case name finds the class.
  HWND hwnd = MakeTopLevel({0, 0, 5, 5}, WS_POPUP, 0, u"transient");
  ASSERT_NE(hwnd, nullptr);
  // A class cannot go while a window of it exists; after the window is destroyed the same call
  // succeeds.
  EXPECT_FALSE(UnregisterClass(u"Transient", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
  DestroyWindow(hwnd);
  EXPECT_TRUE(UnregisterClass(u"Transient", nullptr));
}

TEST_F(WindowTreeTest, PointsMapBetweenClientAreasAndTheScreen) {
  HWND top = MakeTopLevel({100, 50, 300, 250});
  HWND child = MakeChild(top, {10, 20, 60, 70});
  POINT p{1, 2};
  ASSERT_TRUE(ClientToScreen(child, &p));
  // Both origins are added: 100 + 10 + 1 = 111 across and 50 + 20 + 2 = 72 down. Going back to the
  // top window takes off only its own 100 and 50.
  EXPECT_EQ(p.x, 111);
  EXPECT_EQ(p.y, 72);
  ASSERT_TRUE(ScreenToClient(top, &p));
  EXPECT_EQ(p.x, 11);
  EXPECT_EQ(p.y, 22);
  POINT points[2] = {{0, 0}, {5, 5}};
  MapWindowPoints(child, top, points, 2);
  // Mapping from child to parent adds the child's offset (10, 20), so (5, 5) becomes (15, 25).
  EXPECT_EQ(points[1].x, 15);
  EXPECT_EQ(points[1].y, 25);
  RECT client;
  ASSERT_TRUE(GetClientRect(child, &client));
  EXPECT_EQ(client.right, 50);
  EXPECT_EQ(client.bottom, 50);
}

TEST_F(WindowTreeTest, MovingSendsPositionChangesMoveAndSize) {
  HWND hwnd = MakeTopLevel({0, 0, 10, 10});
  Recorder::Get().Clear();
  ASSERT_TRUE(MoveWindow(hwnd, 5, 6, 70, 80, TRUE));
  const auto sizes = Recorder::Get().Of(WM_SIZE);
  // One call that changes both place and size still gives a single message of each kind. The low
  // word of lp is the width, the high word the height.
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(LOWORD(sizes[0].lp), 70);
  EXPECT_EQ(HIWORD(sizes[0].lp), 80);
  EXPECT_EQ(Recorder::Get().Of(WM_MOVE).size(), 1u);
  EXPECT_EQ(Recorder::Get().Of(WM_WINDOWPOSCHANGING).size(), 1u);
}

TEST_F(WindowTreeTest, DeferredPositionsApplyTogether) {
  HWND parent = MakeTopLevel({0, 0, 100, 100});
  HWND a = MakeChild(parent, {0, 0, 10, 10});
  HWND b = MakeChild(parent, {0, 0, 10, 10});
  HDWP info = BeginDeferWindowPos(2);
  // The handle is taken anew from each call, since DeferWindowPos may return a different one.
  info = DeferWindowPos(info, a, nullptr, 1, 2, 3, 4, SWP_NOZORDER);
  info = DeferWindowPos(info, b, nullptr, 5, 6, 7, 8, SWP_NOZORDER);
  ASSERT_TRUE(EndDeferWindowPos(info));
  RECT ra, rb;
  GetWindowRect(a, &ra);
  GetWindowRect(b, &rb);
  EXPECT_EQ(ra.left, 1);
  // The parent sits at the screen's origin, so screen and parent coordinates agree: 2 + 4 = 6 here
  // and 5 + 7 = 12 below.
  EXPECT_EQ(ra.bottom, 6);
  EXPECT_EQ(rb.right, 12);
}

TEST_F(WindowTreeTest, FindWindowMatchesClassAndTitle) {
  HWND hwnd = CreateWindowEx(0, kRecordingClass, u"Finder", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr,
                             nullptr, nullptr);
  EXPECT_EQ(FindWindow(kRecordingClass, u"Finder"), hwnd);
  // A null class name matches any class, so the title alone decides.
  EXPECT_EQ(FindWindow(nullptr, u"Finder"), hwnd);
  EXPECT_EQ(FindWindow(kRecordingClass, u"Nobody"), nullptr);
}

TEST_F(WindowTreeTest, WindowFromPointFindsTheDeepestVisibleEnabledChild) {
  HWND top = MakeTopLevel({0, 0, 200, 200});
  HWND child = MakeChild(top, {10, 10, 110, 110});
  HWND inner = MakeChild(child, {10, 10, 50, 50});
  HWND hidden = MakeChild(child, {60, 60, 90, 90}, 0, WS_CHILD);
  // On the screen inner covers 20 to 60 and the hidden window 70 to 100. (75, 75) falls in the
  // hidden one, which is skipped in favour of its parent.
  EXPECT_EQ(WindowFromPoint(POINT{25, 25}), inner);
  EXPECT_EQ(WindowFromPoint(POINT{75, 75}), child);
  EXPECT_EQ(WindowFromPoint(POINT{150, 150}), top);
  EnableWindow(inner, FALSE);
  // A disabled child is passed over as well, and the point goes to the window behind it.
  EXPECT_EQ(WindowFromPoint(POINT{25, 25}), child);
  // Confirms that the hidden window was really made; without it the (75, 75) check would prove
  // nothing.
  EXPECT_NE(hidden, nullptr);
}

}  // namespace
}  // namespace ce::gwes::testing
