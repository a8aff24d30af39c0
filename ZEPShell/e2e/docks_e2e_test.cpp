#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "author_ui.h"
#include "dock_theme.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace dock_theme;

const std::string kHome = kTheme + "Page_Home\\";
const std::string kDone = "play " + kTheme + "done.wav";

std::string Decimal(int value) { return std::to_string(value); }

// Home has a black wallpaper, the dock "Bar" at its top holding one button, and soft keys whose
// scripts hide the dock and toggle it sliding up. Each script plays a sound once it has run.
void PutTheme(int dockHeight) {
  EmptyTheme();
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home"));
  PutFile(kHome + "page.dat", PageFile({.softKeys = true}));
  PutFile(kHome + "0.item", DockFile({.height = dockHeight}));
  PutScript(kHome + "0.script", "PlaySound:[Path2]\\dock.wav\r\n");
  PutFile(kHome + "Dock_Bar\\0.item", ButtonFile(4, 4));
  PutScript(kHome + "Dock_Bar\\0.script", "PlaySound:[Path2]\\child.wav\r\n");
  PutScript(kHome + "left.script", "HideDock:Bar,0,0\r\nPlaySound:[Path2]\\done.wav\r\n");
  PutScript(kHome + "right.script", "ToggleDock:Bar,4,5\r\nPlaySound:[Path2]\\done.wav\r\n");
  for (const char* sound : {"dock.wav", "child.wav", "done.wav"}) PutFile(kTheme + sound, SilentWave());
}

// The red dock across the top under the task bar, with its button's grey at the left.
struct TopDock {
  const Screen& s;
  int height;
  bool withChild = true;
  int BandY() const { return s.TaskBar() + height - 3; }
  bool Shown(const Image& shot) const {
    const COLORREF child = shot.At(8, s.TaskBar() + 8);
    const bool childShown = !IsRed(child) && !Near(child, RGB(0, 0, 0));
    return IsRed(shot.At(s.width - 3, BandY())) && IsRed(shot.At(s.width / 2, BandY())) && childShown == withChild;
  }
  bool Hidden(const Image& shot) const {
    return Near(shot.At(s.width - 3, BandY()), RGB(0, 0, 0)) && Near(shot.At(s.width / 2, BandY()), RGB(0, 0, 0));
  }
};

class DocksEndToEnd : public ::testing::TestWithParam<Screen> {};

