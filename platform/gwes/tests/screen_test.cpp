/*
 * Checks the screen as a whole: which pixels end up on it, read from a PNG screenshot or through
 * the screen DC, and how metrics, work area and window sizes follow its dimensions. FillScreen
 * colours the bare screen before a window is made, so that window and background can be told
 * apart. ReadPng turns the written file into an Image, which is empty when reading fails. The
 * expected numbers assume a screen of 480 by 640, so the rotation test turns it back after use.
 */
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "gwes/screen/screenshot.h"
#include "testing/temp_device.h"
#include "window_test_support.h"

namespace ce::gwes::testing {
namespace {

using ScreenTest = WindowTest;

// Pixels are stored row by row from the top, three bytes each, without padding. At does no range
// check, so the point must lie inside width and height; an empty Image has no valid point.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<png_byte> rgb;
  COLORREF At(int x, int y) const {
    // In an image 480 wide, (100, 200) starts at byte (200 * 480 + 100) * 3 = 288300. The cast
    // makes the product size_t before it can overflow an int.
    const png_byte* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return RGB(p[0], p[1], p[2]);
  }
};

Image ReadPng(const std::filesystem::path& path) {
  Image image;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return image;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // An error in the libpng calls below jumps back to here, so this must be set before them. A new
  // empty Image is returned instead of a half-filled one, and the file is closed by its
  // unique_ptr.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Image{};
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  // At counts on three bytes per pixel, so any other format is treated as a failed read.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Image{};
  }
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  for (int y = 0; y < image.height; ++y) png_read_row(png, &image.rgb[static_cast<std::size_t>(y) * image.width * 3], nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

// Draws through the DC of the null window, which is the screen itself. The size comes from the
// metrics, so the fill follows a rotated screen too.
void FillScreen(COLORREF colour) {
  HDC screen = GetDC(nullptr);
  HBRUSH brush = CreateSolidBrush(colour);
  RECT all{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  FillRect(screen, &all, brush);
  DeleteObject(brush);
  ReleaseDC(nullptr, screen);
}

TEST_F(ScreenTest, ScreenshotShowsThePaintedWindowOverTheScreenBeneath) {
  FillScreen(RGB(0, 0, 255));
  HWND hwnd = MakeTopLevel({100, 200, 200, 260});
  Recorder::Get().Handle(WM_PAINT, [](HWND hwnd, WPARAM, LPARAM) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &ps.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return LRESULT{0};
  });
  Pump();
  const auto path = ce::testing::TestDevicePath() / "screen.png";
  ASSERT_TRUE(WriteScreenPng(path));
  const Image image = ReadPng(path);
  ASSERT_EQ(image.width, 480);
  ASSERT_EQ(image.height, 640);
  // Right and bottom edges are exclusive: the window covers columns 100 to 199 and rows 200 to
  // 259. The first two points are its opposite corners, the next three lie just outside it.
  EXPECT_EQ(image.At(100, 200), RGB(255, 0, 0));
  EXPECT_EQ(image.At(199, 259), RGB(255, 0, 0));
  EXPECT_EQ(image.At(99, 200), RGB(0, 0, 255));
  EXPECT_EQ(image.At(200, 259), RGB(0, 0, 255));
  EXPECT_EQ(image.At(150, 260), RGB(0, 0, 255));
  // Hidden, the window leaves the screen beneath it.
  ShowWindow(hwnd, SW_HIDE);
  ASSERT_TRUE(WriteScreenPng(path));
  EXPECT_EQ(ReadPng(path).At(150, 230), RGB(0, 0, 0));
}

TEST_F(ScreenTest, ANewlyShownWindowStartsAsTheScreenBeneathIt) {
  FillScreen(RGB(0, 255, 0));
  // The window paints nothing and has no background.
  HWND hwnd = MakeTopLevel({10, 10, 60, 60});
  Pump();
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetPixel(screen, 30, 30), RGB(0, 255, 0));
  ReleaseDC(nullptr, screen);
  HDC dc = GetDC(hwnd);
  // (5, 5) in the window is (15, 15) on the screen, so the window's own DC must show the green
  // too.
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 255, 0));
  ReleaseDC(hwnd, dc);
}

TEST_F(ScreenTest, MetricsFollowTheScreenAndItsDpi) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 480);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 640);
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), 64);
  EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 32);
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 2);
  RECT work{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  // The work area loses 52 rows at the top and 52 at the bottom, leaving rows 52 to 587 at full
  // width. The default placement below must fill that height.
  EXPECT_EQ(work.top, 52);
  EXPECT_EQ(work.bottom, 640 - 52);
  EXPECT_EQ(work.right, 480);
  HWND hwnd = CreateWindowEx(0, kRecordingClass, u"", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
  RECT rect;
  GetWindowRect(hwnd, &rect);
  EXPECT_EQ(rect.top, work.top);
  EXPECT_EQ(rect.bottom, work.bottom);
}

TEST_F(ScreenTest, RotationSwapsTheSidesAndResizesFullScreenWindows) {
  // Only the key is made and no Angle is written, so the 90 read back later has to come from the
  // mode change.
  HKEY seeded = nullptr;  // as a new device has it
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"System\\GDI\\Rotation", 0, nullptr, 0, 0, nullptr, &seeded, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(seeded);
  HWND full = MakeTopLevel({0, 0, 480, 640});
  HWND small = MakeTopLevel({10, 10, 50, 50});
  Pump();
  // Drops the messages logged while the windows were made; otherwise their WM_SIZE would be
  // counted below.
  Recorder::Get().Clear();
  DEVMODE mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = DM_DISPLAYORIENTATION;
  mode.dmDisplayOrientation = DMDO_90;
  ASSERT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
  // Read without pumping: the size message must have reached the window by the time the mode
  // change returns. Only the window that filled the screen gets one.
  const auto sizes = Recorder::Get().Of(WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].hwnd, full);
  EXPECT_EQ(LOWORD(sizes[0].lp), 640);
  EXPECT_EQ(HIWORD(sizes[0].lp), 480);
  Pump();
  EXPECT_EQ(Recorder::Get().Of(WM_SETTINGCHANGE).size(), 2u);

  DEVMODE query{};
  query.dmSize = sizeof query;
  query.dmFields = DM_DISPLAYORIENTATION;
  // The struct goes in with orientation 0 and comes back with DMDO_90, so with CDS_TEST the call
  // reports the current orientation through it.
  ASSERT_EQ(ChangeDisplaySettingsEx(nullptr, &query, nullptr, CDS_TEST, nullptr), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(query.dmDisplayOrientation, DMDO_90);
  DWORD angle = 0;
  DWORD size = sizeof angle;
  HKEY rotation = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"System\\GDI\\Rotation", 0, 0, &rotation), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueEx(rotation, u"Angle", nullptr, nullptr, reinterpret_cast<BYTE*>(&angle), &size), ERROR_SUCCESS);
  RegCloseKey(rotation);
  EXPECT_EQ(angle, 90u);

  // Turning back must restore the full-screen window to 480 by 640 and leave the small one at its
  // old edges.
  mode.dmDisplayOrientation = DMDO_0;
  ASSERT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr), DISP_CHANGE_SUCCESSFUL);
  RECT rect;
  GetWindowRect(full, &rect);
  EXPECT_EQ(rect.right, 480);
  EXPECT_EQ(rect.bottom, 640);
  GetWindowRect(small, &rect);
  EXPECT_EQ(rect.right, 50);
  mode.dmDisplayOrientation = 3;
  EXPECT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr), DISP_CHANGE_BADMODE);
}

}  // namespace
}  // namespace ce::gwes::testing
