// Processes on headless devices, as a person uses it: a page button of ZEPShell opens it, soft
// keys and their menu drive it, the message boxes are answered with keys; a stand-in program is
// ended, memory is reclaimed while a hung program sits on the device, and "--defrag" runs.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "own_theme.h"
#include "testing/e2e/headless_device.h"
#include "theme_files.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using Clock = std::chrono::steady_clock;
// How long a broadcast past a hung window may take on a busy machine: bounded, where a plain wait
// on that window would never end.
constexpr auto kHungProgramAllowance = std::chrono::seconds(30);

const std::string kProcesses = kProgramFolder + "Processes.exe";
const std::string kVictim = "\\Windows\\victim.exe";
const std::string kProbe = "\\Windows\\probe.exe";
// The stand-in holds more memory than any other program of the device: the list shows it first,
// where the selection starts.
const std::string kVictimMegabytes = "640";

int Lightness(COLORREF c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3; }

std::optional<WindowInfo> Find(HeadlessDevice& device, const std::string& class_name, const std::string& title = "") {
  for (const WindowInfo& window : device.WindowList())
    if (window.class_name == class_name && (title.empty() || window.title == title)) return window;
  return std::nullopt;
}

// The Processes dialog: titled "Processes", of the same process as the owner window.
std::optional<WindowInfo> Dialog(HeadlessDevice& device) {
  const auto owner = Find(device, "DesktopProcesses");
  if (!owner) return std::nullopt;
  for (const WindowInfo& window : device.WindowList())
    if (window.title == "Processes" && window.pid == owner->pid && window.hwnd != owner->hwnd && window.visible)
      return window;
  return std::nullopt;
}

int IndexOf(const std::vector<WindowInfo>& windows, DWORD hwnd) {
  for (std::size_t i = 0; i < windows.size(); ++i)
    if (windows[i].hwnd == hwnd) return static_cast<int>(i);
  return -1;
}

bool Lists(HeadlessDevice&, const std::string& program) {
  return Cectl({"ps"}).output.find(program) != std::string::npos;
}

// A program the test started, ended when the test ends however it ends.
class Started {
 public:
  Started(HeadlessDevice& device, CectlResult run, std::string window_class)
      : device_(device), run_(std::move(run)), class_(std::move(window_class)) {}
  ~Started() { device_.Close(run_, class_); }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

 private:
  HeadlessDevice& device_;
  CectlResult run_;
  std::string class_;
};

struct Screen {
  int width;
  int height;
  int dpi;
};

class ProcessesEndToEnd : public ::testing::TestWithParam<Screen> {
 protected:
  int Scale(int pixels) const { return (pixels * GetParam().dpi + 48) / 96; }

  std::optional<std::string> Hibernated(HeadlessDevice& device) {
    return device.RegGet("HKCU\\Software\\Morvix Tests", "Hibernated");
  }

  // Menu > the item `downs` rows down.
  static void Menu(HeadlessDevice& device, int downs) {
    ASSERT_TRUE(device.Key("softright"));
    for (int i = 0; i < downs; ++i) ASSERT_TRUE(device.Key("down"));
    ASSERT_TRUE(device.Key("enter"));
  }

  // The summary strip's face at the dialog's lower corners, left and right.
  static bool StripShows(const Image& shot, const RECT& dialog, COLORREF face) {
    return Near(shot.At(dialog.left + 2, dialog.bottom - 3), face) && Near(shot.At(dialog.right - 3, dialog.bottom - 3), face);
  }
};

