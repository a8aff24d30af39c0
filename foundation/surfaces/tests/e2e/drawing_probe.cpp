// A device program that draws every kind of picture and text of the foundation, for the
// end-to-end tests ("\Windows\drawingprobe.exe"). "paint": a window that paints the scene
// through the paint buffer; "present": a full-screen frame of alpha images through the display
// surface. It writes its picture files itself and says "drawing: painted" / "drawing: presented"
// in the device log.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ce/winmain.h"
#include "drawing_scene.h"
#include "foundation/drawing/gradients.h"
#include "foundation/fonts/font.h"
#include "foundation/images/alpha_image.h"
#include "foundation/images/dib_image.h"
#include "foundation/images/imaging_factory.h"
#include "foundation/surfaces/display_surface.h"
#include "foundation/surfaces/paint_buffer.h"
#include "kernel/device/device_log.h"
#include "objbase.h"
#include "windows.h"

namespace {

using namespace drawing_scene;
using Bytes = std::vector<std::uint8_t>;

// 2 × 2, RGBA: red 255, green 128 / blue 0, magenta 255 (top row first).
constexpr std::uint8_t kGlassPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xB6, 0x0D,
    0x24, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0,
    0x1F, 0x08, 0x1B, 0x18, 0x20, 0xF4, 0xFF, 0xFF, 0x00, 0x3C, 0xDA, 0x07, 0x7A, 0xDA, 0x53, 0x40,
    0xAC, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Appends the low 16 bits of the value, low byte first, as the Targa, BMP and icon formats store
// numbers. The casts drop higher bits: 0x1234 becomes 34 12.
void Put16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
// The low half goes first, so the whole number is little-endian: 0xFF00FF00 becomes 00 FF 00 FF,
// which a 32-bit pixel reads as blue 0, green 255, red 0, alpha 255.
void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Puts an 18-byte header before the pixels, which are copied unchanged. Type 2 is uncompressed
// true colour, and the zero in the last header byte puts the first row at the bottom. The caller
// must pass width × height × bits / 8 bytes in blue, green, red order, with alpha last for 32
// bits; the sizes are not checked.
Bytes Targa(int width, int height, int bits, const Bytes& pixels) {
  Bytes out{0, 0, 2};
  Put16(out, 0);
  Put16(out, 0);
  out.push_back(0);
  Put32(out, 0);
  Put16(out, static_cast<unsigned>(width));
  Put16(out, static_cast<unsigned>(height));
  out.push_back(static_cast<std::uint8_t>(bits));
  out.push_back(0);
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

// 4 × 4, 24 bits, rows bottom-up: two green rows, then two red ones on top.
Bytes RedOverGreenBmp() {
  Bytes out{'B', 'M'};
  // The headers take 14 + 40 = 54 bytes, which is also where the pixels start. The pixels take 4
  // rows of 4 × 3 = 12 bytes, 48 in all; 12 is a multiple of four, so the rows need no padding.
  Put32(out, 54 + 48);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, 4);
  Put32(out, 4);
  Put16(out, 1);
  Put16(out, 24);
  // Compression, image size, the two resolutions and the two palette counts can all be zero in an
  // uncompressed 24-bit bitmap.
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int row = 0; row < 4; ++row)
    for (int x = 0; x < 4; ++x) {
      // The bytes are blue, green, red, so {0, 0, 255} is red.
      const Bytes bgr = row < 2 ? Bytes{0, 255, 0} : Bytes{0, 0, 255};
      out.insert(out.end(), bgr.begin(), bgr.end());
    }
  return out;
}

// A 16 × 16 icon of one 32-bit colour with an empty mask.
Bytes GreenIcon() {
  Bytes data;
  Put32(data, 40);
  Put32(data, 16);
  // An icon's header gives twice the height, because the colour rows and the mask rows are counted
  // together: 16 + 16 = 32.
  Put32(data, 32);
  Put16(data, 1);
  Put16(data, 32);
  for (int i = 0; i < 6; ++i) Put32(data, 0);
  for (int i = 0; i < 16 * 16; ++i) Put32(data, 0xFF00FF00);
  // The mask has one bit a pixel: 16 pixels are 2 bytes, padded to 4 in each of the 16 rows, so 64
  // zero bytes follow the colours.
  data.resize(data.size() + 4 * 16, 0);
  // The image is built first because the directory entry needs its length: 40 + 1024 + 64 = 1128
  // bytes. It starts at offset 22, after the 6-byte header and one 16-byte entry.
  Bytes out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, 1);
  out.insert(out.end(), {16, 16, 0, 0});
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, static_cast<std::uint32_t>(data.size()));
  Put32(out, 22);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// Replaces a file left by an earlier run. A short write counts as failure, and the handle is
