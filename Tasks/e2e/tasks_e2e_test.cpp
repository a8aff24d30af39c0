// Tasks on headless devices, as a person uses it: the default theme's Tasks tile opens the grid of
// the running programs over a darkened picture of the screen; taps, holds and keys choose, hide
// and move; Escape, "Exit", another program in front and a turned screen end it. Stand-ins and a
// probe program with an orange icon are the running programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "darkened.h"
#include "testing/e2e/headless_device.h"
#include "testing/e2e/probe_log.h"
#include "theme_files.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using tasks::kSelectionFill;
using tasks::testing::Darkened;

const std::string kTasks = kProgramFolder + "Tasks.exe";
const std::string kProbe = "\\Windows\\taskprobe.exe";
const std::string kOutlook = "\\Program Files\\Outlook Probe\\poutlook.exe";
const std::string kHiddenKey = "HKCU\\Software\\Murrelkin\\Task Manager";
// The probe as Acrobat Reader, which Tasks tells it lost activation (a send).
const std::string kReader = "\\Program Files\\Adobe\\AcroRd32.exe";
const ProbeLog kProbeLog("taskprobe");
// A hung program holds its thread a minute: Tasks must be done long before.
constexpr auto kQuickly = std::chrono::seconds(20);

constexpr COLORREF kTile = RGB(64, 120, 170);
constexpr COLORREF kProgramIcon = RGB(0x31, 0x4A, 0x7B);  // the shell's icon of a program without one
constexpr COLORREF kProbeIcon = RGB(230, 120, 20);

struct Screen {
  int width;
  int height;
  int dpi;
};

