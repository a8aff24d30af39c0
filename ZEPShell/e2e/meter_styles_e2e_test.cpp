#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/author_ui.h"
#include "e2e/theme_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "own_theme.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;

const std::string kDesktop = kTheme + "Page_Desktop\\";
const std::string kPhoneKey = "HKLM\\System\\State\\Phone";

constexpr COLORREF kWallpaper = RGB(96, 96, 96);
constexpr int kTaskBar = 26;

// The picture and text meters, the stand-ins of an Enhanced meter without pictures, and skins with
// and without markers, at both densities.
constexpr COLORREF kPicture = RGB(200, 100, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kStandInRed = RGB(255, 0, 0);
constexpr COLORREF kStandInGreen = RGB(0, 255, 0);
constexpr COLORREF kSkinFull = RGB(0, 0, 160);
constexpr COLORREF kSkinEmpty = RGB(90, 0, 90);
constexpr int kPictureSide = 40;
constexpr int kSkinWidth = 30;
constexpr int kSkinHeight = 12;

struct StyledMeter {
  int left = 0, top = 0;
  std::uint32_t style = 0;
  std::uint32_t kind = 0;
  std::uint32_t position = 2;
  std::string picture{};
};

Bytes StyledItem(const StyledMeter& m) {
  const auto at = [](int v) { return Int32(static_cast<std::uint32_t>(v)); };
  const Bytes payload = Concat({
      at(m.left), at(m.top), at(m.left), at(m.top), Int32(0),
      Int32(m.style), Int32(m.kind), WireString(m.picture), WireString(""), WireString("\\"),
      Int32(m.position), Int32(8), Int32(1), Int32(0xFFFFFF), Int32(0), WireString("Tahoma"),
      Int32(0), Int32(0), Int32(0), Int32(0), Int32(0), WireString(""), Int32(1), Byte(0),
  });
  return Concat({Int32(5), Framed(payload)});
}

// A skin of the full meter (blue) and the empty one (purple), both opaque. With markers, its text
// goes at (2, 0)-(58, 14) and its horizontal bar at (4, 30)-(54, 36) of the 60 x 40 meter.
constexpr int kMarkedWidth = 60;
constexpr int kMarkedHeight = 40;
Bytes SkinFile(int meterWidth, int meterHeight, bool markers) {
  const std::uint32_t width = 2 * meterWidth;
  const std::uint32_t height = 3 * meterHeight + 1;
  const std::uint32_t stride = (width * 3 + 3) & ~3u;
  Bytes file = Concat({Bytes{'B', 'M'}, Int32(54 + stride * height), Int32(0), Int32(54), Int32(40), Int32(width),
                       Int32(height), Bytes{1, 0, 24, 0}, Int32(0), Int32(stride * height), Int32(0), Int32(0),
                       Int32(0), Int32(0)});
  const auto marker = [&](int x, int y) -> COLORREF {
    if (!markers) return RGB(60, 60, 60);
    if ((x == 2 && y == 0) || (x == 58 && y == 14)) return RGB(0, 0, 255);
    if ((x == 4 && y == 30) || (x == 54 && y == 36)) return RGB(255, 0, 0);
    return RGB(60, 60, 60);
  };
  // Rows bottom-up: the empty meter, then the full one, then the unused row and the map.
  for (std::uint32_t row = 0; row < height; ++row) {
    for (std::uint32_t x = 0; x < width; ++x) {
      COLORREF c = RGB(60, 60, 60);
      const int mapY = static_cast<int>(height - 1 - row);
      if (row < static_cast<std::uint32_t>(2 * meterHeight)) {
        const bool mask = x >= static_cast<std::uint32_t>(meterWidth);
        c = mask ? RGB(255, 0, 0) : row < static_cast<std::uint32_t>(meterHeight) ? kSkinEmpty : kSkinFull;
      } else if (mapY < meterHeight && x < static_cast<std::uint32_t>(meterWidth)) {
        c = marker(static_cast<int>(x), mapY);
      }
      file.push_back(GetBValue(c));
      file.push_back(GetGValue(c));
      file.push_back(GetRValue(c));
    }
    file.insert(file.end(), stride - width * 3, 0);
  }
  return file;
}

enum StyledSlot {
  kRightOne, kLeftOne, kAboveOne, kBelowOne, kRightTwo, kLeftTwo, kAboveTwo, kBelowTwo, kStandIn, kSkin,
  kMarkedSkin, kStyledSlots
};
const StyledMeter kStyled[kStyledSlots] = {
    {.left = 10, .top = 10, .kind = 4, .position = 2, .picture = "[Path]\\picture.bmp"},
    {.left = 10, .top = 130, .kind = 4, .position = 0, .picture = "[Path]\\picture.bmp"},
    {.left = 10, .top = 250, .kind = 4, .position = 1, .picture = "[Path]\\picture.bmp"},
    {.left = 10, .top = 400, .kind = 4, .position = 3, .picture = "[Path]\\picture.bmp"},
    {.left = 250, .top = 10, .kind = 2, .position = 2, .picture = "[Path]\\picture.bmp"},
    {.left = 250, .top = 130, .kind = 2, .position = 0, .picture = "[Path]\\picture.bmp"},
    {.left = 250, .top = 250, .kind = 2, .position = 1, .picture = "[Path]\\picture.bmp"},
    {.left = 250, .top = 400, .kind = 2, .position = 3, .picture = "[Path]\\picture.bmp"},
    {.left = 170, .top = 500, .style = 1, .kind = 0},
    {.left = 300, .top = 520, .style = 2, .kind = 0, .picture = "[Path]\\skin.bmp"},
    {.left = 170, .top = 300, .style = 2, .kind = 0, .picture = "[Path]\\marked.bmp"},
};

// The bounding box of the pixels near `colour` in the area; empty when there are none.
RECT Box(const Image& shot, const RECT& area, COLORREF colour) {
  RECT box{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (Near(shot.At(x, y), colour)) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box.right > box.left ? box : RECT{0, 0, 0, 0};
}

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class MeterStylesEndToEnd : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.started()) << device.failure();
    RemoveDefaultThemeFiles();
    PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop"));
    PutFile(kDesktop + "page.dat", PageFile({.wallpaperColour = kWallpaper}));
    PutFile(kTheme + "picture.bmp", SolidBitmapFile(kPictureSide, kPictureSide, kPicture));
    PutFile(kTheme + "skin.bmp", SkinFile(kSkinWidth, kSkinHeight, false));
    PutFile(kTheme + "marked.bmp", SkinFile(kMarkedWidth, kMarkedHeight, true));
    for (int slot = 0; slot < kStyledSlots; ++slot)
      PutFile(kDesktop + std::to_string(slot) + ".item", StyledItem(kStyled[slot]));
  }
  void TearDown() override {
    if (shell.code == 0) device.Close(shell, "MorvixDesktopWindow");
  }

  int Dpi() const { return GetParam(); }
  int Scaled(int pixels) const { return pixels * Dpi() / 96; }

  HeadlessDevice device{{.width = 480, .height = 640, .dpi = GetParam()}};
  CectlResult shell;
};

