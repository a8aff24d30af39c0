// The properties dialogs of the weather icon, the notifier and the status icon, driven in author
// mode as a person drives them: choices picked, rows typed into, Done refused with a message or
// taken. What the dialogs show is held against a reference probe that shows the expected rows or
// message in the same dialogs; what they store is read from the ".item" files.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/author_ui.h"
#include "e2e/device_clock.h"
#include "e2e/theme_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "own_theme.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using author_ui::RowY;

const std::string kPage = kTheme + "Page_Home\\";
const std::string kProbe = kProgramFolder + "refprobe.exe";
constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr COLORREF kOff = RGB(200, 0, 0);
constexpr COLORREF kOn = RGB(0, 200, 0);
// Where the item under test sits on the page, and a point inside it on the screen.
constexpr POINT kItem{100, 120};
constexpr POINT kInside{kItem.x + 20, kItem.y + author_ui::kTaskBar + 20};

// What a dialog window showed, relative to its own top-left corner.
struct Capture {
  RECT window{};
  std::vector<COLORREF> pixels;

  int Width() const { return window.right - window.left; }
  int Height() const { return window.bottom - window.top; }
  COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y * Width() + x)]; }
};

Capture Grab(const Image& shot, const RECT& window) {
  Capture capture{window, {}};
  for (int y = window.top; y < window.bottom; ++y)
    for (int x = window.left; x < window.right; ++x) capture.pixels.push_back(shot.At(x, y));
  return capture;
}

// Rows of a window, top and bottom, relative to it.
struct Band {
  int top;
  int bottom;
};