std::string Name(const ::testing::TestParamInfo<Screen>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// A program the test started, ended when the test ends: WM_CLOSE to its main window (a hwnd or a
// class), then the process when it lingers.
class Started {
 public:
  Started(HeadlessDevice& device, CectlResult run, std::string window = "NoSuchWindowClass")
      : device_(device), run_(std::move(run)), window_(std::move(window)) {}
  ~Started() { device_.Close(run_, window_); }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;
  DWORD pid() const { return static_cast<DWORD>(std::atoi(run_.output.c_str())); }
  void ClosesThrough(DWORD hwnd) { window_ = std::to_string(hwnd); }

 private:
  HeadlessDevice& device_;
  CectlResult run_;
  std::string window_;
};

// The tiles of the page shown: their centres left to right, in the first band of tile colour
// below the task bar.
std::vector<POINT> TileCentres(const Image& shot, int below, int tile) {
  std::vector<POINT> centres;
  for (int y = below; y < shot.height * 3 / 4 && centres.empty(); ++y) {
    for (int x = 0; x < shot.width;) {
      if (!Near(shot.At(x, y), kTile, 10) || !Near(shot.At(x, y + tile / 2), kTile, 10)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < shot.width && Near(shot.At(x, y), kTile, 10)) ++x;
      if (x - start >= tile / 2) centres.push_back(POINT{(start + x) / 2, y + tile / 2});
    }
  }
  return centres;
}

class TasksEndToEnd : public ::testing::TestWithParam<Screen> {
 protected:
  TasksEndToEnd() : device_({.width = GetParam().width, .height = GetParam().height, .dpi = GetParam().dpi}) {}

  void SetUp() override {
    ASSERT_TRUE(device_.started()) << device_.failure();
    Cectl({"reg", "del", kHiddenKey});
    InstallFile(BuildFolder() / "tasks_probe", HostPath(kProbe));
  }
  // Tasks is ended whatever the test left it doing.
  void TearDown() override {
    if (TasksRunning()) device_.Close(tasks_, "TaskList");
  }

  int Scale(int pixels) const { return (pixels * GetParam().dpi + 48) / 96; }
  int Width() const { return GetParam().width; }
  int Top() const { return Scale(26); }
  int GridHeight() const { return GetParam().height - Scale(52); }
  int Icon() const { return Scale(32); }

  // Entry `index`'s cell in screen coordinates: cells of 80 x 67 at 96 DPI, left to right.
  RECT Cell(int index) const {
    const int width = Scale(80);
    const int height = Scale(67);
    const int perRow = (Width() + width - 1) / width;
    const int left = index % perRow * width;
    const int top = Top() + index / perRow * height;
    return RECT{left, top, left + width, top + height};
  }
  RECT IconOf(int index) const {
    const RECT cell = Cell(index);
    const int left = cell.left + (cell.right - cell.left - Icon()) / 2;
    const int top = cell.top + (cell.bottom - cell.top - Icon()) / 2 - Scale(13);
    return RECT{left, top, left + Icon(), top + Icon()};
  }
  POINT CentreOf(int index) const { return Centre(Cell(index)); }

  // The band of the shell's program icon, or anywhere in the probe's orange one.
  bool ShowsProgramIcon(const Image& shot, int index) const {
    const RECT icon = IconOf(index);
    return Near(shot.At(icon.left + Icon() / 2, icon.top + 3 * (Icon() / 16)), kProgramIcon, 10);
  }
  bool ShowsProbeIcon(const Image& shot, int index) const {
    return Near(shot.At(Centre(IconOf(index))), kProbeIcon, 10);
  }
  bool Framed(const Image& shot, int index) const {
    const RECT icon = IconOf(index);
    return Near(shot.At(icon.left - 2, icon.top + Icon() / 2), kSelectionFill, 6);
  }
  // Exactly `count` cells show an icon: the ones after them show none.
  bool ShowsCells(const Image& shot, int count) const {
    for (int i = 0; i < count; ++i)
      if (!ShowsProgramIcon(shot, i) && !ShowsProbeIcon(shot, i)) return false;
    return !ShowsProgramIcon(shot, count) && !ShowsProbeIcon(shot, count);
  }
  bool FrameOnlyAt(const Image& shot, int selected, int count) const {
    for (int i = 0; i < count; ++i)
      if (Framed(shot, i) != (i == selected)) return false;
    return true;
  }

  std::optional<WindowInfo> Find(const std::string& windowClass) {
    for (const WindowInfo& window : device_.WindowList())
      if (window.class_name == windowClass && window.visible) return window;
    return std::nullopt;
  }
  std::optional<WindowInfo> FindOf(DWORD pid) {
    for (const WindowInfo& window : device_.WindowList())
      if (window.pid == pid && window.visible && !window.title.empty()) return window;
    return std::nullopt;
  }
  // The window lies above the main windows of every other of these programs in the window list
  // (their menu bars, untitled, stay in the topmost band).
  bool Above(DWORD hwnd, const std::vector<DWORD>& pids) {
    bool seen = false;
    for (const WindowInfo& window : device_.WindowList()) {
      const bool listed = std::find(pids.begin(), pids.end(), window.pid) != pids.end();
      if (window.hwnd == hwnd) {
        seen = true;
      } else if (!seen && listed && window.visible && !window.title.empty()) {
        return false;
      }
    }
    return seen;
  }
  static bool Runs(DWORD pid) {
    std::istringstream lines(Cectl({"ps"}).output);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind(std::to_string(pid) + "\t", 0) == 0) return true;
    return false;
  }
  // Its window gone and its process ended.
  bool Ended(const Started& program) {
    return WaitFor([&] { return !FindOf(program.pid()) && !Runs(program.pid()); });
  }
  // The soft-key menu's entry `index` chosen, as laid out without or with the task bar program.
  bool ChooseFromMenu(std::size_t index, bool bar = false) {
    if (!device_.Key("softright")) return false;
    const auto menu = OpenMenu();
    return menu && device_.Tap(MenuEntry(menu->rect, bar ? "rsrrsrrsr" : "rsrrsr", index));
  }
  bool ChooseFromHoldMenu(int cell, std::size_t index) {
    const POINT centre = CentreOf(cell);
    if (!device_.Hold(centre.x, centre.y)) return false;
    const auto menu = OpenMenu();
    return menu && device_.Tap(MenuEntry(menu->rect, "rrsr", index));
  }
  static std::chrono::steady_clock::duration Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::steady_clock::now() - start;
  }
  static bool TasksProcessRuns() { return Cectl({"ps"}).output.find("Tasks.exe") != std::string::npos; }
  bool TasksRunning() { return Find("TaskList").has_value() || TasksProcessRuns(); }

  // Opens Tasks with cectl and waits for its grid to show `cells` entries.
  std::optional<WindowInfo> OpenTasks(int cells) {
    tasks_ = device_.Run(kTasks);
    if (!device_.WaitWindow("TaskList")) return std::nullopt;
    if (!device_.ScreenShows([&](const Image& shot) { return ShowsCells(shot, cells); })) return std::nullopt;
    return Find("TaskList");
  }
  // Its window goes first, then the process.
  bool Ends() {
    return WaitFor([&] { return !Find("TaskList"); }) && WaitFor([] { return !TasksProcessRuns(); });
  }

  // ZEPShell on its default theme: a fresh device installs the default themes at its first start.
  std::unique_ptr<Started> StartShell() {
    std::error_code ignored;
    fs::remove_all(HostPath(kProgramFolder + "Themes"), ignored);
    auto shell = std::make_unique<Started>(device_, device_.Run(kShell), "MorvixDesktopWindow");
    EXPECT_TRUE(device_.WaitWindow("MorvixDesktopWindow", 60000));
    return shell;
  }
  // The centres of the shown page's tiles once there are `count`; fewer when they do not come.
  std::vector<POINT> Tiles(std::size_t count) {
    std::vector<POINT> tiles;
    device_.ScreenShows(
        [&](const Image& shot) { return (tiles = TileCentres(shot, Top(), Scale(40))).size() == count; });
    return tiles;
  }

  // Starts a program and waits for its window in front.
  std::unique_ptr<Started> Start(const std::string& program, const std::vector<std::string>& args = {}) {
    auto started = std::make_unique<Started>(device_, device_.Run(program, args));
    const DWORD pid = started->pid();
    EXPECT_TRUE(WaitFor([&] {
      const auto window = FindOf(pid);
      if (window) started->ClosesThrough(window->hwnd);
      return window && device_.ForegroundWindow() == window->hwnd;
    })) << program;
    return started;
  }

  // The popup menu that is open; its entries laid out as `layout` says, top to bottom: 'r' a row,
  // 's' a separator. Rows share the height left after the one-pixel border and the separators.
  std::optional<WindowInfo> OpenMenu() {
    std::optional<WindowInfo> menu;
    if (!WaitFor([&] { return (menu = Find("ce_MenuPopup")).has_value(); })) return std::nullopt;
    return menu;
  }
  int Separator() const { return Scale(7); }
  int MenuRowHeight(const RECT& menu, const std::string& layout) const {
    const int rows = static_cast<int>(std::count(layout.begin(), layout.end(), 'r'));
    return (menu.bottom - menu.top - 2 - Separator() * (static_cast<int>(layout.size()) - rows)) / rows;
  }
  POINT MenuEntry(const RECT& menu, const std::string& layout, std::size_t index) const {
    const int rowHeight = MenuRowHeight(menu, layout);
    int y = menu.top + 1;
    for (std::size_t i = 0; i < index; ++i) y += layout[i] == 'r' ? rowHeight : Separator();
    return POINT{(menu.left + menu.right) / 2, y + rowHeight / 2};
  }

  HeadlessDevice device_;
  CectlResult tasks_;
};

