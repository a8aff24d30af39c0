/*
 * Gives each control test a host window that records what its controls send. The host procedure
 * appends messages to shared lists, and the query functions filter those lists without changing
 * them. The lists and the measure callback are global to the program, so the fixture resets them
 * around each test. Messages other than WM_MEASUREITEM go on to the default procedure after being
 * recorded.
 */
#include "control_test_support.h"

namespace ce::controls::testing {
namespace {

std::function<UINT(const MEASUREITEMSTRUCT&)> g_measure;

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_SIZE:
    case WM_INITMENUPOPUP:
      Notes().push_back(Note{msg, wp, lp});
      break;
    case WM_DRAWITEM:
      // Copied because the sender's structure is valid only during the message; the lp kept in the
      // note mustn't be followed later.
      Drawn().push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      Notes().push_back(Note{msg, wp, lp});
      break;
    case WM_MEASUREITEM: {
      Notes().push_back(Note{msg, wp, lp});
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      // Without a callback the height stays as the sender filled it in.
      if (g_measure) measure->itemHeight = g_measure(*measure);
      return TRUE;
    }
    default: break;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

constexpr LPCWSTR kHostClass = u"ControlTestHost";

}  // namespace

std::vector<Note>& Notes() {
  static std::vector<Note> notes;
  return notes;
}

std::vector<DRAWITEMSTRUCT>& Drawn() {
  static std::vector<DRAWITEMSTRUCT> drawn;
  return drawn;
}

std::vector<Note> NotesOf(UINT msg) {
  std::vector<Note> out;
  for (const Note& n : Notes())
    if (n.msg == msg) out.push_back(n);
  return out;
}

std::vector<WORD> CommandCodes(HWND control) {
  // Matches on the control handle in lp, so commands sent without one, such as those from menus,
  // drop out.
  std::vector<WORD> out;
  for (const Note& n : NotesOf(WM_COMMAND))
    if (reinterpret_cast<HWND>(n.lp) == control) out.push_back(HIWORD(n.wp));
  return out;
}

std::vector<WORD> ScrollCodes(UINT msg) {
  std::vector<WORD> out;
  for (const Note& n : NotesOf(msg)) out.push_back(LOWORD(n.wp));
  return out;
}

void SetMeasure(std::function<UINT(const MEASUREITEMSTRUCT&)> measure) { g_measure = std::move(measure); }

void ControlTest::SetUp() {
  host_ = CreateHostWindow(kHostClass, &HostProc);
  ASSERT_NE(host_, nullptr);
  // Cleared after the host is created, since creation itself sends messages such as WM_SIZE.
  Notes().clear();
  Drawn().clear();
  SetMeasure(nullptr);
}

void ControlTest::TearDown() {
  ReleaseCapture();
  // Handles are gathered first because destroying windows during the enumeration would disturb it.
  // Destroying an owner also takes its owned windows, hence the IsWindow check before each call.
  std::vector<HWND> tops;
  EnumWindows([](HWND hwnd, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&tops));
  for (HWND hwnd : tops)
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  Pump();
  // Comes after the windows are gone, as their destruction can still add notes.
  Notes().clear();
}

HWND ControlTest::MakeControl(LPCWSTR class_name, DWORD style, RECT rect, int id, LPCWSTR text) {
  return CreateChild(host_, class_name, style, rect, id, text);
}

}  // namespace ce::controls::testing