bool SameBands(const Capture& a, const Capture& b, const std::vector<Band>& bands) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (const Band& band : bands)
    for (int y = std::max(band.top, 0); y < std::min(band.bottom, a.Height()); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

// Whether a record's own fields end in `fields`: their last place in the file, with nothing but
// the record's zero padding after it.
bool EndsIn(const Bytes& file, const Bytes& fields) {
  const auto at = std::find_end(file.begin(), file.end(), fields.begin(), fields.end());
  return at != file.end() && std::all_of(at + static_cast<std::ptrdiff_t>(fields.size()), file.end(),
                                         [](std::uint8_t byte) { return byte == 0; });
}

std::string Hex(const Bytes& bytes) {
  std::string text;
  for (const auto byte : bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

// The base fields of an item at kItem, then its own.
Bytes ItemFile(std::uint32_t type, const Bytes& fields) {
  const auto x = static_cast<std::uint32_t>(kItem.x);
  const auto y = static_cast<std::uint32_t>(kItem.y);
  return Concat({Int32(type), Framed(Concat({Int32(x), Int32(y), Int32(x), Int32(y), Int32(0), fields}))});
}

class ItemDialogsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.started()) << device.failure();
    InstallFile(BuildFolder() / "zepshell_reference_probe", HostPath(kProbe));
    RemoveDefaultThemeFiles();
    PutFile(kTheme + "defaults.dat", DefaultsFile("Home", 1));
    PutFile(kPage + "page.dat", PageFile({}));
    PutFile(kTheme + "off.bmp", SolidBitmap(kOff));
    PutFile(kTheme + "on.bmp", SolidBitmap(kOn));
  }
  void TearDown() override {
    for (const int pid : probes)
      if (pid > 0 && ::kill(pid, 0) == 0) ::kill(pid, SIGTERM);
    if (shell.code == 0) device.Close(shell, "MorvixDesktopWindow");
  }

  void Start(const Bytes& item, COLORREF shows) {
    PutFile(kPage + "0.item", item);
    shell = device.Run(kShell);
    ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
    ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(shot.At(kInside), shows); }))
        << device.Screenshot().At(kInside);
  }

  std::size_t Dialogs() { return author_ui::Visible(device, "Dialog").size(); }
  void WaitDialogs(std::size_t count) { ASSERT_TRUE(WaitFor([&] { return Dialogs() == count; })) << device.Windows(); }
  RECT Front() {
    const auto dialogs = author_ui::Visible(device, "Dialog");
    return dialogs.empty() ? RECT{} : dialogs.front().rect;
  }
  void SoftKey(bool done) { ASSERT_NO_FATAL_FAILURE(author_ui::TapSoftKey(device, done, kWidth, kHeight)); }

  void Open(const std::string& title) {
    ASSERT_NO_FATAL_FAILURE(author_ui::Choose(device, kInside, author_ui::kItemMenu, author_ui::kPropertiesEntry));
    ASSERT_TRUE(WaitFor([&] { return author_ui::DialogOpen(device, title); })) << device.Windows();
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(1));
  }
  // Picks option `option` of the choice row `row`.
  void Pick(int row, int option) {
    ASSERT_TRUE(device.Tap(author_ui::kRowsX, RowY(row)));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(2));
    ASSERT_TRUE(device.Tap(author_ui::kRowsX, RowY(option)));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(1));
  }
  void Edit(int row, const std::vector<std::string>& keys) {
    ASSERT_NO_FATAL_FAILURE(author_ui::EditRow(device, row, keys, kWidth, kHeight, 1));
  }

  // The front dialog once two screenshots in a row show it alike with something written in it.
  Capture Settled() {
    Capture last;
    Capture now;
    const bool settled = WaitFor([&] {
      const RECT window = Front();
      const Image shot = device.Screenshot();
      now = Grab(shot, window);
      const bool same = now.Width() > 0 && now.window.top == last.window.top && now.pixels == last.pixels;
      last = now;
      return same && AnyDark(shot, window);
    });
    EXPECT_TRUE(settled) << device.Windows();
    return now;
  }
  // What the probe shows for `mode` and `text` in front of the open dialogs; then closed.
  Capture Reference(const std::string& mode, const std::string& text) {
    const std::size_t before = Dialogs();
    const CectlResult run = device.Run(kProbe, {mode, text});
    EXPECT_EQ(run.code, 0);
    probes.push_back(std::atoi(run.output.c_str()));
    EXPECT_TRUE(WaitFor([&] { return Dialogs() == before + 1; })) << device.Windows();
    const Capture shown = Settled();
    if (mode == "message") {
      EXPECT_TRUE(device.Key("enter"));
    } else {
      SoftKey(false);
    }
    EXPECT_TRUE(WaitFor([&] { return Dialogs() == before; })) << device.Windows();
    return shown;
  }
  // Done is refused: the message box shows what the probe's box with `message` shows, and is
  // closed again.
  void Refused(const std::string& message) {
    const Capture expected = Reference("message", message);
    ASSERT_NO_FATAL_FAILURE(SoftKey(true));
    ASSERT_TRUE(WaitFor([&] { return author_ui::DialogOpen(device, "Error"); })) << message << device.Windows();
    EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
      const Capture box = Grab(shot, Front());
      return SameBands(box, expected, {{0, box.Height()}});
    })) << message;
    ASSERT_TRUE(device.Key("enter"));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(1));
  }
  // Done is taken: the dialog closes and the item's file comes to end in `fields`.
  void Stored(const Bytes& fields) {
    ASSERT_NO_FATAL_FAILURE(SoftKey(true));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(0));
    EXPECT_TRUE(WaitFor([&] { return EndsIn(FileBytes(kPage + "0.item"), fields); }))
        << Hex(FileBytes(kPage + "0.item")) << "\n" << Hex(fields);
  }

  HeadlessDevice device{{.width = kWidth, .height = kHeight, .dpi = 96}};
  CectlResult shell;
  std::vector<int> probes;
};