TEST_P(ProcessesEndToEnd, PageScriptOpensTheListWhichEndsAStandInAndReclaimsMemory) {
  const Screen screen = GetParam();
  HeadlessDevice device({.width = screen.width, .height = screen.height, .dpi = screen.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  RemoveDefaultThemeFiles();
  PutFile(kTheme + "defaults.dat", DefaultsFile("Lobby"));
  PutFile(kTheme + "Page_Lobby\\page.dat", PageFile({}));
  PutFile(kTheme + "Page_Lobby\\0.item", ButtonFile(40, 100));
  PutScript(kTheme + "Page_Lobby\\0.script", "Processes\r\n");
  InstallFile(BuildFolder() / "processes_memory_hog", HostPath(kVictim));
  InstallFile(BuildFolder() / "processes_window_probe", HostPath(kProbe));

  Started shell(device, device.Run(kShell), "MorvixDesktopWindow");
  Started listener(device, device.Run(kProbe, {"listen"}), "HibernateProbe");
  Started victim(device, device.Run(kVictim, {kVictimMegabytes}), "");
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  ASSERT_TRUE(WaitFor([&] { return Find(device, "HibernateProbe").has_value(); }));
  ASSERT_TRUE(WaitFor([&] { return Lists(device, "victim.exe"); }));

  // The button runs "Processes": the dialog, topmost, over its owner window.
  const int buttonTop = Scale(26) + 100;
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return ShowsButtonAt(shot, 40, buttonTop); }));
  ASSERT_TRUE(device.Tap(40 + 16, buttonTop + 16));
  std::optional<WindowInfo> dialog;
  ASSERT_TRUE(WaitFor([&] { return (dialog = Dialog(device)).has_value(); }));
  {
    const auto windows = device.WindowList();
    const auto owner = Find(device, "DesktopProcesses");
    ASSERT_TRUE(owner.has_value());
    EXPECT_EQ(owner->title, "Processes");
    EXPECT_LT(IndexOf(windows, dialog->hwnd), IndexOf(windows, owner->hwnd));
    // Above the task bar: the dialog is in the topmost band.
    EXPECT_LT(IndexOf(windows, dialog->hwnd), IndexOf(windows, Find(device, "HHTaskbar")->hwnd));
    EXPECT_TRUE(WaitFor([&] { return device.ForegroundWindow() == dialog->hwnd; }));
  }

  // A second start brings the running one to the front and ends.
  const CectlResult second = device.Run(kProcesses, {}, true);
  EXPECT_EQ(second.code, 0) << second.output;
  std::size_t owners = 0;
  for (const WindowInfo& window : device.WindowList()) owners += window.class_name == "DesktopProcesses";
  EXPECT_EQ(owners, 1u);
  EXPECT_TRUE(WaitFor([&] { return device.ForegroundWindow() == dialog->hwnd; }));

  // End Task on the stand-in (the first row, selected): No keeps it, Yes ends it.
  ASSERT_TRUE(Lists(device, "victim.exe"));
  ASSERT_TRUE(device.Key("softleft"));
  ASSERT_TRUE(WaitFor([&] { return Find(device, "Dialog", "Confirm").has_value(); }));
  ASSERT_TRUE(device.Key("tab"));
  ASSERT_TRUE(device.Key("enter"));
  ASSERT_TRUE(WaitFor([&] { return !Find(device, "Dialog", "Confirm"); }));
  EXPECT_TRUE(Lists(device, "victim.exe"));
  ASSERT_TRUE(device.Key("softleft"));
  ASSERT_TRUE(WaitFor([&] { return Find(device, "Dialog", "Confirm").has_value(); }));
  ASSERT_TRUE(device.Key("enter"));
  EXPECT_TRUE(WaitFor([&] { return !Lists(device, "victim.exe"); }));
  EXPECT_TRUE(Dialog(device).has_value());

  // Defragment RAM, with a hung program on the device: done within its broadcast's bound (a
  // wait on the hung window would never end; the allowance is for a busy machine), and the
  // windows that answer heard WM_HIBERNATE.
  Started hung(device, device.Run(kProbe, {"hang"}), "HungProbe");
  ASSERT_TRUE(WaitFor([&] { return Find(device, "HungProbe").has_value(); }));
  const auto before = Hibernated(device);
  const auto start = Clock::now();
  Menu(device, 2);
  ASSERT_TRUE(WaitFor([&] { return Find(device, "Dialog", "Defrag Complete").has_value(); }, std::chrono::seconds(40)));
  EXPECT_LT(Clock::now() - start, kHungProgramAllowance);
  EXPECT_NE(Hibernated(device), before);
  EXPECT_TRUE(Find(device, "MorvixDesktopWindow").has_value());
  ASSERT_TRUE(device.Key("enter"));
  ASSERT_TRUE(WaitFor([&] { return !Find(device, "Dialog", "Defrag Complete"); }));

  // Exit ends the program.
  Menu(device, 3);
  EXPECT_TRUE(WaitFor([&] { return !Find(device, "DesktopProcesses") && !Lists(device, "Processes.exe"); }));

  // "--defrag" with the hung program still there: no window, done within a few seconds.
  const auto counted = Hibernated(device);
  const auto defrag_start = Clock::now();
  auto run = std::async(std::launch::async, [&] { return device.Run(kProcesses, {"--defrag"}, true); });
  bool window_shown = false;
  while (run.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
    for (const WindowInfo& window : device.WindowList())
      window_shown = window_shown || window.class_name == "DesktopProcesses" || window.title == "Processes";
  EXPECT_EQ(run.get().code, 0);
  EXPECT_LT(Clock::now() - defrag_start, kHungProgramAllowance);
  EXPECT_FALSE(window_shown);
  EXPECT_NE(Hibernated(device), counted);
}