TEST_P(TasksEndToEnd, TasksTileShowsTheRunningProgramsOverTheDarkenedScreenAndSwitches) {
  // Started in this order, the programs lie from the bottom up as the cells run.
  std::vector<std::unique_ptr<Started>> programs;
  std::vector<DWORD> pids;
  // The device's Pocket Outlook programs hand their command line on to poutlook.exe, so the probe
  // stands for a program whose window is its own.
  for (const auto& [program, args] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"\\Windows\\fexplore.exe", {}}, {kProbe, {"ProbeOne", "One"}}, {"\\Windows\\zepstartup.exe", {}}}) {
    programs.push_back(Start(program, args));
    pids.push_back(programs.back()->pid());
  }
  const auto shell = StartShell();
  const std::vector<POINT> tiles = Tiles(5);
  ASSERT_EQ(tiles.size(), 5u) << "the Home page's five tiles";
  const Image before = device_.Screenshot();
  ASSERT_TRUE(device_.Tap(tiles[2]));

  ASSERT_TRUE(device_.WaitWindow("TaskList"));
  const auto grid = Find("TaskList");
  ASSERT_TRUE(grid.has_value());
  EXPECT_EQ(grid->title, "Tasks");
  EXPECT_EQ(grid->rect.left, 0);
  EXPECT_EQ(grid->rect.top, Top());
  EXPECT_EQ(grid->rect.right, Width());
  EXPECT_EQ(grid->rect.bottom, Top() + GridHeight());
  EXPECT_TRUE(WaitFor([&] { return device_.ForegroundWindow() == grid->hwnd; }));

  // The Today screen and the three stand-ins, each with its icon; below the cells the page shows
  // through the gradient.
  ASSERT_TRUE(device_.ScreenShows([&](const Image& shot) { return ShowsCells(shot, 4); }));
  const Image shown = device_.Screenshot();
  // The tab bar lies there, away from the tile the tap pressed.
  for (const int x : {2, Width() / 2, Width() - 3}) {
    for (const int row : {GridHeight() - 3, GridHeight() - Scale(20)}) {
      const COLORREF beneath = before.At(x, Top() + row);
      EXPECT_TRUE(Near(shown.At(x, Top() + row), Darkened(beneath, row, GridHeight()), 12))
          << "at " << x << "," << row << ": " << std::hex << shown.At(x, Top() + row) << " over " << beneath;
    }
  }
  // Nothing was in front but ZEPShell, which has no cell: the Today screen is selected.
  EXPECT_TRUE(FrameOnlyAt(shown, 0, 4));

  // A tap on a cell brings that program to the front and ends Tasks.
  ASSERT_TRUE(device_.Tap(CentreOf(2)));
  const auto chosen = FindOf(pids[1]);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_TRUE(WaitFor([&] { return device_.ForegroundWindow() == chosen->hwnd; }));
  EXPECT_TRUE(Above(chosen->hwnd, pids));
  EXPECT_TRUE(Ends());

  // Over that program, the Today screen's cell brings ZEPShell back to the front.
  ASSERT_TRUE(OpenTasks(4));
  ASSERT_TRUE(device_.Tap(CentreOf(0)));
  const auto desktop = Find("MorvixDesktopWindow");
  ASSERT_TRUE(desktop.has_value());
  EXPECT_TRUE(WaitFor([&] { return device_.ForegroundWindow() == desktop->hwnd; }));
  EXPECT_TRUE(Ends());
}

