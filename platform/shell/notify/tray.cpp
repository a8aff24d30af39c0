/*
 * Passes tray notifications to the window server when this process has a remote one, and draws
 * their icons into plain pixels beforehand. Each call finds the server through Tray; without it
 * the calls that return an optional give nullopt, which a caller can tell apart from an error
 * code. RecordOf turns the caller's data into a wire record, using RenderTrayIcon for the picture,
 * because the record carries pixels and not an icon handle.
 */
#include "shell/notify/tray.h"

#include <algorithm>
#include <cstring>

#include "gwes/remote/remote_window_server.h"
#include "gwes/server/window_server.h"
#include "shell/gdi_owner.h"
#include "shell/shell_colours.h"
#include "shell/taskbar/task_bar.h"
#include "windows.h"

namespace ce::shell {
namespace {

// The cast gives null when the server is of another kind, and that is how the rest of the code
// tells that there is no tray.
gwes::RemoteWindowServer* Tray() { return dynamic_cast<gwes::RemoteWindowServer*>(&gwes::Server()); }

std::array<std::uint8_t, 16> ClassBytes(const CLSID& clsid) {
  std::array<std::uint8_t, 16> bytes{};
  static_assert(sizeof(CLSID) == 16);
  std::memcpy(bytes.data(), &clsid, bytes.size());
  return bytes;
}

// At least 1, so a bar without height still gives a drawable size, and at most the largest side
// the wire format allows.
int TraySide() { return std::clamp(TaskBarHeight(), 1, static_cast<int>(gwes::wire::kMaxTrayIconSide)); }

gwes::wire::TrayRecord RecordOf(const SHNOTIFICATIONDATA& data, bool with_icon) {
  gwes::wire::TrayRecord record;
  record.clsid = ClassBytes(data.clsid);
  record.id = data.dwID;
  record.sink = gwes::ToId(data.hwndSink);
  record.lparam = static_cast<std::uint64_t>(data.lParam);
  record.flags = data.grfFlags;
  record.priority = static_cast<std::uint32_t>(data.npPriority);
  record.duration = data.csDuration;
  if (with_icon) {
    record.icon = RenderTrayIcon(data.hicon, TraySide());
    // A side of 0 goes with an empty picture, so the two fields agree when the icon is null or
    // cannot be drawn.
    record.side = record.icon.empty() ? 0 : static_cast<std::uint32_t>(TraySide());
  }
  return record;
}

SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return {};
  BITMAP bitmap{};
  const HBITMAP shape = info.hbmColor ? info.hbmColor : info.hbmMask;
  SIZE size{};
  if (GetObject(shape, sizeof bitmap, &bitmap)) {
    // A monochrome icon's mask holds the AND and XOR halves one above the other.
    size = {bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
  }
  // GetIconInfo creates these bitmaps for the caller, so both must be deleted or each call would
  // leak them.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return size;
}

}  // namespace

bool HaveTray() { return Tray() != nullptr; }

std::optional<LRESULT> AddToTray(const SHNOTIFICATIONDATA& data) {
  gwes::RemoteWindowServer* tray = Tray();
  if (!tray) return std::nullopt;
  return tray->AddToTray(RecordOf(data, true)) ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS;
}

std::optional<LRESULT> UpdateInTray(DWORD mask, const SHNOTIFICATIONDATA& data) {
  gwes::RemoteWindowServer* tray = Tray();
  if (!tray) return std::nullopt;
  // The icon is drawn only when the mask asks for it; otherwise the record's picture keeps its
  // default.
  return tray->UpdateInTray(mask, RecordOf(data, (mask & SHNUM_ICON) != 0)) ? ERROR_SUCCESS : ERROR_NOT_FOUND;
}

std::optional<LRESULT> RemoveFromTray(const CLSID& clsid, DWORD id) {
  gwes::RemoteWindowServer* tray = Tray();
  if (!tray) return std::nullopt;
  return tray->RemoveFromTray(ClassBytes(clsid), id) ? ERROR_SUCCESS : ERROR_NOT_FOUND;
}

std::vector<gwes::wire::TrayRecord> TrayIcons() {
  gwes::RemoteWindowServer* tray = Tray();
  return tray ? tray->TrayIcons() : std::vector<gwes::wire::TrayRecord>{};
}

void TapTrayIcon(HWND bar, const gwes::wire::TrayRecord& icon) {
  if (gwes::RemoteWindowServer* tray = Tray()) tray->TapTrayIcon(gwes::ToId(bar), icon.clsid, icon.id);
}

std::vector<std::uint8_t> RenderTrayIcon(HICON icon, int side) {
  if (!icon || side <= 0) return {};
  const SIZE size = IconSize(icon);
  if (size.cx <= 0 || size.cy <= 0) return {};
  // BI_BITFIELDS expects the three colour masks directly after the header, so they are laid out
  // together and passed as one BITMAPINFO.
  struct {
    BITMAPINFOHEADER header;
    DWORD masks[3];
  } format{};
  format.header.biSize = sizeof(BITMAPINFOHEADER);
  format.header.biWidth = side;
  format.header.biHeight = -side;  // rows from the top
  format.header.biPlanes = 1;
  format.header.biBitCount = 16;
  format.header.biCompression = BI_BITFIELDS;
  format.masks[0] = 0xF800;
  format.masks[1] = 0x07E0;
  format.masks[2] = 0x001F;
  void* bits = nullptr;
  const GdiOwner<HBITMAP> picture(
      CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&format), DIB_RGB_COLORS, &bits, nullptr, 0));
  const HDC dc = CreateCompatibleDC(nullptr);
  if (!picture.get() || !bits || !dc) {
    if (dc) DeleteDC(dc);
    return {};
  }
  {
    // The inner block puts the old bitmap back before the DC is deleted.
    const SelectedObject selected(dc, picture.get());
    const GdiOwner<HBRUSH> background(CreateSolidBrush(kTaskBarBackground));
    const RECT all{0, 0, side, side};
    FillRect(dc, &all, background.get());
    // Larger icons are made to fit, keeping their shape.
    const double scale = std::min(1.0, std::min(static_cast<double>(side) / size.cx, static_cast<double>(side) / size.cy));
    // With a side of 20, a 32 x 16 icon has scale 0.625 and is drawn 20 x 10 at (0, 5); a 16 x 16
    // one keeps its size at (2, 2). The minimum of 1 matters for very thin icons, since DrawIconEx
    // takes 0 to mean the icon's own size.
    const int width = std::max(1, static_cast<int>(size.cx * scale));
    const int height = std::max(1, static_cast<int>(size.cy * scale));
    DrawIconEx(dc, (side - width) / 2, (side - height) / 2, icon, width, height, 0, nullptr, DI_NORMAL);
  }
  DeleteDC(dc);
  const std::size_t row = static_cast<std::size_t>(side) * 2;
  // Bitmap rows are padded to 4 bytes: a side of 15 has 30 bytes of pixels in a stride of 32.
  // Copying row by row leaves the padding out.
  const std::size_t stride = (row + 3) & ~std::size_t{3};
  std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(side));
  for (int y = 0; y < side; ++y)
    std::memcpy(pixels.data() + row * static_cast<std::size_t>(y), static_cast<const std::uint8_t*>(bits) + stride * y, row);
  return pixels;
}

}  // namespace ce::shell