TEST_P(MeterStylesEndToEnd, TextSidesStandInsAndSkins) {
  ASSERT_EQ(Cectl({"battery", "50"}).code, 0);
  ASSERT_TRUE(device.RegSet(kPhoneKey, "Status", "REG_DWORD", "1"));
  ASSERT_TRUE(device.RegSet(kPhoneKey, "Signal Strength", "REG_DWORD", "40"));
  shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  // The first meter's picture stands at its item's top left: the page's origin on screen.
  POINT origin{-1, -1};
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    for (int y = Scaled(kTaskBar); y < 200 && origin.x < 0; ++y)
      for (int x = 0; x < 100 && origin.x < 0; ++x)
        if (Near(shot.At(x, y), kPicture)) origin = POINT{x - kStyled[0].left, y - kStyled[0].top};
    return origin.x >= 0;
  }));
  // The skin is the last meter read: once it shows, every meter has been drawn.
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(shot.At(origin.x + kStyled[kSkin].left + 1, origin.y + kStyled[kSkin].top + 1), kSkinFull);
  }));
  const Image shot = device.Screenshot();
  const auto area = [&](StyledSlot slot) {
    const int left = origin.x + kStyled[slot].left;
    const int top = origin.y + kStyled[slot].top;
    // The signal meters' short text leaves the middle column to the skins and the stand-in.
    return RECT{left, top, left + (slot < kRightTwo ? 150 : 230), top + 115};
  };

  const int gap = (3 * Dpi() + 48) / 96;
  RECT oneLine{};
  for (int slot = kRightOne; slot <= kBelowTwo; ++slot) {
    const auto s = static_cast<StyledSlot>(slot);
    SCOPED_TRACE(slot);
    const RECT picture = Box(shot, area(s), kPicture);
    const RECT text = Box(shot, area(s), kWhite);
    ASSERT_EQ(picture.right - picture.left, kPictureSide) << Text(picture);
    ASSERT_EQ(picture.bottom - picture.top, kPictureSide) << Text(picture);
    ASSERT_GT(text.right, text.left) << "no text";
    const RECT item = area(s);
    const int pictureMiddle = (picture.top + picture.bottom) / 2;
    const int textMiddle = (text.top + text.bottom) / 2;
    switch (kStyled[slot].position) {
      case 2:  // right: the picture at the item's left, the text after the gap
        EXPECT_EQ(picture.left, item.left);
        EXPECT_GE(text.left, picture.right + gap - 1) << Text(text);
        EXPECT_LE(std::abs(textMiddle - pictureMiddle), Scaled(3)) << Text(text);
        break;
      case 0:  // left: the text first, the picture after it
        EXPECT_GT(picture.left, item.left);
        EXPECT_LE(text.right, picture.left - gap + 1) << Text(text);
        EXPECT_GE(text.left, item.left);
        EXPECT_LE(std::abs(textMiddle - pictureMiddle), Scaled(3)) << Text(text);
        break;
      case 1:  // above: the text at the top, the picture at the bottom, centred under it
        EXPECT_GT(picture.top, item.top);
        EXPECT_LE(text.bottom, picture.top - gap + 1) << Text(text);
        EXPECT_LE(std::abs((text.left + text.right) / 2 - (picture.left + picture.right) / 2), Scaled(3));
        break;
      case 3:  // below: the picture at the top, the text under it
        EXPECT_EQ(picture.top, item.top);
        EXPECT_GE(text.top, picture.bottom + gap - 1) << Text(text);
        EXPECT_LE(std::abs((text.left + text.right) / 2 - (picture.left + picture.right) / 2), Scaled(3));
        break;
    }
    // Two lines (memory) stand nearly twice as high as one (the signal's "40%").
    if (slot == kRightOne) oneLine = text;
    if (slot >= kRightTwo) {
      EXPECT_GT(text.bottom - text.top, 3 * (oneLine.bottom - oneLine.top) / 2) << Text(text);
    }
  }

  // No pictures: a red square of the icon size, half of it green for half a battery.
  const RECT standIn = area(kStandIn);
  const RECT red = Box(shot, standIn, kStandInRed);
  const RECT green = Box(shot, standIn, kStandInGreen);
  const int icon = Scaled(32);
  EXPECT_EQ(Text(green), Text(RECT{standIn.left, standIn.top, standIn.left + icon / 2, standIn.top + icon}));
  EXPECT_EQ(Text(red), Text(RECT{standIn.left + icon / 2, standIn.top, standIn.left + icon, standIn.top + icon}));

  // A skin without markers: the full meter whole, no bar, no text.
  const RECT skin = area(kSkin);
  EXPECT_EQ(Text(Box(shot, skin, kSkinFull)),
            Text(RECT{skin.left, skin.top, skin.left + kSkinWidth, skin.top + kSkinHeight}));
  EXPECT_EQ(Text(Box(shot, skin, kSkinEmpty)), Text(RECT{0, 0, 0, 0}));
  EXPECT_EQ(Text(Box(shot, RECT{skin.left, skin.top, skin.left + kSkinWidth, skin.top + kSkinHeight}, kWhite)),
            Text(RECT{0, 0, 0, 0}));

  // With markers: half the bar (4, 30)-(54, 36) empty from its middle on, "50%" in the text's place.
  const RECT marked = area(kMarkedSkin);
  EXPECT_EQ(Text(Box(shot, RECT{marked.left, marked.top + 20, marked.left + kMarkedWidth, marked.top + kMarkedHeight},
                     kSkinEmpty)),
            Text(RECT{marked.left + 29, marked.top + 30, marked.left + 54, marked.top + 36}));
  const RECT text = Box(shot, RECT{marked.left, marked.top, marked.left + kMarkedWidth, marked.top + 30}, kWhite);
  EXPECT_GT(text.right, text.left);
  EXPECT_LE(std::abs((text.left + text.right) / 2 - (marked.left + 30)), Scaled(2)) << Text(text);
}