TEST_P(TasksEndToEnd, ToolsPageHasTheTasksTileToo) {
  const auto shell = StartShell();
  ASSERT_EQ(Tiles(5).size(), 5u) << "the Home page's five tiles";
  ASSERT_TRUE(device_.Key("softright"));
  const std::vector<POINT> tiles = Tiles(4);
  ASSERT_EQ(tiles.size(), 4u) << "the Tools page's four tiles";
  ASSERT_TRUE(device_.Tap(tiles[1]));
  ASSERT_TRUE(device_.WaitWindow("TaskList"));
  // No program runs but ZEPShell, which has no cell: the Today screen's alone.
  EXPECT_TRUE(device_.ScreenShows([&](const Image& shot) { return ShowsCells(shot, 1); }));
  ASSERT_TRUE(device_.Key("escape"));
  EXPECT_TRUE(Ends());
}

TEST_P(TasksEndToEnd, KeysMoveTheSelectionAndEnterActivates) {
  std::vector<std::unique_ptr<Started>> programs;
  std::vector<DWORD> pids;
  for (const auto& [program, args] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"\\Windows\\fexplore.exe", {}},
           {"\\Windows\\ctlpnl.exe", {}},
           {"\\Windows\\volume.exe", {}},
           {kProbe, {"ProbeOne", "One"}},
           {kProbe, {"ProbeTwo", "Two"}},
           {"\\Windows\\zepstartup.exe", {}}}) {
    programs.push_back(Start(program, args));
    pids.push_back(programs.back()->pid());
  }
  ASSERT_TRUE(OpenTasks(7));
  // The program in front when Tasks started is selected: the last one started, the last cell.
  // Seven cells in three columns:  0 1 2 / 3 4 5 / 6.
  const struct {
    const char* key;
    int selected;
  } moves[] = {{nullptr, 6}, {"right", 0}, {"left", 6}, {"down", 1}, {"up", 6},
               {"up", 3},    {"up", 0},    {"up", 5}};
  for (const auto& move : moves) {
    if (move.key) {
      ASSERT_TRUE(device_.Key(move.key));
    }
    EXPECT_TRUE(device_.ScreenShows([&](const Image& shot) { return FrameOnlyAt(shot, move.selected, 7); }))
        << (move.key ? move.key : "start") << " to " << move.selected;
  }
  // Enter activates the selection.
  ASSERT_TRUE(device_.Key("enter"));
  const auto chosen = FindOf(pids[4]);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_TRUE(WaitFor([&] { return device_.ForegroundWindow() == chosen->hwnd; }));
  EXPECT_TRUE(Above(chosen->hwnd, pids));
  EXPECT_TRUE(Ends());
}

