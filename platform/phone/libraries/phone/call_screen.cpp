/*
 * Runs the screen of an outgoing call and keeps the call log in step with it. StartCall claims the
 * single call slot, logs the call and starts a detached thread, then waits until that thread says
 * whether its window exists. The End key or button destroys the window, which ends the message
 * loop and leads to EndCall, where the log entry is completed and the slot freed.
 */
#include "call_screen.h"

#include <atomic>
#include <future>
#include <utility>
#include <string>
#include <thread>

#include "ce/errors.h"
#include "ce/gdi.h"
#include "ce/time.h"
#include "ce/virtual_keys.h"
#include "ce/window.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"
#include "phone/call_log_store.h"
#include "phone/phone_state.h"

namespace ce::phone {
namespace {

constexpr COLORREF kBackground = RGB(16, 40, 72);
constexpr COLORREF kText = RGB(255, 255, 255);
constexpr COLORREF kEndButton = RGB(200, 32, 32);
constexpr int kTextHeightDivisor = 16;  // of the screen's height
constexpr int kButtonHeightDivisor = 7;

std::atomic<bool> g_call_up{false};

// Lives in RunCall's frame; the window keeps a plain pointer to it in GWLP_USERDATA.
struct Call {
  std::u16string number;
  std::uint32_t log_id = 0;
  HFONT font = nullptr;
};

// Painting and hit testing both take the rectangle from here, so they agree. A client area 800
// high gives a strip of 114, from 686 down.
RECT EndButton(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const int height = (client.bottom - client.top) / kButtonHeightDivisor;
  return RECT{client.left, client.bottom - height, client.right, client.bottom};
}

void Paint(HWND hwnd, const Call& call) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  HBRUSH background = CreateSolidBrush(kBackground);
  FillRect(dc, &client, background);
  DeleteObject(background);
  const RECT button = EndButton(hwnd);
  HBRUSH end = CreateSolidBrush(kEndButton);
  FillRect(dc, &button, end);
  DeleteObject(end);

  const HGDIOBJ old_font = SelectObject(dc, call.font ? call.font : GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kText);
  // At a height of 800 a line is 50, so "Calling" fills 150 to 200 and the number 250 to 300.
  const int line = (client.bottom - client.top) / kTextHeightDivisor;
  RECT calling{client.left, client.top + line * 3, client.right, client.top + line * 4};
  DrawText(dc, u"Calling", -1, &calling, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  RECT number{client.left, client.top + line * 5, client.right, client.top + line * 6};
  DrawText(dc, call.number.c_str(), -1, &number, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  RECT end_text = button;
  DrawText(dc, u"End", -1, &end_text, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  // The call's font must be out of the device context before EndCall deletes it.
  SelectObject(dc, old_font);
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK CallScreenProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Null for messages that arrive during CreateWindowEx, before RunCall stores the pointer;
  // painting then falls to DefWindowProc.
  auto* call = reinterpret_cast<Call*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_PAINT:
      if (call) {
        Paint(hwnd, *call);
        return 0;
      }
      break;
    case WM_KEYDOWN:
      if (wp == VK_TEND) {
        DestroyWindow(hwnd);
        return 0;
      }
      break;
    case WM_LBUTTONUP: {
      const RECT button = EndButton(hwnd);
      const POINT point{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      if (point.x >= button.left && point.x < button.right && point.y >= button.top && point.y < button.bottom)
        DestroyWindow(hwnd);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

HFONT MakeFont(int height) {
  LOGFONT font{};
  // A negative height asks for the character height, without internal leading.
  font.lfHeight = -height;
  font.lfWeight = 700;
  return CreateFontIndirect(&font);
}

// Runs on both ways out of RunCall. The slot is freed last, so a new call cannot start while this
// one is still being wrapped up.
void EndCall(Call& call) {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  SetCallEnd(call.log_id, now);
  SetCallInProgress(false);
  AppendDeviceLog("phone", "call to " + WideToUtf8(call.number) + " ended");
  if (call.font) DeleteObject(call.font);
  g_call_up = false;
}

// The call's thread: the screen, then its message loop until the call ends.
void RunCall(Call call, std::promise<bool> shown) {
  WNDCLASS wc{};
  wc.lpfnWndProc = CallScreenProc;
  wc.lpszClassName = kCallScreenClass;
  RegisterClass(&wc);  // fails harmlessly when a former call registered it
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  call.font = MakeFont(height / kTextHeightDivisor / 2);
  HWND hwnd = CreateWindowEx(WS_EX_TOPMOST, kCallScreenClass, u"Phone", WS_POPUP, 0, 0, width, height, nullptr,
                             nullptr, nullptr, nullptr);
  if (!hwnd) {
    // Done before the promise is set, so the slot is already free when StartCall returns its
    // error.
    EndCall(call);
    shown.set_value(false);
    return;
  }
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&call));
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  // Paints at once, so the screen is drawn before StartCall returns. It needs the pointer stored
  // above.
  UpdateWindow(hwnd);
  shown.set_value(true);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  EndCall(call);
}

}  // namespace

DWORD StartCall(std::u16string_view number) {
  // The exchange tests and claims in one step, so of two simultaneous callers only one goes on;
  // the other leaves the log untouched.
  if (g_call_up.exchange(true)) return ERROR_BUSY;
  Call call;
  call.number = std::u16string(number.substr(0, kMaxNumberLength));
  CallRecord record;
  record.kind = CallKind::kOutgoing;
  record.number = call.number;
  GetSystemTimeAsFileTime(&record.start);
  // ReadCallLog requires an end time, so the entry is readable while the call is still up.
  record.end = record.start;
  call.log_id = AppendCall(record);
  // Set before the thread starts, so that EndCall's reset cannot come first.
  SetCallInProgress(true);
  AppendDeviceLog("phone", "calling " + WideToUtf8(call.number));

  std::promise<bool> shown;
  auto shown_future = shown.get_future();
  std::thread(RunCall, std::move(call), std::move(shown)).detach();
  return shown_future.get() ? ERROR_SUCCESS : ERROR_OUTOFMEMORY;
}

}  // namespace ce::phone
