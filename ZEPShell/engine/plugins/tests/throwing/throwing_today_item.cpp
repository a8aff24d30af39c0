// A Today item library for the host's tests that throws: from its window procedure when the host
// asks it to navigate, and from its creation entry when its item is named "Thrower".
#include <stdexcept>
#include <string>

#include <todaycmn.h>
#include <windows.h>

namespace {

LRESULT CALLBACK ThrowingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TODAYCUSTOM_USERNAVIGATION || message == WM_TODAYCUSTOM_QUERYREFRESHCACHE)
    throw std::runtime_error("item failed");
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

extern "C" HWND InitializeCustomItem(TODAYLISTITEM* item, HWND parent) {
  if (std::u16string(item->szName) == u"Thrower") throw std::runtime_error("no window");
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = ThrowingProc;
  windowClass.lpszClassName = u"ThrowingTodayItem";
  RegisterClass(&windowClass);
  item->cyp = 20;
  return CreateWindowEx(0, u"ThrowingTodayItem", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent, nullptr, nullptr,
                        nullptr);
}

constexpr CeOrdinalExport kExports[] = {{240, "InitializeCustomItem"}};
extern "C" const CeOrdinalTable CeOrdinalExports = CeMakeOrdinalTable(kExports);