TEST_P(DocksEndToEnd, ScriptsAndTheCommandLineShowAndHideADockWhoseChildAndBackgroundTakeTaps) {
  const Screen& s = GetParam();
  HeadlessDevice device({.width = s.width, .height = s.height, .dpi = s.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  const int taskBar = s.TaskBar();
  const TopDock dock{s, s.Scaled(40)};
  PutTheme(dock.height);
  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  ASSERT_TRUE(device.WaitWindow("menu_worker"));

  // The dock spans the screen under the task bar; the button's grey lies on it.
  const auto dockShown = [&](const Image& shot) { return dock.Shown(shot); };
  const auto dockHidden = [&](const Image& shot) { return dock.Hidden(shot); };
  ASSERT_TRUE(device.ScreenShows(dockShown));

  // A tap on the child runs the child's script; a tap on the background the dock's own.
  std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(10, taskBar + 10));
  EXPECT_TRUE(device.LogHasAfter("play " + kTheme + "child.wav", mark));
  mark = device.LogMark();
  ASSERT_TRUE(device.Tap(s.width - 10, dock.BandY()));
  EXPECT_TRUE(device.LogHasAfter("play " + kTheme + "dock.wav", mark));

  // Hidden by script without animation: the frames are the repaint alone.
  mark = device.LogMark();
  std::uint64_t before = device.Frames();
  ASSERT_TRUE(device.Key("f1"));
  ASSERT_TRUE(device.LogHasAfter(kDone, mark));
  ASSERT_TRUE(device.ScreenShows(dockHidden));
  EXPECT_LE(device.Frames() - before, 3u);

  // Toggled by script, sliding up: several frames, and the dock is back.
  mark = device.LogMark();
  before = device.Frames();
  ASSERT_TRUE(device.Key("f2"));
  ASSERT_TRUE(device.LogHasAfter(kDone, mark));
  ASSERT_TRUE(device.ScreenShows(dockShown));
  EXPECT_GE(device.Frames() - before, 4u);

  // Hidden from the command line, fading: the running desktop takes the request.
  before = device.Frames();
  device.Run(kShell, {"--hide-dock=Bar:fast:fade"});
  ASSERT_TRUE(device.ScreenShows(dockHidden));
  EXPECT_GE(device.Frames() - before, 4u);
  // A tap where the hidden dock was reaches no script of it.
  mark = device.LogMark();
  ASSERT_TRUE(device.Tap(10, taskBar + 10));
  ASSERT_TRUE(device.Tap(s.width - 10, dock.BandY()));
  ASSERT_TRUE(device.Key("f1"));
  ASSERT_TRUE(device.LogHasAfter(kDone, mark));
  // The soft key's script ran after the taps were handled: what they ran is in the log by now.
  const std::string log = DeviceLog().substr(mark);
  EXPECT_EQ(log.find("play " + kTheme + "child.wav"), std::string::npos);
  EXPECT_EQ(log.find("play " + kTheme + "dock.wav"), std::string::npos);

  device.Run(kShell, {"--show-dock=Bar"});
  ASSERT_TRUE(device.ScreenShows(dockShown));
  device.Close(shell, "MorvixDesktopWindow");
}

// Every slide by script and by the command line: the dock leaves and comes back whole (its child
// drawn on it), each time over several frames.
TEST_P(DocksEndToEnd, EachSlideHidesAndShowsTheDockOverSeveralFramesByScriptAndCommandLine) {
  const Screen& s = GetParam();
  HeadlessDevice device({.width = s.width, .height = s.height, .dpi = s.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  const TopDock dock{s, s.Scaled(40)};
  PutTheme(dock.height);
  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  ASSERT_TRUE(device.WaitWindow("menu_worker"));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return dock.Shown(shot); }));

  struct Effect {
    int id;
    const char* word;
  };
  for (const Effect effect : {Effect{1, "edge"}, Effect{2, "left"}, Effect{3, "right"}, Effect{5, "down"}}) {
    SCOPED_TRACE(effect.word);
    for (const char* command : {"HideDock", "ShowDock"}) {
      SCOPED_TRACE(command);
      PutScript(kHome + "left.script",
                std::string(command) + ":Bar," + Decimal(effect.id) + ",5\r\nPlaySound:[Path2]\\done.wav\r\n");
      const std::size_t mark = device.LogMark();
      const std::uint64_t before = device.Frames();
      ASSERT_TRUE(device.Key("f1"));
      ASSERT_TRUE(device.LogHasAfter(kDone, mark));
      const bool hide = std::string(command) == "HideDock";
      ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return hide ? dock.Hidden(shot) : dock.Shown(shot); }));
      EXPECT_GE(device.Frames() - before, 4u);
    }
    for (const char* option : {"--hide-dock=", "--show-dock="}) {
      SCOPED_TRACE(option);
      const std::uint64_t before = device.Frames();
      device.Run(kShell, {option + std::string("Bar:fast:") + effect.word}, true);
      const bool hide = std::string(option) == "--hide-dock=";
      ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return hide ? dock.Hidden(shot) : dock.Shown(shot); }));
      EXPECT_GE(device.Frames() - before, 4u);
    }
  }
  device.Close(shell, "MorvixDesktopWindow");
}

// The main window's client area on the screen: the window has no frame.
RECT MainWindow(HeadlessDevice& device) {
  for (const WindowInfo& w : device.WindowList())
    if (w.visible && w.class_name == "MorvixDesktopWindow") return w.rect;
  return RECT{};
}

