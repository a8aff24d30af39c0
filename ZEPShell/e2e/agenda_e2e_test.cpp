#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "e2e/author_ui.h"
#include "e2e/device_clock.h"
#include "e2e/theme_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace device_clock;

constexpr int kTaskBar = 26;
constexpr COLORREF kWallpaper = RGB(96, 96, 96);
constexpr COLORREF kTitleInk = RGB(255, 255, 0);
constexpr COLORREF kTimeInk = RGB(255, 0, 0);
constexpr COLORREF kSubjectInk = RGB(0, 255, 0);
constexpr COLORREF kLocationInk = RGB(0, 0, 255);
constexpr COLORREF kOverdueInk = RGB(255, 0, 255);
constexpr COLORREF kBoxInside = RGB(255, 255, 255);
// Where the agenda lies on screen: its item rectangle below the task bar.
constexpr RECT kAgenda{10, 100 + kTaskBar, 310, 500 + kTaskBar};

struct Shown {
  bool appointments = true;
  bool tasks = false;
  std::string upArrow;
  std::string downArrow;
};

// The agenda at (10, 100), 300 × 400, each kind of text in its colour above.
Bytes AgendaItem(const Shown& shown = {}) {
  return AgendaFile({.titleInk = kTitleInk, .timeInk = kTimeInk, .subjectInk = kSubjectInk, .locationInk = kLocationInk,
                     .overdueInk = kOverdueInk, .appointments = shown.appointments, .tasks = shown.tasks,
                     .upArrow = shown.upArrow, .downArrow = shown.downArrow});
}

// The tops of the lines of text inside the agenda drawn in the colour, top to bottom: rows that
// hold it, where fewer than a few rows without it (inside the glyphs) do not end a line.
std::vector<int> BandsOf(const Image& shot, COLORREF ink) {
  constexpr int kGlyphGap = 4;
  std::vector<int> tops;
  int lastFound = -kGlyphGap - 1;
  for (int y = kAgenda.top; y < kAgenda.bottom; ++y) {
    bool found = false;
    for (int x = kAgenda.left; x < kAgenda.right && !found; ++x) found = Near(shot.At(x, y), ink);
    if (!found) continue;
    if (y - lastFound > kGlyphGap) tops.push_back(y);
    lastFound = y;
  }
  return tops;
}

struct Seen {
  std::vector<int> titles, times, subjects, locations;
};

// The last column inside the agenda that holds the colour; -1 when none.
int LastColumnOf(const Image& shot, COLORREF ink) {
  for (int x = kAgenda.right - 1; x >= kAgenda.left; --x)
    for (int y = kAgenda.top; y < kAgenda.bottom; ++y)
      if (Near(shot.At(x, y), ink)) return x;
  return -1;
}

Seen Look(const Image& shot) {
  return Seen{BandsOf(shot, kTitleInk), BandsOf(shot, kTimeInk), BandsOf(shot, kSubjectInk), BandsOf(shot, kLocationInk)};
}

std::string AddedOid(const CectlResult& result) {
  std::string oid = result.output;
  while (!oid.empty() && (oid.back() == '\n' || oid.back() == '\r' || oid.back() == ' ')) oid.pop_back();
  return oid;
}