// Two cities with a forecast of their own; the large and the small set each hold a picture for
// the codes shown.
TEST_F(ItemDialogsEndToEnd, WeatherIconDialogStoresItsThreeChoicesAndTheIconFollows) {
  constexpr COLORREF kBlue = RGB(0, 0, 200), kYellow = RGB(200, 200, 0);
  const std::string cities = kSettingsKey + "\\Cities";
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Automatically update weather", "REG_DWORD", "0"));
  for (const char* size : {"", "Small "}) {
    ASSERT_TRUE(device.RegSet(kSettingsKey, std::string("Weather ") + size + "Icon Path", "REG_SZ",
                              std::string("\\Icons") + (*size ? "Small" : "")));
    ASSERT_TRUE(device.RegSet(kSettingsKey, std::string("Weather ") + size + "Icon Type", "REG_DWORD", "1"));
  }
  ASSERT_TRUE(device.RegSet(cities, "0", "REG_SZ", "Home::HOM"));
  ASSERT_TRUE(device.RegSet(cities, "1", "REG_SZ", "Away::AWY"));
  // Downloaded today (day 46373) without a current report: now is today's forecast.
  ASSERT_TRUE(device_clock::kDeviceOnUtc);
  ASSERT_TRUE(device_clock::SetDeviceClock("2026-12-17T10:00:05Z"));
  for (const auto& [city, code] : {std::pair{"0", "11"}, std::pair{"1", "22"}}) {
    const std::string day = cities + "\\" + city + "\\Day0";
    ASSERT_TRUE(device.RegSet(day, "Code", "REG_SZ", code));
    ASSERT_TRUE(device.RegSet(day, "DayTime", "REG_SZ", "46373"));
  }
  PutFile("\\Icons\\HH_WEATHER_11.png", SolidBitmap(kOff));
  PutFile("\\IconsSmall\\HH_WEATHER_11small.png", SolidBitmap(kBlue));
  PutFile("\\IconsSmall\\HH_WEATHER_22small.png", SolidBitmap(kYellow));
  ASSERT_NO_FATAL_FAILURE(Start(ItemFile(12, Concat({Int32(0), Int32(0), Int32(0)})), kOff));

  // Visiting, small: the visiting city's current picture from the small set.
  ASSERT_NO_FATAL_FAILURE(Open("Weather Icon"));
  ASSERT_NO_FATAL_FAILURE(Pick(0, 1));
  ASSERT_NO_FATAL_FAILURE(Pick(2, 1));
  ASSERT_NO_FATAL_FAILURE(Stored(Concat({Int32(0), Int32(1), Int32(1)})));
  EXPECT_TRUE(device.ScreenShows([](const Image& shot) { return Near(shot.At(kInside), kYellow); }));

  // The script-controlled city (the first while no script chose one), still small.
  ASSERT_NO_FATAL_FAILURE(Open("Weather Icon"));
  ASSERT_NO_FATAL_FAILURE(Pick(0, 2));
  ASSERT_NO_FATAL_FAILURE(Stored(Concat({Int32(0), Int32(2), Int32(1)})));
  EXPECT_TRUE(device.ScreenShows([](const Image& shot) { return Near(shot.At(kInside), kBlue); }));

  // Cancel keeps what was stored.
  ASSERT_NO_FATAL_FAILURE(Open("Weather Icon"));
  ASSERT_NO_FATAL_FAILURE(Pick(0, 0));
  ASSERT_NO_FATAL_FAILURE(SoftKey(false));
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(0));
  EXPECT_TRUE(EndsIn(FileBytes(kPage + "0.item"), Concat({Int32(0), Int32(2), Int32(1)})));
  EXPECT_TRUE(device.ScreenShows([](const Image& shot) { return Near(shot.At(kInside), kBlue); }));

  // The last forecast day in the medium set.
  ASSERT_NO_FATAL_FAILURE(Open("Weather Icon"));
  ASSERT_NO_FATAL_FAILURE(Pick(1, 10));
  ASSERT_NO_FATAL_FAILURE(Pick(2, 2));
  ASSERT_NO_FATAL_FAILURE(Stored(Concat({Int32(10), Int32(2), Int32(2)})));
}