INSTANTIATE_TEST_SUITE_P(Densities, MeterStylesEndToEnd, ::testing::Values(96, 192));

// The meter's dialog as a person edits it in author mode.
class MeterDialogEndToEnd : public ::testing::Test {
 protected:
  static constexpr int kScreenWidth = 480;
  static constexpr int kScreenHeight = 640;
  static constexpr POINT kWhere{120, 200};
  // The dialog's rows, top to bottom, and the options of its choices.
  enum Row { kStyleRow = 0, kTypeRow = 1, kDeviceRow = 2, kDisplayRow = 3, kLayoutRow = 4 };
  static constexpr std::size_t kMeterEntry = 7;  // of the "Add Widget" menu
  const std::string file = kDesktop + "0.item";

  void SetUp() override {
    ASSERT_TRUE(device.started()) << device.failure();
    RemoveDefaultThemeFiles();
    PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop", 1));
    PutFile(kDesktop + "page.dat", PageFile({.wallpaperColour = kWallpaper}));
  }
  void TearDown() override {
    if (shell.code == 0) device.Close(shell, "MorvixDesktopWindow");
  }
  void Start() {
    shell = device.Run(kShell);
    ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
    ASSERT_TRUE(device.ScreenShows(
        [](const Image& shot) { return Near(shot.At(kScreenWidth - 20, kScreenHeight / 2), kWallpaper); }));
  }