// Appointments added, changed and deleted with cectl show on the page at once, under their days'
// titles, and leave it when they end.
TEST(AgendaEndToEnd, AppointmentsFromThePimStoreShowUnderTheirDays) {
  ASSERT_TRUE(kDeviceOnUtc);
  HeadlessDevice device({.width = 480, .height = 640, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  ASSERT_TRUE(SetDeviceClock("2026-12-17T12:00:05Z"));
  ASSERT_EQ(Cectl({"pim", "clear"}).code, 0);
  const CectlResult today =
      Cectl({"pim", "add", "appointment", "Dentist", "2026-12-17T14:00", "2026-12-17T15:00", "--location", "Room 4"});
  ASSERT_EQ(today.code, 0);

  const std::string page = kTheme + "Page_Desktop\\";
  PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop"));
  PutFile(page + "page.dat", PageFile({.wallpaperColour = kWallpaper}));
  PutFile(page + "0.item", AgendaItem());
  const auto shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  // Today's title, then the time, the subject and the location, each below the one before.
  Seen seen;
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    seen = Look(shot);
    return seen.titles.size() == 1 && seen.times.size() == 1 && seen.subjects.size() == 1 &&
           seen.locations.size() == 1;
  })) << seen.titles.size() << " " << seen.times.size() << " " << seen.subjects.size();
  ASSERT_EQ(seen.titles.size(), 1u);
  EXPECT_LT(seen.titles[0], seen.times[0]);
  EXPECT_LT(seen.times[0], seen.subjects[0]);
  EXPECT_LT(seen.subjects[0], seen.locations[0]);

  // One more tomorrow, without a location: a second title and subject below the first entry.
  const CectlResult tomorrow =
      Cectl({"pim", "add", "appointment", "Gym", "2026-12-18T09:00", "2026-12-18T10:00"});
  ASSERT_EQ(tomorrow.code, 0);
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    seen = Look(shot);
    return seen.titles.size() == 2 && seen.subjects.size() == 2 && seen.locations.size() == 1;
  })) << seen.titles.size() << " " << seen.subjects.size();
  if (seen.titles.size() == 2) {
    EXPECT_GT(seen.titles[1], seen.locations[0]);
  }

  // Its location set: a second location band.
  ASSERT_EQ(Cectl({"pim", "set", AddedOid(tomorrow), "location", "Hall"}).code, 0);
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return Look(shot).locations.size() == 2; }));

  // Past the dentist's end: today's entry and its title go, tomorrow's moves to the top.
  ASSERT_TRUE(SetDeviceClock("2026-12-17T15:30:05Z"));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    seen = Look(shot);
    return seen.titles.size() == 1 && seen.subjects.size() == 1 && seen.titles[0] < kAgenda.top + 6;
  }));

  // Past midnight the same entry is today's: "Today" is narrower than "Tomorrow".
  const int tomorrowEnd = LastColumnOf(device.Screenshot(), kTitleInk);
  ASSERT_GT(tomorrowEnd, kAgenda.left);
  ASSERT_TRUE(SetDeviceClock("2026-12-18T00:30:05Z"));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    const int end = LastColumnOf(shot, kTitleInk);
    return Look(shot).titles.size() == 1 && end > kAgenda.left && end < tomorrowEnd - 5;
  }));

  // Deleted: nothing left but "No appointments" in the subject's colour at the top left.
  ASSERT_EQ(Cectl({"pim", "del", AddedOid(tomorrow)}).code, 0);
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    seen = Look(shot);
    return seen.titles.empty() && seen.times.empty() && seen.subjects.size() == 1 && seen.subjects[0] < kAgenda.top + 4;
  }));
  device.Close(shell, "MorvixDesktopWindow");
}

// An overdue task is listed under today in the overdue font with its box; a tap on the box asks,
// and Yes completes the task in the store, and the agenda lets it go.
TEST(AgendaEndToEnd, TappingATasksBoxCompletesItAfterTheQuestion) {
  ASSERT_TRUE(kDeviceOnUtc);
  HeadlessDevice device({.width = 480, .height = 640, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  ASSERT_TRUE(SetDeviceClock("2026-12-17T12:00:05Z"));
  ASSERT_EQ(Cectl({"pim", "clear"}).code, 0);
  const CectlResult added = Cectl({"pim", "add", "task", "Report", "--due", "2026-12-15"});
  ASSERT_EQ(added.code, 0);

  const std::string page = kTheme + "Page_Desktop\\";
  PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop"));
  PutFile(page + "page.dat", PageFile({.wallpaperColour = kWallpaper}));
  PutFile(page + "0.item", AgendaItem({.appointments = false, .tasks = true, .upArrow = {}, .downArrow = {}}));
  const auto shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  // "Today", then the box and the subject in the overdue colour on one row.
  POINT box{-1, -1};
  Seen seen;
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    seen = Look(shot);
    const std::vector<int> overdue = BandsOf(shot, kOverdueInk);
    box = POINT{-1, -1};
    for (int y = kAgenda.top; y < kAgenda.top + 60 && box.x < 0; ++y)
      for (int x = kAgenda.left; x < kAgenda.left + 30 && box.x < 0; ++x)
        if (Near(shot.At(x, y), kBoxInside)) box = POINT{x + 3, y + 3};
    return seen.titles.size() == 1 && overdue.size() == 1 && box.x >= 0 && overdue[0] > seen.titles[0];
  }));
  ASSERT_GE(box.x, 0);

  ASSERT_TRUE(device.Tap(box));
  ASSERT_TRUE(WaitFor([&] { return author_ui::DialogOpen(device, "Confirm"); }));
  ASSERT_TRUE(device.Key("enter"));  // Yes is the first button
  EXPECT_TRUE(WaitFor([&] {
    return Cectl({"pim", "list", "tasks"}).output.find("complete=yes") != std::string::npos;
  }));
  // Nothing is left to list.
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return BandsOf(shot, kOverdueInk).empty() && Look(shot).subjects.size() == 1;
  }));
  device.Close(shell, "MorvixDesktopWindow");
}

