/*
 * Puts notifier, status and weather icons on a theme page of a headless device and checks that
 * their pictures follow the device's state. Each test writes the theme, the item files and the
 * starting registry values first and launches the shell after them, so the first drawing has a
 * known state. It then changes one source at a time and polls screenshots for the expected solid
 * colour at fixed points. Scripts are seen through the sounds they play, counted in the device
 * log. The steps of a test build on one another, so their order is part of what is expected.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "e2e/device_clock.h"
#include "e2e/theme_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "own_theme.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace device_clock;

const std::string kPage = kTheme + "Page_Home\\";
const std::string kEmailKey = "HKLM\\System\\State\\Messages\\TotalEmail\\Unread";
const std::string kHardwareKey = "HKLM\\System\\State\\Hardware";

constexpr COLORREF kBadge = RGB(0, 0, 200);
constexpr COLORREF kOff = RGB(200, 0, 0);
constexpr COLORREF kOn = RGB(0, 200, 0);
// Items are placed in page coordinates, which start below this bar. It is added to y wherever a
// screenshot is read, and never to what is written into an item file.
constexpr int kTaskBar = 26;

constexpr POINT kNotifier{20, 40};
constexpr POINT kStatus{100, 40};

// An unread-mail notifier over the theme's badge, hidden while nothing is unread, its count in
// white Tahoma 10.
Bytes NotifierItem() {
  // The fields are read by position, so their order matters. The place comes twice, then a 0, then
  // kind 0 for unread mail, the picture and the font. The 1 after the font hides the notifier at a
  // count of 0. The two empty texts are the key and value name that a custom notifier would fill.
  const Bytes payload = Concat({
      Int32(kNotifier.x), Int32(kNotifier.y), Int32(kNotifier.x), Int32(kNotifier.y), Int32(0),
      Int32(0), WireString("[Path]\\badge.bmp"), FontBytes(10, 0xFFFFFF), Int32(1),
      Int32(0), Int32(0), Int32(0), WireString(""), WireString(""),
  });
  return Concat({Int32(7), Framed(payload)});
}

// A WiFi status icon: red while the radio is off, green while it is on.
Bytes StatusItem() {
  // Type 6 is WiFi. The last text is the vibrate picture, left empty because this type shows only
  // the off and on pictures.
  const Bytes payload = Concat({
      Int32(kStatus.x), Int32(kStatus.y), Int32(kStatus.x), Int32(kStatus.y), Int32(0),
      Int32(6), WireString("[Path]\\off.bmp"), WireString("[Path]\\on.bmp"), WireString(""),
  });
  return Concat({Int32(11), Framed(payload)});
}

// Counts matches that do not overlap, since each search starts after the whole previous match:
// "aa" is found twice in "aaaa". The searched text must not be empty, or the position would never
// move on.
std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

// A theme of one page with the notifier's badge and the status icon's two pictures.
void PutPicturesTheme() {
  RemoveDefaultThemeFiles();
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home"));
  PutFile(kPage + "page.dat", PageFile({}));
  PutFile(kTheme + "badge.bmp", SolidBitmap(kBadge));
  PutFile(kTheme + "off.bmp", SolidBitmap(kOff));
  PutFile(kTheme + "on.bmp", SolidBitmap(kOn));
}

// Holds one notifier with a script and one status icon. The script's two sounds are silent and
// serve as marks: each run of an event leaves a play line in the log that a test can count.
class StatusItemsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.started()) << device.failure();
    PutPicturesTheme();
    for (const char* sound : {"shown.wav", "hidden.wav"}) PutFile(kTheme + sound, SilentWave());
    PutFile(kPage + "0.item", NotifierItem());
    // The script shares the number 0 with the notifier's item file, which ties the events to that
    // item and not to the status icon.
    PutScript(kPage + "0.script",
              "Event:OnShow\r\nPlaySound:[Path2]\\shown.wav\r\nEvent:OnHide\r\nPlaySound:[Path2]\\hidden.wav\r\n");
    PutFile(kPage + "1.item", StatusItem());
    // Both sources are written as 0 before any launch, so the notifier starts hidden and the
    // status icon starts red.
    ASSERT_TRUE(device.RegSet(kEmailKey, "Count", "REG_DWORD", "0"));
    ASSERT_TRUE(device.RegSet(kHardwareKey, "WiFi", "REG_DWORD", "0"));
  }
  void TearDown() override {
    if (shell.code == 0) device.Close(shell, "MorvixDesktopWindow");
  }

  // Counts over the whole log, so the numbers add up through a test: a second hide is expected as
  // 2, not as 1. The searched path is the theme folder, which is what [Path2] in the script must
  // have become.
  std::size_t Played(const std::string& sound) { return Occurrences(DeviceLog(), "play " + kTheme + sound); }

  // Turns a point inside an item into a screen point. For the notifier at (20, 40) an offset of
  // (2, 2) gives (22, 68), as 40 + 26 + 2 = 68.
  static POINT Screen(POINT at, int dx, int dy) { return POINT{at.x + dx, at.y + kTaskBar + dy}; }

  // The pixels of the count inside the badge: white, or blended from white into the badge.
  static int CountPixels(const Image& shot) {
    // The badge has no red in it and white has 255, so red above 100 picks out the digits and the
    // stronger part of their blended edges.
    int lit = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) lit += GetRValue(shot.At(Screen(kNotifier, x, y))) > 100 ? 1 : 0;
    return lit;
  }

  HeadlessDevice device{{.width = 480, .height = 640, .dpi = 96}};
  CectlResult shell;
};

TEST_F(StatusItemsEndToEnd, NotifierAndStatusIconFollowTheDevice) {
  shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  // Nothing unread: hidden from the load on, "OnHide" run once the theme is up; the radio off.
  ASSERT_TRUE(device.ScreenShows([](const Image& shot) { return Near(shot.At(Screen(kStatus, 20, 20)), kOff); }));
  // This is asked only once the status icon is on the screen. Before the page is drawn the badge
  // would be absent anyway and the check would prove nothing.
  EXPECT_FALSE(Near(device.Screenshot().At(Screen(kNotifier, 2, 2)), kBadge));
  // The screenshot is ignored here. ScreenShows serves as a polling wait, with ten seconds for the
  // script to run and its line to reach the log.
  ASSERT_TRUE(device.ScreenShows([&](const Image&) { return Played("hidden.wav") == 1; }, std::chrono::seconds(10)));
  EXPECT_EQ(Played("shown.wav"), 0u);

  // Three unread: the badge shows with its count in white, and "OnShow" runs once.
  ASSERT_TRUE(device.RegSet(kEmailKey, "Count", "REG_DWORD", "3"));
  // The point (2, 2) lies in the badge's corner, away from the digits, so it proves the badge,
  // while more than five light pixels prove that a count is drawn on it.
  ASSERT_TRUE(device.ScreenShows([](const Image& shot) {
    return Near(shot.At(Screen(kNotifier, 2, 2)), kBadge) && CountPixels(shot) > 5;
  }));
  ASSERT_TRUE(device.ScreenShows([&](const Image&) { return Played("shown.wav") == 1; }, std::chrono::seconds(10)));

  // The count changes: the same state, no script.
  const Image three = device.Screenshot();
  ASSERT_TRUE(device.RegSet(kEmailKey, "Count", "REG_DWORD", "8"));
  // One differing pixel is enough: the badge is a solid colour, so only the change from 3 to 8 can
  // alter this square.
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if (shot.At(Screen(kNotifier, x, y)) != three.At(Screen(kNotifier, x, y))) return true;
    return false;
  }));

  // Read again, nothing unread: hidden, "OnHide" a second time, "OnShow" still once.
  ASSERT_TRUE(device.RegSet(kEmailKey, "Count", "REG_DWORD", "0"));
  ASSERT_TRUE(device.ScreenShows([](const Image& shot) { return !Near(shot.At(Screen(kNotifier, 2, 2)), kBadge); }));
  ASSERT_TRUE(device.ScreenShows([&](const Image&) { return Played("hidden.wav") == 2; }, std::chrono::seconds(10)));
  // This also covers the step from 3 to 8: had that change run "OnShow" again, the count would now
  // be 2.
  EXPECT_EQ(Played("shown.wav"), 1u);

  // The radio powered: the status icon turns to its on picture, and back.
  ASSERT_TRUE(device.RegSet(kHardwareKey, "WiFi", "REG_DWORD", "3"));
  EXPECT_TRUE(device.ScreenShows([](const Image& shot) { return Near(shot.At(Screen(kStatus, 20, 20)), kOn); }));
  ASSERT_TRUE(device.RegSet(kHardwareKey, "WiFi", "REG_DWORD", "1"));
  EXPECT_TRUE(device.ScreenShows([](const Image& shot) { return Near(shot.At(Screen(kStatus, 20, 20)), kOff); }));
}

// One notifier of each kind and one status icon of each type on a page, each in its cell; each
// step changes one source as the device would, and every cell must then show what the table says.
class EveryKindEndToEnd : public ::testing::Test {
 protected:
  // Black is what a notifier's cell shows while the notifier is hidden.
  static constexpr COLORREF kHidden = RGB(0, 0, 0);
  static constexpr COLORREF kVibrate = RGB(200, 200, 0);
  static constexpr int kNotifierKinds = 16;
  static constexpr int kStatusTypes = 11;
  // Cells 0-15: the notifier kinds; 16-26: the status types; 27: the sync account's notifier.
  static constexpr int kSyncAccountCell = kNotifierKinds + kStatusTypes;
  static constexpr int kCells = kSyncAccountCell + 1;
  // A status type's cell follows the 16 notifier kinds: type 9, the volume, is in cell 25.
  static int StatusCell(int type) { return kNotifierKinds + type; }
  // Eight cells to a row, 58 apart across and 60 down. Cell 27 is column 3 of row 3, so it starts
  // at (184, 220).
  static POINT CellAt(int cell) { return POINT{10 + 58 * (cell % 8), 40 + 60 * (cell / 8)}; }

  static Bytes Base(int cell) {
    const POINT at = CellAt(cell);
    const auto x = static_cast<std::uint32_t>(at.x), y = static_cast<std::uint32_t>(at.y);
    return Concat({Int32(x), Int32(y), Int32(x), Int32(y), Int32(0)});
  }
  // Hidden while its count is 0; the custom kind watches a value of HKEY_CURRENT_USER.
  static Bytes Notifier(int cell, std::uint32_t kind, const std::string& account = {}) {
    // Kind 8 uses the last three fields for its root, key and value name, with 1 standing for
    // HKEY_CURRENT_USER. The other kinds get root 0, and their first text holds the account
    // instead.
    const bool custom = kind == 8;
    return Concat({Int32(7), Framed(Concat({Base(cell), Int32(kind), WireString("[Path]\\badge.bmp"),
                                            FontBytes(10, 0xFFFFFF), Int32(1), Int32(0), Int32(0),
                                            Int32(custom ? 1 : 0),
                                            WireString(custom ? "Software\\Watched" : account),
                                            WireString(custom ? "Level" : "")}))});
  }
  // The vibrate picture is written for each type, but only the volume type is expected to show it.
  static Bytes StatusIcon(int type) {
    return Concat({Int32(11), Framed(Concat({Base(StatusCell(type)), Int32(static_cast<std::uint32_t>(type)),
                                             WireString("[Path]\\off.bmp"), WireString("[Path]\\on.bmp"),
                                             WireString("[Path]\\vibrate.bmp")}))});
  }

  void SetUp() override {
    ASSERT_TRUE(device.started()) << device.failure();
    ASSERT_TRUE(device_clock::kDeviceOnUtc);
    // The tasks and appointments added later are dated around this day. Without a fixed clock "due
    // today" and "overdue" would depend on when the test runs.
    ASSERT_TRUE(device_clock::SetDeviceClock("2031-06-10T12:00:05Z"));
    // The network and the volumes are brought to off and 0 here, because the table at the end of
    // SetUp expects each status icon to start red.
    ASSERT_EQ(Cectl({"net", "off"}).code, 0);
    ASSERT_TRUE(device.RegSet("HKCU\\ControlPanel\\Volume", "Volume", "REG_DWORD", "0"));
    ASSERT_TRUE(device.RegSet("HKCU\\ControlPanel\\Volume", "Ringer", "REG_DWORD", "0"));
    ASSERT_TRUE(device.RegSet("HKCU\\Software\\Watched", "Level", "REG_DWORD", "0"));
    PutPicturesTheme();
    PutFile(kTheme + "vibrate.bmp", SolidBitmap(kVibrate));
    // The counter runs on through all three groups, so a file's number equals its cell: 0-15, then
    // 16-26, then 27.
    int file = 0;
    for (std::uint32_t kind = 0; kind < kNotifierKinds; ++kind)
      PutFile(kPage + std::to_string(file++) + ".item", Notifier(static_cast<int>(kind), kind, "Work"));
    for (int type = 0; type < kStatusTypes; ++type) PutFile(kPage + std::to_string(file++) + ".item", StatusIcon(type));
    // A second notifier of kind 15, differing from cell 15 only in its account name. The two must
    // react to different sources.
    PutFile(kPage + std::to_string(file++) + ".item", Notifier(kSyncAccountCell, 15, "Outlook"));
    for (int cell = 0; cell < kCells; ++cell) shown[cell] = cell >= kNotifierKinds && cell < kSyncAccountCell ? kOff : kHidden;
  }
  void TearDown() override {
    if (shell.code == 0) device.Close(shell, "MorvixDesktopWindow");
  }

  // The cells that differ from what they should show, as "cell:colour" for the failure message.
  std::string Wrong(const Image& shot) const {
    // Looks at one point near each cell's top left corner. The colour is printed as a plain number
    // with red in the lowest byte: red appears as 200, green as 51200 and the blue badge as
    // 13107200.
    std::string wrong;
    for (const auto& [cell, colour] : shown) {
      const POINT at = CellAt(cell);
      const COLORREF seen = shot.At(at.x + 4, at.y + kTaskBar + 4);
      if (!Near(seen, colour)) wrong += " " + std::to_string(cell) + ":" + std::to_string(seen);
    }
    return wrong;
  }
  // Waits up to 20 seconds for all 28 cells to be right in the same screenshot, so a step that
  // also disturbs a cell it should leave alone fails.
  bool AllShown() {
    return device.ScreenShows([&](const Image& shot) { return Wrong(shot).empty(); }, std::chrono::seconds(20));
  }

  HeadlessDevice device{{.width = 480, .height = 640, .dpi = 96}};
  CectlResult shell;
  // The expected colour of each cell, carried from step to step. A step overwrites only the cells
  // it names.
  std::map<int, COLORREF> shown;
};

TEST_F(EveryKindEndToEnd, EachNotifierKindAndStatusTypeFollowsItsSource) {
  const std::string messages = "System\\State\\Messages\\";
  // The strings are captured by copy because the parameters may refer to temporaries that are gone
  // when the step finally runs. Nothing is written to the device while the table is built.
  const auto reg = [&](const std::string& key, const std::string& value, const std::string& type,
                       const std::string& data) { return [=, this] { return device.RegSet(key, value, type, data); }; };
  const auto cectl = [](std::vector<std::string> args) { return [=] { return Cectl(args).code == 0; }; };
  // Runs the changes in order and skips the second if the first fails. The vibrate step relies on
  // this order: the mode is already written when the volumes change.
  const auto both = [](std::function<bool()> a, std::function<bool()> b) { return [=] { return a() && b(); }; };
  const std::string volume = "HKCU\\ControlPanel\\Volume";
  const std::string mode = "HKCU\\ControlPanel\\Notifications\\ShellOverrides";
  // These are notifier kinds, and they serve directly as cell numbers because the notifiers fill
  // the first 16 cells.
  const int kTotalTasks = 7, kDueToday = 9, kHighPriority = 10, kOverdue = 11, kDueWithOverdue = 12,
            kAppointments = 13, kWithAllDay = 14, kAccount = 15;
  struct Step {
    const char* what;
    std::function<bool()> change;
    std::map<int, COLORREF> then;
  };
  // The order matters, since a step lists only cells that change. The task due today already
  // lights kTotalTasks and kDueWithOverdue, so the overdue task adds just kOverdue. The all-day
  // appointment comes before the timed one, to show that kAppointments stays dark for it. The
  // large numbers are DWORDs in decimal: 4294967295 is -1, 2147483648 is 0x80000000 and 3221225472
  // is 0xC0000000.
  const Step steps[] = {
      {"unread mail under HKEY_CURRENT_USER only", reg("HKCU\\" + messages + "TotalEmail\\Unread", "Count", "REG_DWORD", "2"),
       {{0, kBadge}, {StatusCell(1), kOn}}},
      {"unread SMS under HKEY_LOCAL_MACHINE", reg("HKLM\\" + messages + "SMS\\Unread", "Count", "REG_DWORD", "1"),
       {{1, kBadge}, {StatusCell(4), kOn}}},
      {"unread MMS under HKEY_CURRENT_USER only", reg("HKCU\\" + messages + "MMS\\Unread", "Count", "REG_DWORD", "4"),
       {{6, kBadge}, {StatusCell(5), kOn}}},
      {"a missed call", cectl({"phone", "missed", "5550100"}), {{2, kBadge}, {StatusCell(2), kOn}}},
      {"a voice-mail count of -1", reg("HKLM\\" + messages + "VMail\\Total\\Unread", "Count", "REG_DWORD", "4294967295"),
       {{3, kBadge}, {StatusCell(3), kOn}}},
      {"the custom value", reg("HKCU\\Software\\Watched", "Level", "REG_DWORD", "3"), {{8, kBadge}}},
      {"the volume up in the normal mode", reg(volume, "Volume", "REG_DWORD", "2147483648"),
       {{4, kBadge}, {StatusCell(9), kOn}}},
      {"the ringer up in the normal mode", reg(volume, "Ringer", "REG_DWORD", "2147483648"), {{5, kBadge}}},
      {"vibrate, the volumes set again",
       both(reg(mode, "Mode", "REG_DWORD", "1"),
            both(reg(volume, "Volume", "REG_DWORD", "3221225472"), reg(volume, "Ringer", "REG_DWORD", "3221225472"))),
       {{4, kHidden}, {5, kHidden}, {StatusCell(9), kVibrate}}},
      {"silent at volume 0", both(reg(mode, "Mode", "REG_DWORD", "2"), reg(volume, "Volume", "REG_DWORD", "0")),
       {{StatusCell(9), kOff}}},
      {"the WiFi radio's power bit", reg("HKLM\\System\\State\\Hardware", "WiFi", "REG_DWORD", "2"),
       {{StatusCell(6), kOn}}},
      {"the Bluetooth radio's power bit", reg("HKLM\\System\\State\\Hardware", "Bluetooth", "REG_DWORD", "1"),
       {{StatusCell(7), kOn}}},
      {"an active reminder", reg("HKCU\\System\\State\\Shell\\Reminders", "Active", "REG_BINARY", "01"),
       {{StatusCell(8), kOn}}},
      {"the reminder gone", cectl({"reg", "del", "HKCU\\System\\State\\Shell\\Reminders", "Active"}),
       {{StatusCell(8), kOff}}},
      {"an active notification", reg("HKLM\\System\\State\\Shell\\Notifications\\Active", "CLSID", "REG_SZ", "{1234}"),
       {{StatusCell(8), kOn}}},
      {"the next alarm", reg("HKCU\\System\\State\\Shell\\Alarms", "Next", "REG_BINARY", "00a0b5c1f1e6e201"),
       {{StatusCell(10), kOn}}},
      {"the network up", cectl({"net", "on"}), {{StatusCell(0), kOn}}},
      {"a task due today", cectl({"pim", "add", "task", "Due", "--due", "2031-06-10"}),
       {{kTotalTasks, kBadge}, {kDueToday, kBadge}, {kDueWithOverdue, kBadge}}},
      {"an overdue task", cectl({"pim", "add", "task", "Late", "--due", "2031-06-08"}), {{kOverdue, kBadge}}},
      {"a high-priority task", cectl({"pim", "add", "task", "Big", "--high"}), {{kHighPriority, kBadge}}},
      {"an all-day appointment today",
       cectl({"pim", "add", "appointment", "Holiday", "2031-06-10", "2031-06-11", "--all-day"}), {{kWithAllDay, kBadge}}},
      {"an appointment today", cectl({"pim", "add", "appointment", "Meet", "2031-06-10T14:00", "2031-06-10T15:00"}),
       {{kAppointments, kBadge}}},
      {"unread mail in the account",
       both(reg("HKLM\\" + messages + "OtherEmail\\Unread", "Text", "REG_SZ", "Work (3)"),
            reg("HKLM\\" + messages + "OtherEmail\\Unread", "Count", "REG_DWORD", "3")),
       {{kAccount, kBadge}}},
      {"unread mail of the sync account", reg("HKCU\\" + messages + "Sync\\Unread", "Count", "REG_DWORD", "2"),
       {{kSyncAccountCell, kBadge}}},
      {"the mail read", reg("HKCU\\" + messages + "TotalEmail\\Unread", "Count", "REG_DWORD", "0"),
       {{0, kHidden}, {StatusCell(1), kOff}}},
      {"the network down", cectl({"net", "off"}), {{StatusCell(0), kOff}}},
  };

  shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  // The starting state must be right before the first change, or a cell already lit could pass for
  // one that reacted.
  ASSERT_TRUE(AllShown()) << Wrong(device.Screenshot());
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // A change that cannot be made ends the test, as later steps build on it. A wrong picture is
    // only recorded, and the remaining steps still run.
    ASSERT_TRUE(step.change());
    for (const auto& [cell, colour] : step.then) shown[cell] = colour;
    EXPECT_TRUE(AllShown()) << Wrong(device.Screenshot());
  }
}

// Two cities whose forecast days were downloaded for today (day 46373, 17 December 2026) and
// tomorrow, and never a current report: now shows today's forecast.
TEST(WeatherIconEndToEnd, IconsShowTheirCitysCodeForNowAndForecastDays) {
  constexpr COLORREF kRed = RGB(200, 0, 0), kGreen = RGB(0, 200, 0), kBlue = RGB(0, 0, 200), kYellow = RGB(200, 200, 0);
  HeadlessDevice device({.width = 480, .height = 640, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  ASSERT_TRUE(kDeviceOnUtc);
  // The clock must agree with the day numbers below, because today's forecast is the one whose
  // DayTime is the device's current day.
  ASSERT_TRUE(SetDeviceClock("2026-12-17T10:00:05Z"));
  RemoveDefaultThemeFiles();
  const std::string cities = kSettingsKey + "\\Cities";
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Automatically update weather", "REG_DWORD", "0"));
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Weather Icon Path", "REG_SZ", "\\Icons"));
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Weather Icon Type", "REG_DWORD", "1"));
  ASSERT_TRUE(device.RegSet(cities, "0", "REG_SZ", "Home::HOM"));
  ASSERT_TRUE(device.RegSet(cities, "1", "REG_SZ", "Away::AWY"));
  // Writes one forecast day of one city and reports whether both values were stored. Day numbers
  // count from 30 December 1899, so 46373 is 17 December 2026 and 46374 the day after.
  const auto day = [&](int city, int index, const char* code, int dayNumber) {
    const std::string key = cities + "\\" + std::to_string(city) + "\\Day" + std::to_string(index);
    return device.RegSet(key, "Code", "REG_SZ", code) && device.RegSet(key, "DayTime", "REG_SZ", std::to_string(dayNumber));
  };
  ASSERT_TRUE(day(0, 0, "12", 46373));
  ASSERT_TRUE(day(0, 1, "13", 46374));
  ASSERT_TRUE(day(1, 0, "21", 46373));
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home"));
  PutFile(kPage + "page.dat", PageFile({}));
  // Each code gets its own colour, so a colour on the screen tells which city and day were read.
  // Code 30 is not used until the second download.
  for (const auto& [code, colour] : {std::pair{12, kRed}, {13, kGreen}, {21, kBlue}, {30, kYellow}})
    PutFile("\\Icons\\HH_WEATHER_" + std::to_string(code) + ".png", SolidBitmap(colour));
  // The third argument picks the time, 0 for now and 2 for tomorrow's Day1; the fourth picks the
  // city, 0 for home and 1 for visiting. The first three icons should therefore show codes 12, 13
  // and 21.
  PutFile(kPage + "0.item", WeatherIconItem(20, 40, 0, 0));
  PutFile(kPage + "1.item", WeatherIconItem(80, 40, 2, 0));
  PutFile(kPage + "2.item", WeatherIconItem(140, 40, 0, 1));
  // The visiting city has no second day: code 0, whose picture the set lacks.
  PutFile(kPage + "3.item", WeatherIconItem(200, 40, 2, 1));

  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  // Reads 20 pixels inside an icon whose left edge is given. All four icons sit at y 40, so the
  // row read is 26 + 40 + 20 = 86.
  const auto at = [](const Image& shot, int left) { return shot.At(left + 20, kTaskBar + 40 + 20); };
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(at(shot, 20), kRed) && Near(at(shot, 80), kGreen) && Near(at(shot, 140), kBlue);
  }));
  // Taken after the other three icons have appeared, so the page is drawn and a missing picture is
  // not just a late one.
  const COLORREF missing = at(device.Screenshot(), 200);
  for (const COLORREF colour : {kRed, kGreen, kBlue, kYellow}) EXPECT_FALSE(Near(missing, colour));

  // A new download: the home city's today changes, and its icon with it.
  ASSERT_TRUE(day(0, 0, "30", 46373));
  // Posts the message that ends a weather download, after the new code is in the registry, so that
  // the shell finds code 30 when it reads the forecast again.
  ASSERT_EQ(Cectl({"post", "MorvixDesktopWindow", "ZEP_Weather_Finish", "0", "0"}).code, 0);
  // Only the home city's icon for now may change. Tomorrow's icon and the visiting city's must
  // keep their colours through the reload.
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(at(shot, 20), kYellow) && Near(at(shot, 80), kGreen) && Near(at(shot, 140), kBlue);
  }));
  device.Close(shell, "MorvixDesktopWindow");
}

}  // namespace
