#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/device_clock.h"
#include "e2e/theme_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace device_clock;

constexpr int kTaskBar = 26;
constexpr int kRowPitch = 22;
constexpr int kRowHeight = 20;
constexpr int kRightAnchor = 230;

enum Row {
  kLiveTime, kTime2105, kTime0830,
  kLiveOwner, kOwnerAnn, kOwnerBob,
  kLiveSms, kSms3, kSms12345,
  kLiveDevice, kDevice63None, kDevice40One,
  kTappable,
};

int RowTop(int row) { return 4 + row * kRowPitch; }

// A custom text: its anchor, the alignment, white bold Tahoma 10, the typed text.
Bytes TextItem(int anchor, int row, std::uint32_t alignment, const std::string& text) {
  return TextItemFile(anchor, RowTop(row), static_cast<std::uint32_t>(row), alignment, text);
}

// Two rows of the screen show the same pixels, and something is drawn in them.
bool SameRows(const Image& shot, int a, int b) {
  bool lit = false;
  for (int dy = 0; dy < kRowHeight; ++dy)
    for (int x = 0; x < shot.width; ++x) {
      const COLORREF pa = shot.At(x, kTaskBar + RowTop(a) + dy);
      if (pa != shot.At(x, kTaskBar + RowTop(b) + dy)) return false;
      lit = lit || IsLight(pa);
    }
  return lit;
}

bool ShowsPage(HeadlessDevice& device, const std::string& name) {
  return WaitFor([&] { return LastPage(device) == "REG_SZ " + name; });
}

// Texts whose variables follow the device: the clock, the owner's name, the unread SMS count of a
// right-aligned text, the battery and the missed calls; each live text is compared with plain
// texts of the values it must show, drawn at the same place in rows below it.
TEST(TextVariablesEndToEnd, LiveTextsFollowTheirSourcesAndRunTheirScripts) {
  ASSERT_TRUE(kDeviceOnUtc);
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  ASSERT_TRUE(SetDeviceClock("2026-12-17T21:05:05Z"));
  ASSERT_TRUE(device.RegSet("HKCU\\ControlPanel\\Owner", "Owner", "REG_SZ", "Ann"));
  ASSERT_TRUE(device.RegSet("HKLM\\System\\State\\Messages\\SMS\\Unread", "Count", "REG_DWORD", "3"));
  ASSERT_EQ(Cectl({"battery", "63"}).code, 0);

  const std::string page = kTheme + "Page_Desktop\\";
  PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop"));
  PutFile(page + "page.dat", PageFile({}));
  const struct {
    Row row;
    int anchor;
    std::uint32_t alignment;
    const char* text;
  } items[] = {
      {kLiveTime, 10, 0, "%T24%"},           {kTime2105, 10, 0, "21:05"},
      {kTime0830, 10, 0, "8:30"},            {kLiveOwner, 10, 0, "Hi %Owner%"},
      {kOwnerAnn, 10, 0, "Hi Ann"},          {kOwnerBob, 10, 0, "Hi Bob Smith"},
      {kLiveSms, kRightAnchor, 2, "%UnreadSMS% new"},
      {kSms3, kRightAnchor, 2, "3 new"},     {kSms12345, kRightAnchor, 2, "12345 new"},
      {kLiveDevice, 10, 0, "%Batt% %MissedCalls%"},
      {kDevice63None, 10, 0, "63 0"},        {kDevice40One, 10, 0, "40 1"},
      {kTappable, 10, 0, "Tap me"},
  };
  for (const auto& item : items)
    PutFile(page + std::to_string(item.row) + ".item", TextItem(item.anchor, item.row, item.alignment, item.text));
  PutScript(page + std::to_string(kTappable) + ".script", "Page:Other\r\nEvent:OnHold\r\nPage:Desktop\r\n");
  PutFile(kTheme + "Page_Other\\page.dat", PageFile({}));
  PutFile(kTheme + "Page_Other\\0.item", TextItem(10, kTappable, 0, "Hold me"));
  PutScript(kTheme + "Page_Other\\0.script", "Event:OnHold\r\nPage:Desktop\r\n");

  const auto started = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  EXPECT_TRUE(device.ScreenShows([](const Image& shot) {
    return SameRows(shot, kLiveTime, kTime2105) && SameRows(shot, kLiveOwner, kOwnerAnn) &&
           SameRows(shot, kLiveSms, kSms3) && SameRows(shot, kLiveDevice, kDevice63None);
  }));

  ASSERT_TRUE(SetDeviceClock("2026-12-17T08:30:05Z"));
  ASSERT_TRUE(device.RegSet("HKCU\\ControlPanel\\Owner", "Owner", "REG_SZ", "Bob Smith"));
  // The right-aligned text grows to the left: its right edge stays at the anchor.
  ASSERT_TRUE(device.RegSet("HKLM\\System\\State\\Messages\\SMS\\Unread", "Count", "REG_DWORD", "12345"));
  ASSERT_EQ(Cectl({"battery", "40"}).code, 0);
  ASSERT_EQ(Cectl({"phone", "missed", "5550101"}).code, 0);
  EXPECT_TRUE(device.ScreenShows([](const Image& shot) {
    return SameRows(shot, kLiveTime, kTime0830) && SameRows(shot, kLiveOwner, kOwnerBob) &&
           SameRows(shot, kLiveSms, kSms12345) && SameRows(shot, kLiveDevice, kDevice40One);
  }));

  // A tap runs the tap section; on the other page a hold runs the "OnHold" section.
  ASSERT_TRUE(device.Tap(20, kTaskBar + RowTop(kTappable) + 8));
  ASSERT_TRUE(ShowsPage(device, "Other")) << LastPage(device);
  ASSERT_TRUE(device.Hold(20, kTaskBar + RowTop(kTappable) + 8));
  EXPECT_TRUE(ShowsPage(device, "Desktop")) << LastPage(device);

  device.Close(started, "MorvixDesktopWindow");
}