TEST_P(TasksEndToEnd, HoldHidesAProgramFromTheNextListAndTheMenusKeepTasksOpen) {
  auto files = Start("\\Windows\\fexplore.exe");
  auto startup = Start("\\Windows\\zepstartup.exe");
  auto panel = Start("\\Windows\\ctlpnl.exe");
  const auto grid = OpenTasks(4);
  ASSERT_TRUE(grid.has_value());

  // A second start brings the open one to the front and ends.
  const CectlResult second = device_.Run(kTasks, {}, true);
  EXPECT_EQ(second.code, 0) << second.output;
  std::size_t grids = 0;
  for (const WindowInfo& window : device_.WindowList()) grids += window.class_name == "TaskList";
  EXPECT_EQ(grids, 1u);
  EXPECT_TRUE(WaitFor([&] { return device_.ForegroundWindow() == grid->hwnd; }));

  // The hold menu of the start-up helper's cell: "&Close", "Close All But &This", a separator and
  // "&Hide From This List". Hiding stores the program; Tasks stays, the cell too.
  const POINT cell = CentreOf(2);
  ASSERT_TRUE(device_.Hold(cell.x, cell.y));
  auto menu = OpenMenu();
  ASSERT_TRUE(menu.has_value());
  ASSERT_TRUE(device_.Tap(MenuEntry(menu->rect, "rrsr", 3)));
  EXPECT_TRUE(WaitFor([&] { return device_.RegGet(kHiddenKey, "0") == "REG_SZ \\windows\\zepstartup.exe"; }));
  EXPECT_TRUE(WaitFor([&] { return !Find("ce_MenuPopup"); }));
  EXPECT_TRUE(device_.ScreenShows([&](const Image& shot) { return ShowsCells(shot, 4); }));
  EXPECT_TRUE(Find("TaskList").has_value());

  // The Menu soft key opens the menu and closing it leaves Tasks open.
  ASSERT_TRUE(device_.Key("softright"));
  menu = OpenMenu();
  ASSERT_TRUE(menu.has_value());
  ASSERT_TRUE(device_.Key("escape"));
  EXPECT_TRUE(WaitFor([&] { return !Find("ce_MenuPopup"); }));
  EXPECT_TRUE(Find("TaskList").has_value());

  // Escape ends it; the next list leaves the hidden program out.
  ASSERT_TRUE(device_.Key("escape"));
  EXPECT_TRUE(Ends());
  ASSERT_TRUE(OpenTasks(3));

  // "Exit" from the Menu soft key's menu ends it.
  ASSERT_TRUE(device_.Key("softright"));
  menu = OpenMenu();
  ASSERT_TRUE(menu.has_value());
  ASSERT_TRUE(device_.Tap(MenuEntry(menu->rect, "rsrrsr", 5)));
  EXPECT_TRUE(Ends());
}