// Turned, the dialog lays its list out again: the summary strip stays at the bottom, under the
// list, across the new width; the soft keys still reach the dialog, also after a question it
// asked was answered.
TEST_P(ProcessesEndToEnd, TurningTheScreenLaysTheListOutAgain) {
  const Screen screen = GetParam();
  HeadlessDevice device({.width = screen.width, .height = screen.height, .dpi = screen.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  RemoveDefaultThemeFiles();
  PutFile(kTheme + "defaults.dat", DefaultsFile("Lobby"));
  PutFile(kTheme + "Page_Lobby\\page.dat", PageFile({}));
  PutFile(kTheme + "Page_Lobby\\0.item", ButtonFile(40, 100));
  PutScript(kTheme + "Page_Lobby\\0.script", "Processes\r\n");
  // Opened from the desktop, which stays beneath and turns with the screen too.
  Started shell(device, device.Run(kShell), "MorvixDesktopWindow");
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  const int buttonTop = Scale(26) + 100;
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return ShowsButtonAt(shot, 40, buttonTop); }));
  ASSERT_TRUE(device.Tap(40 + 16, buttonTop + 16));
  std::optional<WindowInfo> dialog;
  ASSERT_TRUE(WaitFor([&] { return (dialog = Dialog(device)).has_value(); }));

  COLORREF face = CLR_INVALID;
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    face = shot.At(dialog->rect.left + 2, dialog->rect.bottom - 3);
    return StripShows(shot, dialog->rect, face) && Lightness(face) > 128;
  }));
  const std::pair<std::string, int> turns[] = {{"90", screen.height}, {"0", screen.width}};
  for (const auto& [angle, width] : turns) {
    SCOPED_TRACE("rotate " + angle);
    ASSERT_EQ(Cectl({"rotate", angle}).code, 0);
    ASSERT_TRUE(WaitFor([&] {
      dialog = Dialog(device);
      return dialog && dialog->rect.right - dialog->rect.left == width;
    }));
    EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return StripShows(shot, dialog->rect, face); }));
    // End Task asks; No keeps everything.
    ASSERT_TRUE(device.Key("softleft"));
    ASSERT_TRUE(WaitFor([&] { return Find(device, "Dialog", "Confirm").has_value(); }));
    ASSERT_TRUE(device.Key("tab"));
    ASSERT_TRUE(device.Key("enter"));
    ASSERT_TRUE(WaitFor([&] { return !Find(device, "Dialog", "Confirm"); }));
  }
  // Exit, through the soft key's menu, ends the program.
  Menu(device, 3);
  EXPECT_TRUE(WaitFor([&] { return !Find(device, "DesktopProcesses") && !Lists(device, "Processes.exe"); }));
}

INSTANTIATE_TEST_SUITE_P(Screens, ProcessesEndToEnd,
                         ::testing::Values(Screen{240, 320, 96}, Screen{480, 640, 192}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
