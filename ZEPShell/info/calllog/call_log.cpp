#include "info/calllog/call_log.h"

#include <regext.h>

#include "foundation/launch/process_lookup.h"
#include "foundation/launch/program_launch.h"

namespace {

inline constexpr char16_t kPhoneStateKey[] = u"System\\State\\Phone";
inline constexpr char16_t kMissedCallCount[] = u"Missed Call Count";

inline constexpr char16_t kPluginHostClass[] = u"worker";
inline constexpr char16_t kActiveCallPluginClass[] = u"activecalltodaypluginwnd";
inline constexpr char16_t kSoftKeyBarClass[] = u"ms_softkey_ce_1.0";
inline constexpr char16_t kPhoneProgram[] = u"cprog.exe";
inline constexpr char16_t kPhoneClass[] = u"Dialog";
inline constexpr char16_t kPhoneTitle[] = u"Phone ";
inline constexpr char16_t kCallLogClass[] = u"MSClog";

inline constexpr WORD kShowCallLog = 22502;
inline constexpr WORD kShowMissedCalls = 14701;

// The soft key is tapped this far from the bar's top right corner, in pixels at any density.
inline constexpr int kSoftKeyInset = 13;
// Each lookup is tried once and then up to eight more times, half a second apart.
inline constexpr int kLookupRetries = 8;
inline constexpr DWORD kLookupPause = 500;
// A phone window that does not answer within this long is not waited for.
inline constexpr UINT kSendTimeout = 3000;

inline constexpr int kClassBufferLength = 50;

bool HasClass(HWND window, const char16_t* name) {
  WCHAR buffer[kClassBufferLength] = {};
  const int length = GetClassName(window, buffer, kClassBufferLength);
  if (length <= 0 || length >= kClassBufferLength) return false;
  buffer[length] = u'\0';
  return _wcsicmp(buffer, name) == 0;
}

// The result of `find`, tried again after each pause while it finds nothing.
template <class Find>
auto LookUp(Find find) {
  auto found = find();
  for (int retry = 0; !found && retry < kLookupRetries; ++retry) {
    Sleep(kLookupPause);
    found = find();
  }
  return found;
}

bool HasActiveCallPlugin(HWND host) {
  for (HWND child = GetWindow(host, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (HasClass(child, kActiveCallPluginClass)) return true;
  return false;
}

bool ActiveCallPluginShown() {
  for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top; top = GetWindow(top, GW_HWNDNEXT))
    if (HasClass(top, kPluginHostClass) && HasActiveCallPlugin(top)) return true;
  return false;
}

void TapSoftKey(HWND bar) {
  RECT client{};
  GetClientRect(bar, &client);
  const LPARAM point = MAKELPARAM(client.right - kSoftKeyInset, kSoftKeyInset);
  PostMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, point);
  PostMessage(bar, WM_LBUTTONUP, 0, point);
}

// Starts the phone program and brings its main window to the front; false when it does not
// start or show its window.
bool BringUpPhone() {
  RunProgram(kPhoneProgram, u"", -1);
  if (!LookUp([] { return FindProcessId(kPhoneProgram); })) return false;
  HWND phone = LookUp([] { return FindWindow(kPhoneClass, kPhoneTitle); });
  if (!phone) return false;
  SetForegroundWindow(phone);
  return true;
}

CallLog g_callLog;

}  // namespace

BOOL CALLBACK FindSoftKeyBar(HWND window, LPARAM found) {
  // A top-level bar: its parent is the desktop, which the platform may also report as none.
  const HWND parent = GetParent(window);
  if (!HasClass(window, kSoftKeyBarClass) || (parent && parent != GetDesktopWindow())) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

int CallLog::GetMissedCallCount() const {
  DWORD count = 0;
  if (FAILED(RegistryGetDWORD(HKEY_CURRENT_USER, kPhoneStateKey, kMissedCallCount, &count))) return 0;
  return static_cast<int>(count);
}

void CallLog::ShowCallLog(bool keepView) const {
  if (ActiveCallPluginShown()) {
    HWND bar = nullptr;
    EnumWindows(FindSoftKeyBar, reinterpret_cast<LPARAM>(&bar));
    if (bar) TapSoftKey(bar);
  } else if (!FindWindow(kCallLogClass, nullptr) && !BringUpPhone()) {
    return;
  }
  // A program in front that hangs must not hang the desktop with it.
  DWORD_PTR ignored = 0;
  SendMessageTimeout(GetForegroundWindow(), WM_COMMAND, kShowCallLog, 0, SMTO_ABORTIFHUNG, kSendTimeout, &ignored);
  HWND callLog = LookUp([] { return FindWindow(kCallLogClass, nullptr); });
  if (!callLog) return;
  ShowWindow(callLog, SW_SHOW);
  SetForegroundWindow(callLog);
  if (!keepView) PostMessage(callLog, WM_COMMAND, kShowMissedCalls, 0);
}

CallLog& TheCallLog() { return g_callLog; }