// closed on either result.
bool WriteDeviceFile(LPCWSTR path, const Bytes& bytes) {
  HANDLE file = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool done =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  CloseHandle(file);
  return done;
}

bool WritePictures() {
  Bytes half;
  for (int i = 0; i < 16 * 16; ++i) half.insert(half.end(), {255, 255, 255, 128});
  // Stops at the first file that fails. The paths must stay the same as those in Scene::Load and
  // Present, which read these files back.
  return WriteDeviceFile(u"\\Temp\\bitmap.bmp", RedOverGreenBmp()) &&
         WriteDeviceFile(u"\\Temp\\glass.png", Bytes(std::begin(kGlassPng), std::end(kGlassPng))) &&
         WriteDeviceFile(u"\\Temp\\half.tga", Targa(16, 16, 32, half)) &&
         WriteDeviceFile(u"\\Temp\\keyed.tga", Targa(2, 1, 24, Bytes{255, 0, 255, 0, 255, 0})) &&
         WriteDeviceFile(u"\\Temp\\green.ico", GreenIcon());
}

// Everything the paint draws, loaded and made once before the window shows.
struct Scene {
  DibImage bitmap, glass, half, keyed, icon;
  Font text, shadowed;
  bool Load() {
    text.textColor = RGB(255, 255, 255);
    shadowed.textColor = RGB(255, 255, 255);
    shadowed.shadowColor = RGB(0, 0, 0);
    // Needs the files of WritePictures on disk. The first picture or font that fails ends the
    // loading, and the probe then leaves without a window.
    return bitmap.Load(u"\\Temp\\bitmap.bmp") && glass.Load(u"\\Temp\\glass.png") && half.Load(u"\\Temp\\half.tga") &&
           keyed.Load(u"\\Temp\\keyed.tga") && icon.Load(u"\\Temp\\green.ico|16") &&
           text.Create(u"Tahoma", kTextPoints, 0, 0) && shadowed.Create(u"Tahoma", kTextPoints, kFontDropShadow, 0);
  }
  // Fills the whole area first, because the half-transparent pictures blend with what is already
  // there. It changes nothing in the scene, so it can run again for every WM_PAINT.
  void Paint(HDC dc, const RECT& all) const {
    HBRUSH background = CreateSolidBrush(kBackground);
    FillRect(dc, &all, background);
    DeleteObject(background);
    const auto stretch = [dc](const DibImage& image, const RECT& r) {
      // The scene keeps corners, while the call wants a width and a height: kGlass from 50 to 82
      // gives 32.
      image.DrawStretched(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0, -1, -1, true);
    };
    stretch(bitmap, kBitmap);
    stretch(glass, kGlass);
    half.Draw(dc, kHalfTarga.left, kHalfTarga.top, true);
    stretch(keyed, kKeyedTarga);
    icon.Draw(dc, kIcon.left, kIcon.top, true);
    // The scene's rectangles are constants, so each text call gets a local copy.
    RECT plain = kText;
    text.DrawText(dc, u"HHHH", plain, DT_LEFT | DT_TOP | DT_SINGLELINE, true);
    RECT shadow = kShadowText;
    shadowed.DrawText(dc, u"HHHH", shadow, DT_LEFT | DT_TOP | DT_SINGLELINE, true);
    DrawGradient(dc, kGradient, RGB(0, 0, 0), RGB(255, 255, 255), false);
    DrawBevelFrame(dc, kBevel, kBevelOuter, kBevelInner, -1, kGlossTop, kGlossBottom);
  }
};

// The state that PaintProc reaches through the window's user data. It has to outlive the message
// loop.
struct PaintWindow {
  Scene scene;
  PaintBuffer buffer;
  bool said = false;
};