// Texts whose sources tell of changes in other ways: memory and storage at the main window's
// 30-second tick, tasks and appointments through Pocket Outlook's state values, the weather when
// ZEPSky reports.
TEST(TextVariablesEndToEnd, FiguresTasksAndWeatherFollowTheirReports) {
  enum FigureRow { kLiveFigures, kFigures48, kFigures32, kLivePim, kPimBefore, kPimAfter, kLiveNext, kNextNone, kNextDentist };
  constexpr int kCentre = 120;
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  ASSERT_TRUE(kDeviceOnUtc);
  ASSERT_TRUE(SetDeviceClock("2026-12-17T10:00:05Z"));
  ASSERT_EQ(Cectl({"memory", "48M"}).code, 0);
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Automatically update weather", "REG_DWORD", "0"));
  ASSERT_TRUE(device.RegSet(kSettingsKey + "\\Cities", "0", "REG_SZ", "London::LON"));
  ASSERT_TRUE(device.RegSet(kSettingsKey + "\\Cities\\0\\Day0", "Text", "REG_SZ", "Sunny"));

  const std::string page = kTheme + "Page_Desktop\\";
  PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop"));
  PutFile(page + "page.dat", PageFile({}));
  const struct {
    int row;
    const char* text;
  } items[] = {{kLiveFigures, "%FM% %Free:\\Card%"}, {kFigures48, "48.00M 0.0M"}, {kFigures32, "32.00M 8.0M"},
               {kLivePim, "%TskTotal% %HomeForecast0%"}, {kPimBefore, "0 Sunny"},   {kPimAfter, "1 Rain"}};
  for (const auto& item : items)
    PutFile(page + std::to_string(item.row) + ".item", TextItem(10, item.row, 0, item.text));
  // A centred text keeps its centre as it shrinks.
  PutFile(page + std::to_string(kLiveNext) + ".item", TextItem(kCentre, kLiveNext, 1, "%NextAppSubj%"));
  PutFile(page + std::to_string(kNextNone) + ".item", TextItem(kCentre, kNextNone, 1, "No upcoming appointments"));
  PutFile(page + std::to_string(kNextDentist) + ".item", TextItem(kCentre, kNextDentist, 1, "Dentist"));

  const auto started = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  EXPECT_TRUE(device.ScreenShows([](const Image& shot) {
    return SameRows(shot, kLiveFigures, kFigures48) && SameRows(shot, kLivePim, kPimBefore) &&
           SameRows(shot, kLiveNext, kNextNone);
  }));

  ASSERT_EQ(Cectl({"memory", "32M"}).code, 0);
  ASSERT_EQ(Cectl({"card", "insert", "Card", "8M"}).code, 0);
  ASSERT_EQ(Cectl({"post", "MorvixDesktopWindow", "WM_TIMER", "1000", "0"}).code, 0);
  ASSERT_EQ(Cectl({"pim", "add", "task", "Buy milk"}).code, 0);
  ASSERT_EQ(Cectl({"pim", "add", "appointment", "Dentist", "2026-12-17T15:00", "2026-12-17T16:00"}).code, 0);
  ASSERT_TRUE(device.RegSet(kSettingsKey + "\\Cities\\0\\Day0", "Text", "REG_SZ", "Rain"));
  ASSERT_EQ(Cectl({"post", "MorvixDesktopWindow", "ZEP_Weather_Finish", "0", "0"}).code, 0);
  EXPECT_TRUE(device.ScreenShows([](const Image& shot) {
    return SameRows(shot, kLiveFigures, kFigures32) && SameRows(shot, kLivePim, kPimAfter) &&
           SameRows(shot, kLiveNext, kNextDentist);
  }));

  Cectl({"card", "remove", "Card"});
  device.Close(started, "MorvixDesktopWindow");
}

}  // namespace