// A custom notifier over a picture, never hidden, watching a key that its file wrote with a
// backslash at its end. Rows: 1 the registry value, 3 the background.
constexpr int kCustomRow = 1;
constexpr int kImageRow = 3;
Bytes CustomNotifier() {
  return ItemFile(7, Concat({Int32(8), WireString("[Path]\\off.bmp"), FontBytes(10, 0xFFFFFF), Int32(0), Int32(0),
                             Int32(0), Int32(2), WireString("System\\State\\Phone\\"),
                             WireString("Missed Call Count")}));
}

TEST_F(ItemDialogsEndToEnd, NotifierDialogRefusesNoBackgroundAndAnAbbreviatedRoot) {
  ASSERT_NO_FATAL_FAILURE(Start(CustomNotifier(), kOff));

  // No background.
  ASSERT_NO_FATAL_FAILURE(Open("Notifier"));
  ASSERT_NO_FATAL_FAILURE(Edit(kImageRow, std::vector<std::string>(kTheme.size() + 8, "delete")));
  ASSERT_NO_FATAL_FAILURE(Refused("You must specify a background image"));
  ASSERT_NO_FATAL_FAILURE(SoftKey(false));
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(0));

  // HKEY_LOCAL_MACHINE cut down to HKLM.
  ASSERT_NO_FATAL_FAILURE(Open("Notifier"));
  std::vector<std::string> abbreviate{"right", "right", "delete", "delete", "delete", "right"};
  abbreviate.insert(abbreviate.end(), 5, "delete");
  abbreviate.push_back("right");
  abbreviate.insert(abbreviate.end(), 6, "delete");
  ASSERT_NO_FATAL_FAILURE(Edit(kCustomRow, abbreviate));
  ASSERT_NO_FATAL_FAILURE(Refused("You must specify a valid registry base key"));
}

TEST_F(ItemDialogsEndToEnd, NotifierDialogRefusesAValueWithoutKeyAndSplitsTheCustomValue) {
  ASSERT_NO_FATAL_FAILURE(Start(CustomNotifier(), kOff));

  // The key taken out: the root and the value name alone.
  ASSERT_NO_FATAL_FAILURE(Open("Notifier"));
  std::vector<std::string> keyOut(19, "right");
  keyOut.insert(keyOut.end(), std::string("System\\State\\Phone\\").size(), "delete");
  ASSERT_NO_FATAL_FAILURE(Edit(kCustomRow, keyOut));
  ASSERT_NO_FATAL_FAILURE(Refused("You must specify a value to watch"));
  ASSERT_NO_FATAL_FAILURE(SoftKey(false));
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(0));

  // Unchanged: the row's one text splits back into the root, the key (one backslash between it
  // and the value name) and the value name.
  ASSERT_NO_FATAL_FAILURE(Open("Notifier"));
  ASSERT_NO_FATAL_FAILURE(
      Stored(Concat({Int32(2), WireString("System\\State\\Phone"), WireString("Missed Call Count")})));
}

// A network status icon, on while the device is online; rows: 0 the type, 1 and 2 the off and
// on pictures, 3 and 4 the scripts, 5 the vibrate picture while the type is "System Volume".
Bytes NetworkStatus() {
  return ItemFile(11, Concat({Int32(0), WireString("[Path]\\off.bmp"), WireString("[Path]\\on.bmp"), WireString("")}));
}