// Holding a date title offers "New Appointment" and "New Task"; the first opens the calendar's
// editor on a new appointment from the next full hour of that day, which OK stores.
TEST(AgendaEndToEnd, HoldingATitleCreatesAnAppointmentAtTheNextFullHour) {
  ASSERT_TRUE(kDeviceOnUtc);
  HeadlessDevice device({.width = 480, .height = 640, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  ASSERT_TRUE(SetDeviceClock("2026-12-17T12:00:05Z"));
  ASSERT_EQ(Cectl({"pim", "clear"}).code, 0);
  ASSERT_EQ(Cectl({"pim", "add", "appointment", "Gym", "2026-12-18T09:00", "2026-12-18T10:00"}).code, 0);

  const std::string page = kTheme + "Page_Desktop\\";
  PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop"));
  PutFile(page + "page.dat", PageFile({.wallpaperColour = kWallpaper}));
  PutFile(page + "0.item", AgendaItem());
  const auto shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  // The only title is tomorrow's.
  Seen seen;
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    seen = Look(shot);
    return seen.titles.size() == 1 && seen.subjects.size() == 1;
  }));
  ASSERT_NO_FATAL_FAILURE(author_ui::Choose(device, POINT{kAgenda.left + 30, seen.titles[0] + 3}, "rr", 0));
  ASSERT_TRUE(WaitFor([&] {
    for (const WindowInfo& window : device.WindowList())
      if (window.visible && window.class_name == "Calendar" && window.title == "New Appointment") return true;
    return false;
  }));
  ASSERT_NO_FATAL_FAILURE(author_ui::TapSoftKey(device, true, 480, 640));  // "OK"
  EXPECT_TRUE(WaitFor([&] {
    return Cectl({"pim", "list", "appointments"}).output.find("start=2026-12-18T13:00\tend=2026-12-18T14:00") !=
           std::string::npos;
  })) << Cectl({"pim", "list", "appointments"}).output;
  // The new appointment joins tomorrow's list.
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return Look(shot).subjects.size() == 2; }));
  device.Close(shell, "MorvixDesktopWindow");
}

// Holding the down arrow scrolls until the end of the list and stops there; the pen's release
// stops it too.
TEST(AgendaEndToEnd, HoldingAnArrowScrollsToTheEnd) {
  ASSERT_TRUE(kDeviceOnUtc);
  HeadlessDevice device({.width = 480, .height = 640, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  ASSERT_TRUE(SetDeviceClock("2026-12-17T08:00:05Z"));
  ASSERT_EQ(Cectl({"pim", "clear"}).code, 0);
  for (int hour = 9; hour < 21; ++hour) {
    const std::string at = "2026-12-17T" + std::string(hour < 10 ? "0" : "") + std::to_string(hour);
    const std::string start = at + ":00";
    const std::string end = at + ":30";
    ASSERT_EQ(Cectl({"pim", "add", "appointment", "Slot", start, end, "--location", "Desk"}).code, 0);
  }
  constexpr COLORREF kArrow = RGB(0, 128, 255);
  PutFile(kTheme + "up.bmp", SolidBitmapFile(13, 13, kArrow));
  PutFile(kTheme + "down.bmp", SolidBitmapFile(13, 13, kArrow));
  const std::string page = kTheme + "Page_Desktop\\";
  PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop"));
  PutFile(page + "page.dat", PageFile({.wallpaperColour = kWallpaper}));
  PutFile(page + "0.item", AgendaItem({.upArrow = "[Path]\\up.bmp", .downArrow = "[Path]\\down.bmp"}));
  const auto shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  // The list is longer than the agenda: "Today" at the top, the arrows at the right.
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(shot.At(kAgenda.right - 6, kAgenda.bottom - 6), kArrow) && !Look(shot).titles.empty() &&
           Look(shot).titles[0] < kAgenda.top + 6;
  }));
  // Five pixels every 10 ms: four seconds are more than the whole list, even on a busy machine
  // whose timers come late. At the end the last entry's location ends inside the agenda's bottom.
  ASSERT_TRUE(device.Hold(kAgenda.right - 6, kAgenda.bottom - 6, 4000));
  std::vector<int> locations;
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    locations = Look(shot).locations;
    return Look(shot).titles.empty() && !locations.empty() && locations.back() > kAgenda.bottom - 40;
  }));
  ASSERT_FALSE(locations.empty());
  // Nothing moves any more.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(Look(device.Screenshot()).locations, locations);

  // A shorter hold on the up arrow scrolls back and stops at the release.
  ASSERT_TRUE(device.Hold(kAgenda.right - 6, kAgenda.top + 6, 600));
  // The last step's paint may reach the screen a moment after the release.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::vector<int> after = Look(device.Screenshot()).locations;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(Look(device.Screenshot()).locations, after);
  EXPECT_NE(after, locations);
  device.Close(shell, "MorvixDesktopWindow");
}

