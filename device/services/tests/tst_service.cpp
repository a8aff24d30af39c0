// A test service library with the prefix "TST": it records its calls under HKEY_LOCAL_MACHINE
// "Test\TST", echoes I/O control input reversed, and runs a thread from Init until Deinit, which
// records its end a little after Deinit asked it to stop. "BAD" refuses activation. "WIN" runs a
// thread the way a service with a window does: the window, a registry watch and a sound, each of
// which starts threads of the platform's own. DllMain counts its attaches and detaches.
#include <algorithm>
#include <atomic>
#include <string>

#include "ce/registry_broker.h"
#include "ce/sound.h"
#include "windows.h"

namespace {

constexpr DWORD kEcho = CTL_CODE(FILE_DEVICE_SERVICE, 1, METHOD_BUFFERED, FILE_ANY_ACCESS);
constexpr DWORD_PTR kDeviceMark = 0x10000;

HANDLE g_stop = nullptr;

// The key the library records under; null when it cannot be made.
HKEY RecordKey() {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"Test\\TST", 0, nullptr, 0, 0, nullptr, &key, &disposition) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

void Record(const char16_t* name, DWORD value) {
  const HKEY key = RecordKey();
  if (!key) return;
  RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

// Appends the context to the text value "InitOrder" ("11 22 "): the order of Init calls.
void RecordInitOrder(DWORD context) {
  const HKEY key = RecordKey();
  if (!key) return;
  WCHAR text[256] = {};
  DWORD size = sizeof text - sizeof(WCHAR);
  DWORD type = 0;
  if (RegQueryValueEx(key, u"InitOrder", nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    size = 0;
  }
  std::u16string order(text, size / sizeof(WCHAR));
  while (!order.empty() && order.back() == u'\0') order.pop_back();
  WCHAR number[16] = {};
  wsprintf(number, u"%X ", context);
  order += number;
  RegSetValueEx(key, u"InitOrder", 0, REG_SZ, reinterpret_cast<const BYTE*>(order.c_str()),
                static_cast<DWORD>((order.size() + 1) * sizeof(WCHAR)));
  RegCloseKey(key);
}

std::atomic<DWORD> g_closes = 0;

DWORD WINAPI Worker(LPVOID) {
  WaitForSingleObject(g_stop, INFINITE);
  // Still running for a while after Deinit returned: the host must wait for it.
  Sleep(100);
  Record(u"ThreadEnded", 1);
  return 0;
}

}  // namespace

extern "C" DWORD_PTR TST_Init(DWORD_PTR context) {
  Record(u"InitContext", static_cast<DWORD>(context));
  RecordInitOrder(static_cast<DWORD>(context));
  g_stop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  const HANDLE thread = CreateThread(nullptr, 0, Worker, nullptr, 0, nullptr);
  CloseHandle(thread);
  return context | kDeviceMark;
}

extern "C" BOOL TST_Deinit(DWORD_PTR device_context) {
  Record(u"DeinitContext", static_cast<DWORD>(device_context));
  SetEvent(g_stop);
  return TRUE;
}

extern "C" DWORD_PTR TST_Open(DWORD_PTR device_context, DWORD access, DWORD) {
  if (device_context & ~(kDeviceMark | 0xFFFF)) return 0;
  Record(u"OpenAccess", access);
  return 7;
}

extern "C" BOOL TST_Close(DWORD_PTR open_context) {
  if (open_context == 7) Record(u"Closes", ++g_closes);
  return TRUE;
}

extern "C" BOOL TST_IOControl(DWORD_PTR open_context, DWORD code, PBYTE in, DWORD in_size, PBYTE out, DWORD out_size,
                              PDWORD returned) {
  if (open_context != 7 || code != kEcho) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (out_size < in_size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::reverse_copy(in, in + in_size, out);
  *returned = in_size;
  return TRUE;
}

namespace {

HANDLE g_window_stop = nullptr;
HANDLE g_window_ready = nullptr;

void Count(const char16_t* name) {
  const HKEY key = RecordKey();
  if (!key) return;
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS) value = 0;
  ++value;
  RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

void OnWatchedChange(HREGNOTIFY, DWORD_PTR, const PBYTE, const UINT) {}

DWORD WINAPI WindowWorker(LPVOID) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = u"TstServiceWindow";
  RegisterClass(&wc);
  const HWND window = CreateWindowEx(0, wc.lpszClassName, u"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                     nullptr);
  HREGNOTIFY watch = nullptr;
  RegistryNotifyCallback(HKEY_LOCAL_MACHINE, u"Test\\TST", u"Watched", OnWatchedChange, 0, nullptr, &watch);
  // Every activation plays: a beep asked with "no stop" is dropped while the last one still plays.
  PlaySound(u"SystemDefault", nullptr, SND_ALIAS | SND_ASYNC);
  SetEvent(g_window_ready);
  for (;;) {
    const DWORD woke = MsgWaitForMultipleObjects(1, &g_window_stop, FALSE, INFINITE, QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0) break;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  if (watch) RegistryCloseNotification(watch);
  DestroyWindow(window);
  UnregisterClass(wc.lpszClassName, nullptr);
  Record(u"WindowThreadEnded", 1);
  return 0;
}

}  // namespace

extern "C" BOOL DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) Count(u"Attaches");
  if (reason == DLL_PROCESS_DETACH) Count(u"Detaches");
  return TRUE;
}

// Like a service with one window, it looks for its window first, and its Init returns once the
// thread is up: the platform's threads start while the host counts the service's.
extern "C" DWORD_PTR WIN_Init(DWORD_PTR context) {
  if (FindWindow(u"TstServiceWindow", nullptr)) return 0;
  g_window_stop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  g_window_ready = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  CloseHandle(CreateThread(nullptr, 0, WindowWorker, nullptr, 0, nullptr));
  WaitForSingleObject(g_window_ready, 5000);
  CloseHandle(g_window_ready);
  return context | kDeviceMark;
}

extern "C" BOOL WIN_Deinit(DWORD_PTR) {
  Record(u"WindowDeinit", 1);
  SetEvent(g_window_stop);
  return TRUE;
}

extern "C" DWORD_PTR BAD_Init(DWORD_PTR) { return 0; }
extern "C" BOOL BAD_Deinit(DWORD_PTR) { return TRUE; }