// Four docks, one against each edge, each of its own colour and size; the top one is hidden from
// the command line. Turned, the screen reloads the same theme: the docks sit against the new
// edges, the top one still hidden.
TEST_P(DocksEndToEnd, DockedEdgesHoldWhenTheScreenTurnsAndTheHiddenDockStaysHidden) {
  const Screen& s = GetParam();
  HeadlessDevice device({.width = s.width, .height = s.height, .dpi = s.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  EmptyTheme();
  const int thin = s.Scaled(30);
  const int wide = s.Scaled(60);
  const int along = s.Scaled(90);
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home"));
  PutFile(kHome + "page.dat", PageFile({}));
  // Stored places that the edges override.
  PutFile(kHome + "0.item", DockFile({.left = 50, .top = along, .name = "West", .edge = kLeft, .width = thin,
                                      .height = wide, .colour = kDockRed}));
  PutFile(kHome + "1.item", DockFile({.left = 0, .top = along, .name = "East", .edge = kRight, .width = thin,
                                      .height = wide, .colour = kDockBlue}));
  PutFile(kHome + "2.item", DockFile({.left = along, .top = 70, .name = "North", .edge = kTop, .width = wide,
                                      .height = thin, .colour = kDockGreen}));
  PutFile(kHome + "3.item", DockFile({.left = along, .top = 0, .name = "South", .edge = kBottom, .width = wide,
                                      .height = thin, .colour = kDockYellow}));
  // The landscape theme is this same folder.
  std::string folder = kTheme;
  folder.pop_back();
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Landscape Theme", "REG_SZ", folder));
  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  struct Placed {
    RECT rect;
    COLORREF colour;
  };
  const auto places = [&](const RECT& w) {
    return std::vector<Placed>{
        {RECT{w.left, w.top + along, w.left + thin, w.top + along + wide}, kDockRed},
        {RECT{w.right - thin, w.top + along, w.right, w.top + along + wide}, kDockBlue},
        {RECT{w.left + along, w.top, w.left + along + wide, w.top + thin}, kDockGreen},
        {RECT{w.left + along, w.bottom - thin, w.left + along + wide, w.bottom}, kDockYellow},
    };
  };
  const auto allPlaced = [&](const Image& shot, const RECT& w, bool northShown) {
    for (const Placed& p : places(w)) {
      if (p.colour == kDockGreen && !northShown) {
        if (!Free(shot, p.rect, kDockGreen)) return false;
      } else if (!Filled(shot, p.rect, p.colour)) {
        return false;
      }
    }
    return true;
  };
  // The window is placed under the task bar a moment after it appears.
  RECT window{};
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return allPlaced(shot, window = MainWindow(device), true); }))
      << "portrait, window " << window.left << "," << window.top << "," << window.right << "," << window.bottom;

  device.Run(kShell, {"--hide-dock=North"}, true);
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return allPlaced(shot, window, false); }));

  ASSERT_EQ(Cectl({"rotate", "90"}).code, 0);
  ASSERT_TRUE(WaitFor([&] {
    window = MainWindow(device);
    return window.right - window.left > window.bottom - window.top;
  }));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    window = MainWindow(device);
    return shot.width > shot.height && allPlaced(shot, window, false);
  })) << "landscape, window " << window.left << "," << window.top << "," << window.right << "," << window.bottom;

  // Shown again in landscape it is against the top edge there.
  device.Run(kShell, {"--show-dock=North"}, true);
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return allPlaced(shot, MainWindow(device), true); }));
  ASSERT_EQ(Cectl({"rotate", "0"}).code, 0);
  ASSERT_TRUE(WaitFor([&] {
    window = MainWindow(device);
    return window.right - window.left < window.bottom - window.top;
  }));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return allPlaced(shot, MainWindow(device), true); }));
  device.Close(shell, "MorvixDesktopWindow");
}

// An unread-mail notifier with nothing unread, in a dock: a 16-pixel blue badge.
Bytes HiddenNotifierFile(int left, int top) {
  const Bytes payload = Concat({Int32(left), Int32(top), Int32(left), Int32(top), Int32(1), Int32(0),
                                WireString("[Path]\\badge.bmp"), FontBytes(10, 0xFFFFFF), Int32(1), Int32(0), Int32(0),
                                Int32(0), WireString(""), WireString("")});
  return Concat({Int32(7), Framed(payload)});
}

