// A device program for the end-to-end tests of the device's key hooks, volume keys, tray and
// message boxes ("\Windows\keystrayprobe.exe"). Its command line names what it does:
//   window           a full-screen window in front that logs the keys it gets ("key VK")
//   hook eat|pass|stall
//                    a low-level key hook found by name in the core library: it logs each key
//                    ("hook MODE VK") and eats the volume keys, passes them on, or stalls for 3 s
//                    ("stalled VK" when it lets go); WM_USER to its window "KeysTrayHook-MODE"
//                    unhooks ("unhooked")
//   tray             a notification straight to the tray (flags 0x21) with a solid orange icon;
//                    logs what its sink hears ("notify CODE ID LPARAM")
//   remove           removes the tray notification from another process, logs "removed RESULT"
//   messagebox       shows a message box
// Everything goes to the device log under "keystrayprobe".
#include <string>

#include "ce/shell_notify.h"
#include "ce/winmain.h"
#include "kernel/device/device_log.h"
#include "windows.h"

namespace {

constexpr CLSID kTrayClass = {0x7A11B0E5, 0x51DE, 0x4C0B, {0x9A, 0x21, 1, 2, 3, 4, 5, 6}};
constexpr DWORD kTrayId = 8002;
constexpr LPARAM kTrayCookie = 4242;
constexpr COLORREF kIconColour = RGB(255, 128, 0);
constexpr int kIconSide = 16;

void Log(const std::string& text) { ce::AppendDeviceLog("keystrayprobe", text); }

std::string g_mode;  // "eat", "pass" or "stall"
HHOOK g_hook = nullptr;

LRESULT CALLBACK KeyHook(int code, WPARAM msg, LPARAM lp) {
  const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
  if (code >= 0 && msg == WM_KEYDOWN) {
    const std::string vk = std::to_string(key->vkCode);
    Log("hook " + g_mode + " " + vk);
    if (g_mode == "stall") {
      Sleep(3000);
      Log("stalled " + vk);
    }
    const bool volume = key->vkCode == VK_VOLUME_UP || key->vkCode == VK_VOLUME_DOWN;
    if (g_mode == "eat" && volume) return 1;
  }
  return CallNextHookEx(g_hook, code, msg, lp);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN:
      Log("key " + std::to_string(wp));
      return 0;
    case WM_NOTIFY: {
      const auto* info = reinterpret_cast<const NMSHN*>(lp);
      Log("notify " + std::to_string(static_cast<int>(info->hdr.code)) + " " + std::to_string(info->hdr.idFrom) + " " +
          std::to_string(info->lParam));
      return 1;
    }
    case WM_USER:
      if (g_hook && UnhookWindowsHookEx(g_hook)) {
        g_hook = nullptr;
        Log("unhooked");
      }
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

HWND MakeWindow(const char16_t* class_name, bool shown) {
  WNDCLASS wc{};
  wc.lpfnWndProc = WindowProc;
  wc.lpszClassName = class_name;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RegisterClass(&wc);
  if (!shown) return CreateWindowEx(0, class_name, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND hwnd = CreateWindowEx(0, class_name, u"Keys", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                             GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
  SetForegroundWindow(hwnd);
  return hwnd;
}

int Loop() {
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}

int RunHook(const std::u16string& mode) {
  if (mode != u"eat" && mode != u"pass" && mode != u"stall") return 2;
  g_mode.assign(mode.begin(), mode.end());
  MakeWindow((u"KeysTrayHook-" + mode).c_str(), false);
  using SetHook = HHOOK (*)(int, HOOKPROC, HINSTANCE, DWORD);
  const auto set_hook = reinterpret_cast<SetHook>(GetProcAddress(GetModuleHandle(u"coredll"), u"SetWindowsHookExW"));
  if (!set_hook) {
    Log("no SetWindowsHookExW");
    return 1;
  }
  g_hook = set_hook(WH_KEYBOARD_LL, KeyHook, GetModuleHandle(nullptr), 0);
  Log(g_hook ? "hooked" : "not hooked");
  return Loop();
}

HICON SolidIcon() {
  const HDC screen = GetDC(nullptr);
  const HBITMAP colour = CreateCompatibleBitmap(screen, kIconSide, kIconSide);
  ReleaseDC(nullptr, screen);
  const HBITMAP mask = CreateBitmap(kIconSide, kIconSide, 1, 1, nullptr);
  const HDC dc = CreateCompatibleDC(nullptr);
  const RECT all{0, 0, kIconSide, kIconSide};
  HGDIOBJ old = SelectObject(dc, colour);
  const HBRUSH brush = CreateSolidBrush(kIconColour);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, mask);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));  // every pixel drawn
  SelectObject(dc, old);
  DeleteDC(dc);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  const HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

int RunTray() {
  const HWND sink = MakeWindow(u"KeysTraySink", false);
  SHNOTIFICATIONDATA data{};
  data.cbStruct = sizeof data;
  data.dwID = kTrayId;
  data.npPriority = SHNP_INFORM;
  data.csDuration = INFINITE;
  data.hicon = SolidIcon();
  data.grfFlags = SHNF_STRAIGHTTOTRAY | SHNF_SILENT;
  data.clsid = kTrayClass;
  data.hwndSink = sink;
  data.pszHTML = u"Set the volume";
  data.pszTitle = u"Tray probe";
  data.lParam = kTrayCookie;
  Log("tray added " + std::to_string(SHNotificationAdd(&data)));
  return Loop();
}

int ProbeMain(HINSTANCE, HINSTANCE, LPWSTR command_line, int) {
  const std::u16string line = command_line ? command_line : u"";
  if (line == u"window") {
    MakeWindow(u"KeysTrayWindow", true);
    Log("window up");
    return Loop();
  }
  if (line.starts_with(u"hook ")) return RunHook(line.substr(5));
  if (line == u"tray") return RunTray();
  if (line == u"remove") {
    Log("removed " + std::to_string(SHNotificationRemove(&kTrayClass, kTrayId)));
    return 0;
  }
  if (line == u"messagebox") {
    MessageBox(nullptr, u"Probe text", u"Probe caption", MB_OK);
    return 0;
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