// Serves the windows of both modes. Only Paint stores a PaintWindow pointer; without one, WM_PAINT
// goes to DefWindowProc, which validates the window so that the message does not keep coming back.
LRESULT CALLBACK PaintProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* window = reinterpret_cast<PaintWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_PAINT: {
      if (!window) break;
      std::unique_ptr<Surface> surface = window->buffer.BeginPaint(hwnd);
      if (!surface) return 0;
      RECT client{};
      GetClientRect(hwnd, &client);
      window->scene.Paint(surface->dc, client);
      // Hands the surface back before the log line is written, so "painted" follows the copy to
      // the window. The flag keeps later repaints from logging it again.
      window->buffer.EndPaint(std::move(surface));
      if (!window->said) ce::AppendDeviceLog("drawing", "painted");
      window->said = true;
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

int RunMessages() {
  MSG msg;
  // GetMessage gives 0 for WM_QUIT and -1 for an error; comparing with > 0 ends the loop on both.
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}

// Uses the name for both the class and the title. Registering the same class name twice fails, so
// each mode brings its own. The window stays hidden until ShowWindow unless the style says
// otherwise.
HWND MakeWindow(LPCWSTR name, const RECT& r, DWORD style) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PaintProc;
  wc.lpszClassName = name;
  if (!RegisterClass(&wc)) return nullptr;
  return CreateWindowEx(0, name, name, WS_POPUP | style, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
                        nullptr, nullptr, nullptr);
}

int Paint() {
  auto window = std::make_unique<PaintWindow>();
  if (!window->scene.Load()) return 3;
  HWND hwnd = MakeWindow(u"DrawingProbe",
                         RECT{kWindowLeft, kWindowTop, kWindowLeft + kWindowWidth, kWindowTop + kWindowHeight}, 0);
  if (!hwnd) return 4;
  // Has to come before ShowWindow and UpdateWindow: UpdateWindow sends WM_PAINT at once, and the
  // handler draws the scene only when it finds this pointer. The unique_ptr keeps the object alive
  // until RunMessages returns.
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window.get()));
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  return RunMessages();
}

// Keeps the top 5, 6 and 5 bits of red, green and blue: RGB(0, 0, 255) becomes 0x001F and RGB(255,
// 0, 0) becomes 0xF800.
WORD Rgb565(COLORREF c) {
  return static_cast<WORD>(((GetRValue(c) >> 3) << 11) | ((GetGValue(c) >> 2) << 5) | (GetBValue(c) >> 3));
}

int Present() {
  AlphaImage half, keyed;
  half.Load(u"\\Temp\\half.tga");
  keyed.Load(u"\\Temp\\keyed.tga");
  if (!half.IsLoaded() || !keyed.IsLoaded()) return 3;
  HWND hwnd =
      MakeWindow(u"DrawingPresenter", RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, 0);
  if (!hwnd) return 4;
  ShowWindow(hwnd, SW_SHOW);
  // Settles the window's first WM_PAINT before the frame is drawn.
  UpdateWindow(hwnd);
  SetForegroundWindow(hwnd);
  const std::unique_ptr<DisplaySurface> display =
      CreateDisplaySurface(hwnd, DisplayParams{0, 0, DISPLAY_ORIENTATION_0, DISPLAY_SWAP_DISCARD});
  if (!display || !display->Lock()) return 5;
  RasterClear(display.get(), Rgb565(kFrameBackground));
  half.Draw(display.get(), kFrameHalf.x, kFrameHalf.y);
  keyed.Draw(display.get(), kFrameKeyed.x, kFrameKeyed.y);
  // The frame is unlocked before "presented" is logged, so whoever waits for that line does not
  // look at a frame still being drawn.
  display->Unlock();
  ce::AppendDeviceLog("drawing", "presented");
  return RunMessages();
}

// Exit codes: 1 for an unknown mode, 2 when the pictures cannot be written, 3 to 5 from the two
// modes. The mode must match exactly, and a null command line counts as empty. COM starts before
// the imaging factory is used, and the factory object lives until the chosen mode has returned and
// its images are gone.
int ProbeMain(HINSTANCE, HINSTANCE, LPWSTR command_line, int) {
  const std::u16string mode = command_line ? command_line : u"";
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  const ImagingFactoryUse factory;
  // The result is not needed: the call also fails when the directory exists, and a directory that
  // is really absent shows up in WritePictures.
  CreateDirectory(u"\\Temp", nullptr);
  if (!WritePictures()) return 2;
  if (mode == u"paint") return Paint();
  if (mode == u"present") return Present();
  return 1;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
