// A Today item: a strip that shows the item's name after a square in the host's text colour over
// the background the host paints for it. Its height is the value "Height" of its own Today item
// key, taken again whenever the host asks whether it changed. Left and right keep the selection,
// up and down give it up. What the host sends it is counted under its key ("Selections",
// "Navigations", "Lost", "Actions", "SettingChanges"), so that a person (or a test) can read it.
#include <memory>
#include <string>

#include <todaycmn.h>
#include <windows.h>

namespace {

constexpr char16_t kClassName[] = u"SampleTodayItem";
// Ends in a backslash, as the item's name is appended directly.
constexpr char16_t kItemsKey[] = u"Software\\Microsoft\\Today\\Items\\";
constexpr DWORD kDefaultHeight = 20;

// Belongs to one item window, which keeps the pointer in its user data from WM_CREATE until
// WM_DESTROY.
struct ItemState {
  std::u16string key;
  bool selected = false;
};

// Null before WM_CREATE and after WM_DESTROY, so callers check it.
ItemState* StateOf(HWND window) { return reinterpret_cast<ItemState*>(GetWindowLongPtr(window, GWLP_USERDATA)); }

// Gives the fallback when the key or the value is missing or the value is not a REG_DWORD.
DWORD ReadNumber(const std::u16string& key, LPCWSTR name, DWORD fallback) {
  HKEY opened = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, 0, &opened) != ERROR_SUCCESS) return fallback;
  DWORD value = fallback;
  DWORD type = 0;
  DWORD size = sizeof(value);
  // The failed query or a value of another type may have left something in the variable, so the
  // fallback is put back.
  if (RegQueryValueEx(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD)
    value = fallback;
  RegCloseKey(opened);
  return value;
}

// Adds one to a counter in the item's key. A missing value counts as 0 and is created; a missing
// key is not, and then nothing is counted.
void Count(HWND window, LPCWSTR name) {
  const ItemState* state = StateOf(window);
  if (!state) return;
  HKEY opened = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, state->key.c_str(), 0, 0, &opened) != ERROR_SUCCESS) return;
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof(value);
  if (RegQueryValueEx(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS) value = 0;
  ++value;
  RegSetValueEx(opened, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  RegCloseKey(opened);
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  const HWND host = GetParent(window);
  TODAYDRAWWATERMARKINFO watermark{dc, client, window};
  // The host paints the background first, as the square and the text go on top of it.
  SendMessage(host, TODAYM_DRAWWATERMARK, 0, reinterpret_cast<LPARAM>(&watermark));
  const auto colour = static_cast<COLORREF>(SendMessage(host, TODAYM_GETCOLOR, TODAYCOLOR_TEXT, 0));
  // A strip 20 high gives a side of 10: the square runs from 5 to 15 and the text starts at 25.
  const int side = (client.bottom - client.top) / 2;
  const RECT square{side / 2, side / 2, side / 2 + side, side / 2 + side};
  const HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &square, brush);
  DeleteObject(brush);
  if (const ItemState* state = StateOf(window)) {
    // The name is what follows the key's last backslash.
    const std::u16string name = state->key.substr(state->key.rfind(u'\\') + 1);
    RECT text{square.right + side, client.top, client.right, client.bottom};
    // Keeps the host's background visible between the letters.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawText(dc, name.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  EndPaint(window, &paint);
}

LRESULT CALLBACK ItemWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
      SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      return 0;
    }
    case WM_DESTROY:
      // The window owns its state and frees it here. The slot is then cleared, so that later
      // messages find null and not a freed pointer.
      std::unique_ptr<ItemState>(StateOf(window)).reset();
      SetWindowLongPtr(window, GWLP_USERDATA, 0);
      return 0;
    case WM_ERASEBKGND:
      // Claims the erase is done, because Paint covers the whole client area with the host's
      // background; erasing first would flicker.
      return 1;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_TODAYCUSTOM_QUERYREFRESHCACHE: {
      auto* item = reinterpret_cast<TODAYLISTITEM*>(wParam);
      const ItemState* state = StateOf(window);
      if (!item || !state) return FALSE;
      const DWORD height = ReadNumber(state->key, u"Height", kDefaultHeight);
      // TRUE is returned just for a new height, which is also written into the host's record; the
      // same height gives FALSE and leaves the record alone.
      if (height == item->cyp) return FALSE;
      item->cyp = height;
      return TRUE;
    }
    case WM_TODAYCUSTOM_RECEIVEDSELECTION:
      if (ItemState* state = StateOf(window)) state->selected = true;
      Count(window, u"Selections");
      return TRUE;
    case WM_TODAYCUSTOM_USERNAVIGATION:
      Count(window, u"Navigations");
      return wParam == VK_LEFT || wParam == VK_RIGHT ? TRUE : FALSE;
    case WM_TODAYCUSTOM_LOSTSELECTION:
      if (ItemState* state = StateOf(window)) state->selected = false;
      Count(window, u"Lost");
      return 0;
    case WM_TODAYCUSTOM_ACTION:
      Count(window, u"Actions");
      return 0;
    case WM_SETTINGCHANGE:
      Count(window, u"SettingChanges");
      // Repainting asks the host again for its background and text colour, which the setting may
      // have changed.
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

// Makes the item's child window and sets its height in the host's record; null means that the item
// could not be made.
extern "C" HWND InitializeCustomItem(TODAYLISTITEM* item, HWND parent) {
  if (!item || !parent) return nullptr;
  // Registered at the first call, with the result kept for the later ones, since registering the
  // same class again would fail.
  static const bool registered = [] {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = ItemWindowProc;
    // The module is named because a null name would give the host's executable and not this
    // library.
    windowClass.hInstance = GetModuleHandle(u"sampletoday.dll");
    windowClass.lpszClassName = kClassName;
    return RegisterClass(&windowClass) != 0;
  }();
  if (!registered) return nullptr;
  auto state = std::make_unique<ItemState>();
  state->key = std::u16string(kItemsKey) + item->szName;
  // Has to come before the window is made, which takes its height from this field.
  item->cyp = ReadNumber(state->key, u"Height", kDefaultHeight);
  RECT parentArea;
  GetClientRect(parent, &parentArea);
  const HWND window = CreateWindowEx(0, kClassName, u"", WS_CHILD | WS_VISIBLE, 0, 0, parentArea.right,
                                     static_cast<int>(item->cyp), parent, nullptr, GetModuleHandle(u"sampletoday.dll"),
                                     state.get());
  // The window has the state now and frees it in WM_DESTROY, so the local owner lets go.
  if (window) state.release();
  return window;
}

// Handles no message, so the item has no options of its own.
extern "C" BOOL CustomItemOptionsDlgProc(HWND, UINT, UINT, LONG) { return FALSE; }

// The Today screen looks these functions up by number, so the ordinals are part of the interface
// and must stay.
constexpr CeOrdinalExport kExports[] = {{240, "InitializeCustomItem"}, {241, "CustomItemOptionsDlgProc"}};
extern "C" const CeOrdinalTable CeOrdinalExports = CeMakeOrdinalTable(kExports);