TEST_F(ItemDialogsEndToEnd, StatusDialogLabelsItsRowsPerTypeAndKeepsTheVibrateRowsText) {
  const std::string off = kTheme + "off.bmp";
  const std::string on = kTheme + "on.bmp";
  ASSERT_NO_FATAL_FAILURE(Start(NetworkStatus(), kOn));
  ASSERT_NO_FATAL_FAILURE(Open("Status"));

  // The rows as the probe shows them with the type's labels, the vibrate row after the scripts.
  const auto rowsShow = [&](const std::string& offLabel, const std::string& onLabel, const std::string& offPath,
                            const std::string& onPath, const std::string* vibrate) {
    std::string rows = "Status|Status type to display||" + offLabel + "|" + offPath + "|" + onLabel + "|" + onPath +
                       "|Script (On Tap)||Script (On Hold)|";
    if (vibrate) rows += "|Volume on Vibrate:|" + *vibrate;
    const Capture expected = Reference("rows", rows);
    const auto band = [&](int row) { return Band{RowY(row) - 15 - expected.window.top, RowY(row) + 15 - expected.window.top}; };
    EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
      return SameBands(Grab(shot, Front()), expected, {band(1), band(2), band(5)});
    })) << offLabel << " " << onLabel;
  };

  struct Labels {
    const char* off;
    const char* on;
  };
  const Labels labels[] = {
      {"Disconnected:", "Connected:"},         {"No Unread:", "Unread:"},
      {"No Missed Calls:", "Missed Calls:"},   {"No Voice Mail:", "Voice Mail:"},
      {"No Unread:", "Unread:"},               {"No Unread:", "Unread:"},
      {"WiFi Off:", "WiFi On:"},               {"Bluetooth Off:", "Bluetooth On:"},
      {"No Notification:", "Pending Notification:"}, {"Volume Muted:", "Volume On:"},
      {"No Alarm:", "Pending Alarm:"},
  };
  constexpr int kVolume = 9;
  const std::string empty;
  ASSERT_NO_FATAL_FAILURE(rowsShow(labels[0].off, labels[0].on, off, on, nullptr));
  for (int type = 1; type < 11; ++type) {
    SCOPED_TRACE(type);
    ASSERT_NO_FATAL_FAILURE(Pick(0, type));
    ASSERT_NO_FATAL_FAILURE(rowsShow(labels[type].off, labels[type].on, off, on, type == kVolume ? &empty : nullptr));
    if (type == kVolume) {
      ASSERT_NO_FATAL_FAILURE(Edit(5, {"v", "i", "b"}));
    }
  }

  // The vibrate row went with the alarm type; back with the volume, it keeps what was typed.
  const std::string vib = "vib";
  ASSERT_NO_FATAL_FAILURE(Pick(0, kVolume));
  ASSERT_NO_FATAL_FAILURE(rowsShow(labels[kVolume].off, labels[kVolume].on, off, on, &vib));

}

TEST_F(ItemDialogsEndToEnd, StatusDialogComposesItsMessages) {
  ASSERT_NO_FATAL_FAILURE(Start(NetworkStatus(), kOn));
  ASSERT_NO_FATAL_FAILURE(Open("Status"));
  constexpr int kVolume = 9;

  // A missing off picture for the network, a missing on picture for WiFi, no vibrate picture.
  ASSERT_NO_FATAL_FAILURE(Edit(1, {"x"}));
  ASSERT_NO_FATAL_FAILURE(Refused("You must specify a \"disconnected\" image"));
  ASSERT_NO_FATAL_FAILURE(Edit(1, {"delete"}));
  ASSERT_NO_FATAL_FAILURE(Pick(0, 6));
  ASSERT_NO_FATAL_FAILURE(Edit(2, {"x"}));
  ASSERT_NO_FATAL_FAILURE(Refused("You must specify a \"wifi on\" image"));
  ASSERT_NO_FATAL_FAILURE(Edit(2, {"delete"}));
  ASSERT_NO_FATAL_FAILURE(Pick(0, kVolume));
  ASSERT_NO_FATAL_FAILURE(Refused("You must specify a vibrate image"));

  ASSERT_NO_FATAL_FAILURE(Edit(5, {"v", "i", "b"}));
  ASSERT_NO_FATAL_FAILURE(Stored(Concat({Int32(kVolume), WireString("[Path]\\off.bmp"), WireString("[Path]\\on.bmp"),
                                         WireString("vib")})));
}

}  // namespace