TEST_P(TasksEndToEnd, AnotherProgramInFrontOrATurnedScreenEndsIt) {
  auto files = Start("\\Windows\\fexplore.exe");
  ASSERT_TRUE(OpenTasks(2));
  auto panel = Start("\\Windows\\ctlpnl.exe");
  EXPECT_TRUE(Ends());

  ASSERT_TRUE(OpenTasks(3));
  ASSERT_EQ(Cectl({"rotate", "90"}).code, 0);
  EXPECT_TRUE(Ends());
  ASSERT_EQ(Cectl({"rotate", "0"}).code, 0);
}

TEST_P(TasksEndToEnd, PocketOutlooksCalendarShowsTheCalendarsIconAndHidesAsTheCalendar) {
  InstallFile(BuildFolder() / "tasks_probe", HostPath(kOutlook));
  auto calendar = Start(kOutlook, {"Calendar", "Calendar"});
  auto inbox = Start(kOutlook, {"Inbox", "Messages"});
  ASSERT_TRUE(OpenTasks(3));
  // The calendar window shows the calendar's shortcut's icon, the other one Pocket Outlook's own.
  const Image shot = device_.Screenshot();
  EXPECT_TRUE(ShowsProgramIcon(shot, 1));
  EXPECT_FALSE(ShowsProbeIcon(shot, 1));
  EXPECT_TRUE(ShowsProbeIcon(shot, 2));

  const POINT cell = CentreOf(1);
  ASSERT_TRUE(device_.Hold(cell.x, cell.y));
  const auto menu = OpenMenu();
  ASSERT_TRUE(menu.has_value());
  ASSERT_TRUE(device_.Tap(MenuEntry(menu->rect, "rrsr", 3)));
  EXPECT_TRUE(WaitFor([&] { return device_.RegGet(kHiddenKey, "0") == "REG_SZ \\windows\\calendar.exe"; }));
  ASSERT_TRUE(device_.Key("escape"));
  EXPECT_TRUE(Ends());
  // Hidden under the calendar's path, its window is left out; Pocket Outlook's other one is not.
  ASSERT_TRUE(OpenTasks(2));
  EXPECT_TRUE(ShowsProbeIcon(device_.Screenshot(), 1));
  ASSERT_TRUE(device_.Key("escape"));
  EXPECT_TRUE(Ends());
}

TEST_P(TasksEndToEnd, WithTheTaskBarProgramsMutexTheMenuIsTheBarsAndOnlyTheTodayScreenIsListed) {
  auto files = Start("\\Windows\\fexplore.exe");
  // Neither the phone nor a tool window has a cell.
  auto phone = Start("\\Windows\\cprog.exe");
  auto tool = Start(kProbe, {"ToolProbe", "Tool", "tool"});
  ASSERT_TRUE(OpenTasks(2));
  ASSERT_TRUE(device_.Key("softright"));
  auto menu = OpenMenu();
  ASSERT_TRUE(menu.has_value());
  const RECT plain = menu->rect;
  ASSERT_TRUE(device_.Key("escape"));
  ASSERT_TRUE(WaitFor([&] { return !Find("ce_MenuPopup"); }));
  ASSERT_TRUE(device_.Key("escape"));
  ASSERT_TRUE(Ends());

  // The bar program holds its mutex, but its window cannot be found: no records.
  auto bar = Start(kProbe, {"BarProbe", "Bar", "mutex"});
  ASSERT_TRUE(OpenTasks(1));
  ASSERT_TRUE(device_.Key("softright"));
  menu = OpenMenu();
  ASSERT_TRUE(menu.has_value());
  // Two more rows ("Morvix Settings", "Exit Morvix") and a separator than the plain menu.
  const int row = MenuRowHeight(plain, "rsrrsr");
  EXPECT_EQ(menu->rect.bottom - menu->rect.top, plain.bottom - plain.top + 2 * row + Separator());
  // Its last entry is still "Exit".
  ASSERT_TRUE(device_.Tap(MenuEntry(menu->rect, "rsrrsrrsr", 8)));
  EXPECT_TRUE(Ends());
}

