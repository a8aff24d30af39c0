// An applet library that records what it is sent. It holds four applets: 0 "Zeta" (red icon),
// 1 refuses its inquiry, 2 answers with a record of another size, 3 has no name (blue icon).
// Tests install copies under the names the system treats alike and keep one loaded themselves to
// read the record.
#include <cpl.h>
#include <windows.h>

#include <vector>

namespace {

std::vector<UINT> recorded;

HICON SolidIcon(COLORREF colour) {
  const int size = GetSystemMetrics(SM_CXICON);
  HDC screen = GetDC(nullptr);
  HBITMAP image = CreateCompatibleBitmap(screen, size, size);
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
  HDC dc = CreateCompatibleDC(screen);
  const RECT all{0, 0, size, size};
  HGDIOBJ old = SelectObject(dc, image);
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, mask);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  ICONINFO info{TRUE, 0, 0, mask, image};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(image);
  DeleteObject(mask);
  return icon;
}

void Name(NEWCPLINFO& info, const char16_t* name) {
  int i = 0;
  for (; name[i]; ++i) info.szName[i] = name[i];
  info.szName[i] = 0;
}

}  // namespace

extern "C" int RecordedMessageCount() { return static_cast<int>(recorded.size()); }
extern "C" UINT RecordedMessage(int index) { return recorded.at(static_cast<std::size_t>(index)); }
extern "C" void ForgetMessages() { recorded.clear(); }

extern "C" LONG CPlApplet(HWND, UINT message, LPARAM lParam1, LPARAM lParam2) {
  recorded.push_back(message);
  if (message == CPL_GETCOUNT) return 4;
  if (message != CPL_NEWINQUIRE) return message == CPL_INIT ? 1 : 0;
  auto& info = *reinterpret_cast<NEWCPLINFO*>(lParam2);
  switch (lParam1) {
    case 0:
      Name(info, u"Zeta");
      info.hIcon = SolidIcon(RGB(0xE0, 0x10, 0x10));
      return 0;
    case 1:
      return -1;
    case 2:
      Name(info, u"Resized");
      info.dwSize = 100;
      return 0;
    case 3:
      Name(info, u"");
      info.hIcon = SolidIcon(RGB(0x10, 0x10, 0xE0));
      return 0;
    default:
      return -1;
  }
}
