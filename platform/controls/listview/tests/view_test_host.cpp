/*
 * Acts as the parent window for a view under test: HostProc turns each WM_NOTIFY into a Told entry
 * and passes the questions a view asks to whichever hook the test has set. The list and the hooks
 * are process-wide statics, since the window procedure has no link to the fixture, so SetUp and
 * TearDown reset both to keep one test's state from the next. A test sets its hooks after SetUp,
 * drives the view, then reads ToldList or ToldOf.
 */
#include "view_test_host.h"

namespace ce::controls::testing {
namespace {

constexpr LPCWSTR kHostClass = u"ViewTestHost";

LRESULT OnNotify(const NMHDR& header) {
  Told told;
  told.code = header.code;
  const UINT code = header.code;
  // Notification codes are negative numbers held in a UINT, so a family counts down from its FIRST
  // value: TVN_FIRST is 0U-400U, and this accepts -400 down to -499.
  const bool tree = code <= TVN_FIRST && code > TVN_FIRST - 100;
  if (code == LVN_GETDISPINFO) {
    // The const is cast away because the hook answers by writing into the sender's own record.
    auto& info = const_cast<NMLVDISPINFO&>(reinterpret_cast<const NMLVDISPINFO&>(header));
    told.list.iItem = info.item.iItem;
    if (Hooks().list_display) Hooks().list_display(info);
  } else if (code == LVN_KEYDOWN) {
    told.key = reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey;
  } else if (code == TVN_KEYDOWN) {
    told.key = reinterpret_cast<const NMTVKEYDOWN&>(header).wVKey;
  } else if (tree) {
    told.tree = reinterpret_cast<const NMTREEVIEW&>(header);
  } else if (code == NM_CLICK || code == NM_DBLCLK || (code <= LVN_FIRST && code > LVN_FIRST - 100)) {
    // A tree view's NM_CLICK carries only the header: read the list record from list views only.
    char16_t name[32] = {};
    GetClassName(header.hwndFrom, name, 32);
    if (std::u16string_view(name) == WC_LISTVIEW) told.list = reinterpret_cast<const NMLISTVIEW&>(header);
  }
  // Stored before the expanding hook runs, so that hook finds its own notification at the end of
  // the list; list_display has already run by now and does not.
  ToldList().push_back(told);
  // A nonzero answer from the hook refuses the expansion; without a hook it goes ahead.
  if (code == TVN_ITEMEXPANDING && Hooks().expanding) return Hooks().expanding(told.tree);
  return 0;
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NOTIFY: return OnNotify(*reinterpret_cast<const NMHDR*>(lp));
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (Hooks().measure) measure->itemHeight = Hooks().measure(*measure);
      return TRUE;
    }
    case WM_DRAWITEM:
      if (Hooks().draw) Hooks().draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      return TRUE;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

std::vector<Told>& ToldList() {
  static std::vector<Told> told;
  return told;
}

// Returns copies in the order they arrived, which stay valid when the list grows or is cleared.
std::vector<Told> ToldOf(UINT code) {
  std::vector<Told> out;
  for (const Told& t : ToldList())
    if (t.code == code) out.push_back(t);
  return out;
}

HostHooks& Hooks() {
  static HostHooks hooks;
  return hooks;
}

void ViewTest::SetUp() {
  host_ = CreateHostWindow(kHostClass, &HostProc);
  ASSERT_NE(host_, nullptr);
  // Cleared after the window exists, so nothing recorded during creation reaches the test.
  ToldList().clear();
  Hooks() = HostHooks{};
}

void ViewTest::TearDown() {
  ReleaseCapture();
  // The test may have destroyed the host itself, or SetUp may have failed and left it null;
  // TearDown runs in both cases.
  if (IsWindow(host_)) DestroyWindow(host_);
  Pump();
  ToldList().clear();
  Hooks() = HostHooks{};
}

HWND ViewTest::MakeView(LPCWSTR class_name, DWORD style, RECT rect, int id) {
  return CreateChild(host_, class_name, style, rect, id);
}

}  // namespace ce::controls::testing