// An agenda added through the page menu: its dialog refuses to show nothing, and the agenda
// confirmed lists the store's appointments at once.
TEST(AgendaEndToEnd, AddedThroughThePimMenuAndItsDialog) {
  ASSERT_TRUE(kDeviceOnUtc);
  constexpr int kWidth = 480;
  constexpr int kHeight = 640;
  constexpr POINT kWhere{40, 150};
  HeadlessDevice device({.width = kWidth, .height = kHeight, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  ASSERT_TRUE(SetDeviceClock("2026-12-17T12:00:05Z"));
  ASSERT_EQ(Cectl({"pim", "clear"}).code, 0);
  ASSERT_EQ(Cectl({"pim", "add", "appointment", "Dentist", "2026-12-17T14:00", "2026-12-17T15:00"}).code, 0);
  const std::string page = kTheme + "Page_Desktop\\";
  PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop", 1));
  PutFile(page + "page.dat", PageFile({.wallpaperColour = kWallpaper}));
  const auto shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  ASSERT_TRUE(device.ScreenShows([](const Image& shot) { return Near(shot.At(kWidth - 20, kHeight / 2), kWallpaper); }));

  const auto addAgenda = [&] {
    ASSERT_NO_FATAL_FAILURE(author_ui::ChoosePath(
        device, kWhere, {{author_ui::kAuthorMenu, 0}, {author_ui::kAddWidgetMenu, 1}, {author_ui::kPimMenu, 0}}));
    ASSERT_TRUE(WaitFor([&] { return author_ui::DialogOpen(device, "Agenda"); }));
  };
  const auto dialogs = [&] { return author_ui::Visible(device, "Dialog").size(); };
  // Text in the agenda's default white where it is made.
  const auto whiteThere = [&](const Image& shot) {
    for (int y = kWhere.y; y < kWhere.y + 60; ++y)
      for (int x = kWhere.x; x < kWhere.x + 100; ++x)
        if (Near(shot.At(x, y), RGB(255, 255, 255))) return true;
    return false;
  };

  // "Calendar" opens its page; "Show appointments" cleared there and confirmed leaves nothing shown.
  ASSERT_NO_FATAL_FAILURE(addAgenda());
  ASSERT_TRUE(device.Tap(author_ui::kRowsX, author_ui::RowY(2)));
  ASSERT_TRUE(WaitFor([&] { return author_ui::DialogOpen(device, "Calendar"); }));
  ASSERT_TRUE(device.Tap(author_ui::kRowsX, author_ui::RowY(0)));
  ASSERT_NO_FATAL_FAILURE(author_ui::TapSoftKey(device, true, kWidth, kHeight));
  ASSERT_TRUE(WaitFor([&] { return !author_ui::DialogOpen(device, "Calendar") && dialogs() == 1; }));
  ASSERT_NO_FATAL_FAILURE(author_ui::TapSoftKey(device, true, kWidth, kHeight));
  ASSERT_TRUE(WaitFor([&] { return author_ui::DialogOpen(device, "Error"); }));
  ASSERT_TRUE(device.Key("enter"));
  // The dialog stays; cancelled, it makes nothing.
  ASSERT_TRUE(WaitFor([&] { return !author_ui::DialogOpen(device, "Error") && author_ui::DialogOpen(device, "Agenda"); }));
  ASSERT_NO_FATAL_FAILURE(author_ui::TapSoftKey(device, false, kWidth, kHeight));
  ASSERT_TRUE(WaitFor([&] { return dialogs() == 0; }));
  EXPECT_FALSE(device.ScreenShows(whiteThere, std::chrono::milliseconds(1500)));
  EXPECT_TRUE(FileBytes(page + "0.item").empty());

  // Confirmed as it comes: today's title and the dentist in the default white fonts.
  ASSERT_NO_FATAL_FAILURE(addAgenda());
  ASSERT_NO_FATAL_FAILURE(author_ui::TapSoftKey(device, true, kWidth, kHeight));
  ASSERT_TRUE(WaitFor([&] { return dialogs() == 0; }));
  EXPECT_TRUE(device.ScreenShows(whiteThere));
  EXPECT_TRUE(WaitFor([&] { return FileBytes(page + "0.item").size() > 28; }));
  device.Close(shell, "MorvixDesktopWindow");
}

}  // namespace