  std::size_t Dialogs() { return author_ui::Visible(device, "Dialog").size(); }
  // Taps a row; `dialogsAfter` dialogs are open once it has done its work.
  void TapRow(int row, std::size_t dialogsAfter) {
    ASSERT_TRUE(device.Tap(author_ui::kRowsX, author_ui::RowY(row)));
    ASSERT_TRUE(WaitFor([&] { return Dialogs() == dialogsAfter; })) << device.Windows();
  }
  // Picks option `option` of choice row `row` of the dialog in front (`open` dialogs open).
  void Choose(int row, int option, std::size_t open = 1) {
    ASSERT_NO_FATAL_FAILURE(TapRow(row, open + 1));
    ASSERT_NO_FATAL_FAILURE(TapRow(option, open));
  }
  void SoftKey(bool done) { author_ui::TapSoftKey(device, done, kScreenWidth, kScreenHeight); }
  // The pixels of a row's band in the dialog in front.
  std::vector<COLORREF> RowBand(const Image& shot, int row) {
    std::vector<COLORREF> band;
    for (int y = author_ui::RowY(row) - 10; y < author_ui::RowY(row) + 10; ++y)
      for (int x = 0; x < kScreenWidth; ++x) band.push_back(shot.At(x, y));
    return band;
  }

  HeadlessDevice device{{.width = kScreenWidth, .height = kScreenHeight, .dpi = 96}};
  CectlResult shell;
};