// A dock that hides after a child ran holds a button whose hold script plays a sound, and a
// hidden notifier: the hold runs the button's hold section and hides the dock at once; the hidden
// notifier is neither drawn nor hit until the page shows its notifiers.
TEST_P(DocksEndToEnd, AChildsHoldRunsItsHoldScriptAndHidesTheDockAndAHiddenNotifierStaysOutOfTheWay) {
  const Screen& s = GetParam();
  HeadlessDevice device({.width = s.width, .height = s.height, .dpi = s.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  ASSERT_TRUE(device.RegSet("HKLM\\System\\State\\Messages\\TotalEmail\\Unread", "Count", "REG_DWORD", "0"));
  const TopDock dock{s, s.Scaled(40)};
  PutTheme(dock.height);
  PutFile(kHome + "0.item", DockFile({.hideAfterExecuting = true, .height = dock.height}));
  PutScript(kHome + "Dock_Bar\\0.script",
            "PlaySound:[Path2]\\child.wav\r\nEvent:OnHold\r\nPlaySound:[Path2]\\hold.wav\r\n");
  const POINT badge{s.Scaled(100), s.Scaled(8)};
  PutFile(kHome + "Dock_Bar\\1.item", HiddenNotifierFile(badge.x, badge.y));
  PutScript(kHome + "Dock_Bar\\1.script", "PlaySound:[Path2]\\notifier.wav\r\n");
  PutFile(kTheme + "badge.bmp", SolidBitmap(kDockBlue, 16, 16));
  PutScript(kHome + "right.script", "AuthorOn\r\nPlaySound:[Path2]\\done.wav\r\n");
  for (const char* sound : {"hold.wav", "notifier.wav"}) PutFile(kTheme + sound, SilentWave());
  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  ASSERT_TRUE(device.WaitWindow("menu_worker"));
  const RECT badgeOnScreen{badge.x, s.TaskBar() + badge.y, badge.x + 16, s.TaskBar() + badge.y + 16};
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return dock.Shown(shot) && Filled(shot, badgeOnScreen, kDockRed); }));

  // The tap where the hidden notifier lies reaches the dock's background.
  std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(Centre(badgeOnScreen)));
  ASSERT_TRUE(device.LogHasAfter("play " + kTheme + "dock.wav", mark));
  EXPECT_EQ(DeviceLog().substr(mark).find("notifier.wav"), std::string::npos);
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return dock.Shown(shot); }));

  // The hold on the button runs its hold section, not its tap, and the dock goes without a slide.
  mark = device.LogMark();
  std::uint64_t before = device.Frames();
  ASSERT_TRUE(device.Hold(10, s.TaskBar() + 10));
  ASSERT_TRUE(device.LogHasAfter("play " + kTheme + "hold.wav", mark));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return dock.Hidden(shot); }));
  EXPECT_EQ(DeviceLog().substr(mark).find("child.wav"), std::string::npos);
  EXPECT_LE(device.Frames() - before, 3u);

  // In author mode with "Show Notifiers" on, the badge is drawn on the dock.
  device.Run(kShell, {"--show-dock=Bar"}, true);
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return dock.Shown(shot); }));
  mark = device.LogMark();
  ASSERT_TRUE(device.Key("f2"));
  ASSERT_TRUE(device.LogHasAfter(kDone, mark));
  const POINT empty{s.width / 2, s.height / 2};
  ASSERT_NO_FATAL_FAILURE(author_ui::ChoosePath(device, empty, {{author_ui::kAuthorMenu, 2}, {"rsrrrrsr", 5}}, s.dpi));
  // (Its edge may carry author mode's marks.)
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return IsColour(shot.At(Centre(badgeOnScreen)), kDockBlue); }));
  device.Close(shell, "MorvixDesktopWindow");
}