TEST_P(TasksEndToEnd, CloseEndsTheSelectedProgramAndTasksStaysOpenEvenOverAHungReader) {
  InstallFile(BuildFolder() / "tasks_probe", HostPath(kReader));
  auto listener = Start(kProbe, {"ListenProbe", "Listener"});
  auto reader = Start(kReader, {"Afx:Reader", "Reader", "hang"});
  auto files = Start("\\Windows\\fexplore.exe");
  // The file explorer was in front: it is selected.
  ASSERT_TRUE(OpenTasks(4));
  ASSERT_TRUE(device_.ScreenShows([&](const Image& shot) { return FrameOnlyAt(shot, 3, 4); }));

  // "Close": the program ends, every window is told to hibernate; Tasks stays with the entry.
  std::size_t mark = device_.LogMark();
  ASSERT_TRUE(ChooseFromMenu(0));
  EXPECT_TRUE(Ended(*files));
  EXPECT_TRUE(kProbeLog.Logged(mark, "ListenProbe hibernate"));
  EXPECT_TRUE(Find("TaskList").has_value());
  EXPECT_TRUE(device_.ScreenShows([&](const Image& shot) { return ShowsCells(shot, 4); }));

  // The reader hangs on the command that closes its document; what Tasks sends it then gives up,
  // and it is closed as any other program. Tasks still answers at once.
  mark = device_.LogMark();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(ChooseFromHoldMenu(2, 0));
  EXPECT_TRUE(kProbeLog.Logged(mark, "Afx:Reader command 6020 0"));
  EXPECT_TRUE(Ends());
  EXPECT_LT(Since(start), kQuickly);
  EXPECT_TRUE(kProbeLog.Logged(mark, "ListenProbe hibernate"));
}

TEST_P(TasksEndToEnd, CloseAllEndsEveryProgramButTheTodayScreenAndTheDesktopAndThenTasks) {
  InstallFile(BuildFolder() / "tasks_probe", HostPath(kReader));
  auto files = Start("\\Windows\\fexplore.exe");
  auto probe = Start(kProbe, {"ProbeOne", "One"});
  auto reader = Start(kReader, {"Afx:Reader", "Reader", "hang"});
  const auto shell = StartShell();
  ASSERT_TRUE(OpenTasks(4));
  const std::size_t mark = device_.LogMark();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(ChooseFromMenu(2));
  EXPECT_TRUE(Ends());
  EXPECT_LT(Since(start), kQuickly) << "a hung program held Tasks up";
  EXPECT_TRUE(Ended(*files));
  EXPECT_TRUE(Ended(*probe));
  EXPECT_TRUE(kProbeLog.Logged(mark, "ProbeOne close"));
  EXPECT_TRUE(kProbeLog.Logged(mark, "Afx:Reader command 6020 0"));
  EXPECT_TRUE(Find("MorvixDesktopWindow").has_value());
  EXPECT_TRUE(Find("DesktopExplorerWindow").has_value());
}

TEST_P(TasksEndToEnd, CloseAllButBackgroundAndCloseAllButThisKeepTheirProgram) {
  auto probe = Start(kProbe, {"ProbeOne", "One"});
  auto files = Start("\\Windows\\fexplore.exe");
  // The file explorer was in front when Tasks started: it stays.
  ASSERT_TRUE(OpenTasks(3));
  ASSERT_TRUE(ChooseFromMenu(3));
  EXPECT_TRUE(Ends());
  EXPECT_TRUE(Ended(*probe));
  EXPECT_TRUE(FindOf(files->pid()).has_value());

  // The hold menu keeps the held entry's program.
  auto panel = Start("\\Windows\\ctlpnl.exe");
  ASSERT_TRUE(OpenTasks(3));
  ASSERT_TRUE(ChooseFromHoldMenu(1, 1));
  EXPECT_TRUE(Ends());
  EXPECT_TRUE(Ended(*panel));
  EXPECT_TRUE(FindOf(files->pid()).has_value());
}