TEST_F(MeterDialogEndToEnd, AStorageMeterMadeThroughTheMenusAndItsLayoutPages) {
  ASSERT_EQ(Cectl({"card", "insert", "SD", "8M"}).code, 0);
  ASSERT_NO_FATAL_FAILURE(Start());

  // Add Widget > Meter opens the meter's dialog; a battery meter greys the storage rows.
  ASSERT_NO_FATAL_FAILURE(author_ui::ChoosePath(
      device, kWhere, {{author_ui::kAuthorMenu, 0}, {author_ui::kAddWidgetMenu, kMeterEntry}}));
  ASSERT_TRUE(WaitFor([&] { return author_ui::DialogOpen(device, "Meter"); }));
  std::vector<COLORREF> greyed;
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    greyed = RowBand(shot, kDeviceRow);
    return std::any_of(greyed.begin(), greyed.end(), [&](COLORREF c) { return !Near(c, greyed.front()); });
  }));
  // "Storage Space" enables them at once; the devices are "My Device", "SD" and the device's own card.
  ASSERT_NO_FATAL_FAILURE(Choose(kTypeRow, 3));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return RowBand(shot, kDeviceRow) != greyed; }));
  ASSERT_NO_FATAL_FAILURE(Choose(kDeviceRow, 1));
  ASSERT_NO_FATAL_FAILURE(Choose(kDisplayRow, 2));

  // Layout opens the page of the style chosen now: ZEP 1.x, which refuses to close without a
  // picture and says so; Cancel leaves it.
  ASSERT_NO_FATAL_FAILURE(Choose(kStyleRow, 0));
  ASSERT_NO_FATAL_FAILURE(TapRow(kLayoutRow, 2));
  ASSERT_TRUE(author_ui::DialogOpen(device, "ZEP 1.x"));
  ASSERT_NO_FATAL_FAILURE(SoftKey(true));
  ASSERT_TRUE(WaitFor([&] { return author_ui::DialogOpen(device, "Error"); })) << device.Windows();
  ASSERT_TRUE(device.Key("enter"));
  ASSERT_TRUE(WaitFor([&] { return !author_ui::DialogOpen(device, "Error") && Dialogs() == 2; }));
  ASSERT_NO_FATAL_FAILURE(SoftKey(false));
  ASSERT_TRUE(WaitFor([&] { return Dialogs() == 1; }));
  // Back to Enhanced: its page stays open without a message while the overlay is empty.
  ASSERT_NO_FATAL_FAILURE(Choose(kStyleRow, 1));
  ASSERT_NO_FATAL_FAILURE(TapRow(kLayoutRow, 2));
  ASSERT_TRUE(author_ui::DialogOpen(device, "Enhanced"));
  ASSERT_NO_FATAL_FAILURE(SoftKey(false));
  ASSERT_TRUE(WaitFor([&] { return Dialogs() == 1; }));

  ASSERT_NO_FATAL_FAILURE(SoftKey(true));
  ASSERT_TRUE(WaitFor([&] { return Dialogs() == 0; }));
  ASSERT_TRUE(WaitFor([&] { return FileBytes(file).size() > 28; }));
  const Bytes made = FileBytes(file);
  EXPECT_EQ(Int32(5), Bytes(made.begin(), made.begin() + 4));
  const Bytes fields = Concat({Int32(1), Int32(3), WireString(""), WireString(""), WireString("SD"), Int32(2),
                               Int32(8), Int32(1), Int32(0xFFFFFF), Int32(0), WireString("Tahoma"), Int32(0), Int32(0),
                               Int32(0), Int32(0), Int32(0), WireString(""), Int32(2), Byte(0)});
  EXPECT_EQ(Bytes(made.begin() + 28, made.end()), fields);
  // Built at once: the stand-in of an Enhanced meter, its bar full for the empty card's total.
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(shot.At(kWhere.x + 2, kWhere.y + 2), kStandInGreen) &&
           Near(shot.At(kWhere.x + 29, kWhere.y + 29), kStandInGreen);
  }));

  // Its properties again: another type chosen, then Cancel; the file and the meter stay.
  ASSERT_NO_FATAL_FAILURE(author_ui::ChoosePath(device, POINT{kWhere.x + 10, kWhere.y + 10},
                                                {{author_ui::kItemMenu, author_ui::kPropertiesEntry}}));
  ASSERT_TRUE(WaitFor([&] { return author_ui::DialogOpen(device, "Meter"); }));
  ASSERT_NO_FATAL_FAILURE(Choose(kTypeRow, 0));
  ASSERT_NO_FATAL_FAILURE(SoftKey(false));
  ASSERT_TRUE(WaitFor([&] { return Dialogs() == 0; }));
  EXPECT_EQ(FileBytes(file), made);
  EXPECT_TRUE(Near(device.Screenshot().At(kWhere.x + 29, kWhere.y + 29), kStandInGreen));
}

}  // namespace