INSTANTIATE_TEST_SUITE_P(Screens, DocksEndToEnd, ::testing::Values(Screen{240, 320, 96}, Screen{480, 640, 192}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::to_string(info.param.dpi) + "dpi"; });

// Two pages with a dock "Bar" each, and on Home a floating "Tip" hidden by default. Each page
// keeps its own Bar's state across page changes and a reload of the theme; Tip, shown once, is not
// hidden again by a later reading.
TEST(DockVisibilityEndToEnd, EachPageRemembersItsDocksAcrossPageChangesAndReloads) {
  const Screen s{240, 320, 96};
  HeadlessDevice device({.width = s.width, .height = s.height, .dpi = s.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  const TopDock bar{s, 40, false};
  EmptyTheme();
  const std::string two = kTheme + "Page_Two\\";
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home"));
  PutFile(kHome + "page.dat", PageFile({.softKeys = true}));
  PutFile(kHome + "0.item", DockFile({.height = 40}));
  const DockRecord tip{.left = 20, .top = 100, .name = "Tip", .edge = kFloating, .hideByDefault = true, .width = 60,
                       .colour = kDockGreen};
  PutFile(kHome + "1.item", DockFile(tip));
  PutScript(kHome + "left.script", "HideDock:Bar,0,0\r\nPlaySound:[Path2]\\done.wav\r\n");
  PutScript(kHome + "right.script", "Page:Two,0\r\n");
  PutFile(two + "page.dat", PageFile({.softKeys = true}));
  PutFile(two + "0.item", DockFile({.height = 40, .colour = kDockBlue}));
  PutScript(two + "right.script", "Page:Home,0\r\n");
  PutFile(kTheme + "done.wav", SilentWave());
  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  ASSERT_TRUE(device.WaitWindow("menu_worker"));
  const RECT tipOnScreen{20, s.TaskBar() + 100, 80, s.TaskBar() + 140};
  const RECT barOnScreen{0, s.TaskBar(), s.width, s.TaskBar() + 40};
  const auto home = [&](bool barShown, COLORREF tipColour) {
    return device.ScreenShows([&](const Image& shot) {
      const bool tipRight = tipColour == CLR_INVALID ? Free(shot, tipOnScreen, kDockGreen) : Filled(shot, tipOnScreen, tipColour);
      return (barShown ? bar.Shown(shot) : bar.Hidden(shot)) && tipRight;
    });
  };
  const auto onPage = [&](const std::string& name) {
    return WaitFor([&] { return LastPage(device) == "REG_SZ " + name; });
  };
  ASSERT_TRUE(home(true, CLR_INVALID));

  std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Key("f1"));
  ASSERT_TRUE(device.LogHasAfter(kDone, mark));
  device.Run(kShell, {"--show-dock=Tip"}, true);
  ASSERT_TRUE(home(false, kDockGreen));

  // Two's Bar is another dock: shown.
  ASSERT_TRUE(device.Key("f2"));
  ASSERT_TRUE(onPage("Two"));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return Filled(shot, barOnScreen, kDockBlue); }));
  ASSERT_TRUE(device.Key("f2"));
  ASSERT_TRUE(onPage("Home"));
  EXPECT_TRUE(home(false, kDockGreen));

  // Reloaded (Tip's colour changed on disk shows it was read again): Bar stays hidden, Tip shown.
  DockRecord yellowTip = tip;
  yellowTip.colour = kDockYellow;
  PutFile(kHome + "1.item", DockFile(yellowTip));
  mark = device.LogMark();
  ASSERT_EQ(Cectl({"post", "MorvixDesktopWindow", "ZEP_ReloadConfig"}).code, 0);
  ASSERT_TRUE(device.LogHasAfter("Reloading the theme", mark));
  EXPECT_TRUE(home(false, kDockYellow));
  ASSERT_TRUE(device.Key("f2"));
  ASSERT_TRUE(onPage("Two"));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return Filled(shot, barOnScreen, kDockBlue); }));
  device.Close(shell, "MorvixDesktopWindow");
}

}  // namespace