TEST_P(TasksEndToEnd, CloseAllOnTheCommandLineShowsNothingAndLeavesTheHiddenProgram) {
  InstallFile(BuildFolder() / "tasks_probe", HostPath(kReader));
  ASSERT_TRUE(device_.RegSet(kHiddenKey, "0", "REG_SZ", "\\windows\\zepstartup.exe"));
  auto files = Start("\\Windows\\fexplore.exe");
  auto startup = Start("\\Windows\\zepstartup.exe");
  auto reader = Start(kReader, {"Afx:Reader", "Reader", "hang"});
  auto player = Start(kProbe, {"WMPProbe", "Player"});
  // The desktop comes to the front once its theme is in; the probe comes over it.
  const auto shell = StartShell();
  const auto desktop = Find("MorvixDesktopWindow");
  ASSERT_TRUE(desktop.has_value());
  ASSERT_TRUE(WaitFor([&] { return device_.ForegroundWindow() == desktop->hwnd; }, std::chrono::seconds(60)));
  auto front = Start(kProbe, {"FrontProbe", "Front"});

  // The media player is not in front: it is closed as any other program, and the keys that
  // would quit it never reach the probe in front.
  std::size_t mark = device_.LogMark();
  const auto start = std::chrono::steady_clock::now();
  const CectlResult run = device_.Run(kTasks, {"--CLOSEALL"}, true);
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_LT(Since(start), kQuickly) << "a hung program held Tasks up";
  EXPECT_TRUE(Ended(*files));
  EXPECT_TRUE(Ended(*player));
  EXPECT_TRUE(Ended(*front));
  EXPECT_TRUE(kProbeLog.Logged(mark, "WMPProbe close"));
  EXPECT_TRUE(kProbeLog.Logged(mark, "Afx:Reader command 6020 0"));
  for (const char* key : {"FrontProbe key 17", "FrontProbe key 81", "WMPProbe key 81"})
    EXPECT_TRUE(kProbeLog.NeverLogged(mark, key)) << key;
  EXPECT_TRUE(FindOf(startup->pid()).has_value());
  EXPECT_TRUE(Find("MorvixDesktopWindow").has_value());
  EXPECT_TRUE(Find("DesktopExplorerWindow").has_value());
  EXPECT_FALSE(Find("TaskList").has_value());

  // In front, the media player is quit by Ctrl+Q.
  auto inFront = Start(kProbe, {"WMPFront", "Player"});
  mark = device_.LogMark();
  const CectlResult again = device_.Run(kTasks, {"--closeAll"}, true);
  EXPECT_EQ(again.code, 0) << again.output;
  EXPECT_TRUE(kProbeLog.Logged(mark, "WMPFront key 17"));
  EXPECT_TRUE(kProbeLog.Logged(mark, "WMPFront key 81"));
  EXPECT_TRUE(kProbeLog.NeverLogged(mark, "WMPFront close"));
  EXPECT_TRUE(FindOf(startup->pid()).has_value());
}

TEST_P(TasksEndToEnd, WithTheTaskBarProgramsMutexButNoBarItsCommandsDoNothing) {
  auto bar = Start(kProbe, {"BarProbe", "Bar", "mutex"});
  ASSERT_TRUE(OpenTasks(1));
  // "Morvix Settings": nothing starts and Tasks stays.
  ASSERT_TRUE(ChooseFromMenu(5, true));
  EXPECT_TRUE(WaitFor([&] { return !Find("ce_MenuPopup"); }));
  EXPECT_TRUE(Find("TaskList").has_value());
  EXPECT_EQ(Cectl({"ps"}).output.find("mvxsettings"), std::string::npos);
  // "Exit Morvix": Tasks ends at once; the program holding the mutex is not told anything.
  const std::size_t mark = device_.LogMark();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(ChooseFromMenu(6, true));
  EXPECT_TRUE(Ends());
  EXPECT_LT(Since(start), kQuickly);
  EXPECT_TRUE(kProbeLog.NeverLogged(mark, "BarProbe close"));
  EXPECT_TRUE(FindOf(bar->pid()).has_value());
}

INSTANTIATE_TEST_SUITE_P(Screens, TasksEndToEnd, ::testing::Values(Screen{240, 320, 96}, Screen{480, 640, 192}), Name);

}  // namespace
