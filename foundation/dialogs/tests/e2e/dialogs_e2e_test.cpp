// The foundation's dialogs on a headless device, driven as a person drives them: taps on rows,
// soft keys and buttons, typed keys, a rotation. The probe program shows each dialog and logs what
// it returns and where the dialog's parts are; the tests check the log and the screen.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "testing/e2e/headless_device.h"
#include "testing/e2e/pixel_search.h"
#include "testing/e2e/probe_log.h"

namespace {

using namespace ce::testing::e2e;

constexpr char kProbe[] = "\\Program Files\\Murrelkin\\Morvix Desktop\\dlgprobe.exe";
const ProbeLog kLog("dlgprobe");
constexpr COLORREF kGrey = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

// The last complete report of the dialog in front: "control 1002", "row 3", "area client", ...
struct Report {
  std::map<std::string, RECT> rects;
  bool Has(const std::string& name) const { return rects.count(name) != 0; }
  RECT operator[](const std::string& name) const { return rects.at(name); }
};

std::optional<Report> LatestReport(std::size_t mark) {
  std::optional<Report> latest;
  Report building;
  for (const auto& line : kLog.Lines(mark)) {
    if (line.empty() || line[0] != 'r') continue;
    std::istringstream words(line);
    std::string sequence, kind, name;
    words >> sequence >> kind;
    if (kind == "end") {
      latest = building;
      building = {};
      continue;
    }
    if (kind == "front") continue;
    RECT r{};
    words >> name >> r.left >> r.top >> r.right >> r.bottom;
    if (words) building.rects[kind + " " + name] = r;
  }
  return latest;
}

// Waits for a report of the dialog in front that satisfies `ok`.
Report WaitReport(std::size_t mark, const std::function<bool(const Report&)>& ok) {
  Report found;
  WaitFor([&] {
    const auto latest = LatestReport(mark);
    if (!latest || !ok(*latest)) return false;
    found = *latest;
    return true;
  });
  return found;
}

int Height(const RECT& r) { return r.bottom - r.top; }

// The row pictures' mark colour: the check and the radio dot.
bool Marked(COLORREF c) { return Near(c, RGB(0x20, 0x40, 0x90), 12); }

class DialogsE2eTest : public ::testing::Test {
 protected:
  static void StartDevice(const DeviceOptions& options) {
    device_ = std::make_unique<HeadlessDevice>(options);
    ASSERT_TRUE(device_->started()) << device_->failure();
    InstallFile(BuildFolder() / "foundation_dialogs_probe", HostPath(kProbe));
  }
  static void SetUpTestSuite() { StartDevice({.width = 480, .height = 640, .dpi = 192}); }
  static void TearDownTestSuite() { device_.reset(); }

  HeadlessDevice& device() { return *device_; }
  std::size_t Start(const std::string& mode) {
    const std::size_t mark = device().LogMark();
    const CectlResult run = device().Run(kProbe, {mode});
    EXPECT_EQ(run.code, 0);
    probes_.push_back(std::atoi(run.output.c_str()));
    return mark;
  }
  // A probe whose test failed half-way may still show its dialog: end it, so that the next test
  // finds its own dialog in front.
  void TearDown() override {
    for (const int pid : probes_) {
      if (pid > 0 && ::kill(pid, 0) == 0) ::kill(pid, SIGTERM);
    }
  }
  void Tap(POINT at) { ASSERT_TRUE(device().Tap(at.x, at.y)); }
  // The soft keys are the two halves of the menu bar along the screen's bottom.
  void TapSoftKey(bool left, int width, int height, int bar) {
    Tap(POINT{left ? width / 4 : width * 3 / 4, height - bar / 2});
  }

  static std::unique_ptr<HeadlessDevice> device_;
  std::vector<int> probes_;
};

std::unique_ptr<HeadlessDevice> DialogsE2eTest::device_;

TEST_F(DialogsE2eTest, ListDialogRowsOfEveryKindAnswerTaps) {
  const std::size_t mark = Start("list");
  const Report list = WaitReport(mark, [](const Report& r) { return r.Has("row 9"); });
  ASSERT_TRUE(list.Has("row 9"));
  const int expected[] = {60, 60, 60, 60, 90, 90, 60, 60, 60, 60};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Height(list["row " + std::to_string(i)]), expected[i]) << i;

  const RECT listArea = list["control 1005"];
  const auto visible = [&](const RECT& row) { return row.bottom <= listArea.bottom; };
  EXPECT_TRUE(device().ScreenShows([&](const Image& shot) {
    for (int i = 0; i < 9; ++i) {
      const RECT row = list["row " + std::to_string(i)];
      if (!visible(row)) continue;
      const int x = row.left + 2;
      // Each row ends in a one-pixel grey rule; a row with a header starts with a grey band 30
      // pixels high.
      if (!Near(shot.At(x, row.bottom - 1), kGrey) || !Near(shot.At(x, row.bottom - 2), kWhite)) return false;
      const bool headed = expected[i] == 90;
      if (headed && (!Near(shot.At(x, row.top + 29), kGrey) || !Near(shot.At(x, row.top + 30), kWhite))) return false;
      if (!headed && !Near(shot.At(x, row.top + 1), kWhite)) return false;
    }
    return true;
  }));

  const auto picture = [&](int index) {
    const RECT row = list["row " + std::to_string(index)];
    return RECT{row.right - 40, row.top, row.right, row.bottom};
  };
  Tap(Centre(list["row 4"]));
  EXPECT_TRUE(kLog.Logged(mark, "list command 500 0"));
  Tap(Centre(list["row 5"]));
  EXPECT_TRUE(kLog.Logged(mark, "list command 600 0"));
  Tap(Centre(list["row 6"]));
  EXPECT_TRUE(kLog.Logged(mark, "list command 700 0"));
  Tap(Centre(list["row 0"]));
  EXPECT_TRUE(kLog.Logged(mark, "list command 100 0"));
  // With the selection moved off them: the box is checked, the second radio button took the dot.
  EXPECT_TRUE(device().ScreenShows([&](const Image& shot) {
    return AnyPixel(shot, picture(4), Marked) && !AnyPixel(shot, picture(5), Marked) &&
           AnyPixel(shot, picture(6), Marked);
  }));

  // The choice opens its option picker; a tap there picks and closes at once.
  std::size_t step = device().LogMark();
  Tap(Centre(list["row 1"]));
  const Report picker = WaitReport(step, [](const Report& r) { return r.Has("row 2") && !r.Has("row 3"); });
  ASSERT_TRUE(picker.Has("row 2"));
  Tap(Centre(picker["row 2"]));
  EXPECT_TRUE(kLog.Logged(mark, "list command 200 1"));

  // The text row opens the value editor: clear it, type, Done.
  step = device().LogMark();
  Tap(Centre(list["row 2"]));
  const Report editor = WaitReport(step, [](const Report& r) { return r.Has("control 1059"); });
  ASSERT_TRUE(editor.Has("control 1002"));
  Tap(Centre(editor["control 1002"]));
  for (const char* key : {"a", "b", "c"}) ASSERT_TRUE(device().Key(key));
  TapSoftKey(true, 480, 640, 52);
  EXPECT_TRUE(kLog.Logged(mark, "list command 300 768"));

  // The path row's editor offers Browse; Cancel leaves the row.
  step = device().LogMark();
  WaitReport(step, [](const Report& r) { return r.Has("row 9"); });
  step = device().LogMark();
  Tap(Centre(list["row 3"]));
  const Report pathEditor = WaitReport(step, [](const Report& r) { return r.Has("control 1059"); });
  EXPECT_TRUE(pathEditor.Has("control 1026"));
  TapSoftKey(false, 480, 640, 52);

  // The rows below are scrolled into view with the pen: the custom-drawn row shows what its dialog
  // drew, the custom action runs its dialog's edit, the note does nothing.
  step = device().LogMark();
  WaitReport(step, [](const Report& r) { return r.Has("row 9"); });
  step = device().LogMark();
  ASSERT_TRUE(device().Drag(240, listArea.bottom - 20, 240, listArea.top + 20, 400));
  const Report scrolled = WaitReport(step, [&](const Report& r) {
    return r.Has("row 9") && r["row 9"].bottom <= listArea.bottom && r["row 9"].top >= listArea.top;
  });
  ASSERT_TRUE(scrolled.Has("row 9"));
  EXPECT_TRUE(device().ScreenShows([&](const Image& shot) {
    return Near(shot.At(Centre(scrolled["row 9"]).x, Centre(scrolled["row 9"]).y), RGB(0x00, 0xA0, 0x00));
  }));
  Tap(Centre(scrolled["row 8"]));
  EXPECT_TRUE(kLog.Logged(mark, "list custom x!"));
  Tap(Centre(scrolled["row 7"]));

  TapSoftKey(true, 480, 640, 52);
  EXPECT_TRUE(kLog.Logged(mark, "list end 1 check=1 radio=700 choice=30 text=abc"));
  for (const char* never : {"list command 800 0", "list command 900 0", "list command 400 768"})
    EXPECT_TRUE(kLog.NeverLogged(mark, never)) << never;
}

TEST_F(DialogsE2eTest, ValueEditorShowsItsTitleBandAndTakesTypedText) {
  const std::size_t mark = Start("editor");
  const Report editor = WaitReport(mark, [](const Report& r) { return r.Has("control 1059"); });
  ASSERT_TRUE(editor.Has("area client"));
  EXPECT_FALSE(editor.Has("control 1026")) << "a text value has no browse button";
  const RECT client = editor["area client"];
  const RECT field = editor["control 1059"];
  EXPECT_TRUE(device().ScreenShows([&](const Image& shot) {
    // The band's upper gradient starts near 0xFEFBFE; its lower one ends near 0xC4BFC4.
    return Near(shot.At(client.left + 2, client.top + 1), RGB(0xFE, 0xFB, 0xFE), 12) &&
           Near(shot.At(client.left + 2, field.top - 1), RGB(0xC4, 0xBF, 0xC4), 12);
  }));
  Tap(Centre(editor["control 1002"]));
  for (const char* key : {"x", "y"}) ASSERT_TRUE(device().Key(key));
  TapSoftKey(true, 480, 640, 52);
  EXPECT_TRUE(kLog.Logged(mark, "editor end 1 text=xy"));
}

TEST_F(DialogsE2eTest, FontPickerKeepsShadowAndGlowApart) {
  const std::size_t mark = Start("font");
  const Report font = WaitReport(mark, [](const Report& r) { return r.Has("control 1039"); });
  ASSERT_TRUE(font.Has("control 1038"));
  Tap(Centre(font["control 1034"]));  // Bold
  Tap(Centre(font["control 1038"]));  // Shadow, which clears Glow
  TapSoftKey(true, 480, 640, 52);
  EXPECT_TRUE(kLog.Logged(mark, "font end 1 face=Tahoma size=9 style=17"));
}

TEST_F(DialogsE2eTest, ColourPickerPicksTheSpectrumsColour) {
  const std::size_t mark = Start("color");
  const Report color = WaitReport(mark, [](const Report& r) {
    return r.Has("area spectrum") && r["area spectrum"].right > r["area spectrum"].left;
  });
  ASSERT_TRUE(color.Has("area spectrum"));
  const RECT spectrum = color["area spectrum"];
  const POINT at{spectrum.left + (spectrum.right - spectrum.left) / 4,
                 spectrum.top + (spectrum.bottom - spectrum.top) / 3};
  COLORREF shown = CLR_INVALID;
  ASSERT_TRUE(device().ScreenShows([&](const Image& shot) {
    shown = shot.At(at.x, at.y);
    return !Near(shown, GetSysColor(COLOR_STATIC));  // the picture is there
  }));
  Tap(at);
  TapSoftKey(true, 480, 640, 52);
  std::string result;
  ASSERT_TRUE(WaitFor([&] {
    for (const auto& line : kLog.Lines(mark))
      if (line.rfind("color end 1 ", 0) == 0) result = line;
    return !result.empty();
  }));
  int r = 0, g = 0, b = 0;
  std::istringstream(result.substr(12)) >> r >> g >> b;
  EXPECT_TRUE(Near(RGB(r, g, b), shown)) << result;
  EXPECT_NE(RGB(r, g, b), RGB(1, 2, 3));
}

TEST_F(DialogsE2eTest, PopupMenuScrollsAndReturnsTheChosenId) {
  const std::size_t mark = Start("menu");
  const Report menu = WaitReport(mark, [](const Report& r) { return r.Has("area client"); });
  ASSERT_TRUE(menu.Has("area client"));
  const RECT client = menu["area client"];
  EXPECT_TRUE(device().ScreenShows([&](const Image& shot) {
    // The dark gradient behind white text, and the scroll bar right of the rows.
    const COLORREF top = shot.At(client.left + 4, client.top + 20);
    const COLORREF low = shot.At(client.left + 4, client.bottom - 20);
    return GetRValue(top) > GetRValue(low) && GetRValue(top) < 0x70 &&
           AnyPixel(shot, RECT{client.left + 80, client.top, client.left + 200, client.top + 90},
                    [](COLORREF c) { return Near(c, kWhite, 40); }) &&
           client.right < 480;
  }));
  const int bar = 480 - client.right;
  Tap(POINT{client.right + bar / 2, client.bottom - bar / 2});  // the arrow below: one row down
  Tap(POINT{client.left + 100, client.top + 45});               // the top row, now the second entry
  EXPECT_TRUE(kLog.Logged(mark, "menu end 2"));
}

TEST_F(DialogsE2eTest, EnterSkipsBeforeOkAndTheDoneSoftKeyCallsBoth) {
  std::size_t mark = Start("keys");
  WaitReport(mark, [](const Report& r) { return r.Has("control 1059"); });
  ASSERT_TRUE(device().Key("enter"));
  EXPECT_TRUE(kLog.Logged(mark, "keys end 1"));
  EXPECT_TRUE(kLog.Logged(mark, "keys OnOK"));
  EXPECT_TRUE(kLog.NeverLogged(mark, "keys BeforeOK"));

  mark = Start("keys");
  WaitReport(mark, [](const Report& r) { return r.Has("control 1059"); });
  TapSoftKey(true, 480, 640, 52);
  EXPECT_TRUE(kLog.Logged(mark, "keys end 1"));
  const auto lines = kLog.Lines(mark);
  const auto at = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
  EXPECT_LT(at("keys BeforeOK"), at("keys OnOK"));
  EXPECT_LT(at("keys OnOK"), static_cast<long>(lines.size()));
}

TEST_F(DialogsE2eTest, AnchoredControlsStayGluedOnRotation) {
  const std::size_t mark = Start("keys");
  const Report before = WaitReport(mark, [](const Report& r) { return r.Has("control 1002"); });
  ASSERT_TRUE(before.Has("control 1002"));
  const auto gap = [](const Report& r, const char* control) { return r["area client"].right - r[control].right; };
  const auto width = [](const Report& r, const char* control) { return r[control].right - r[control].left; };
  ASSERT_EQ(Cectl({"rotate", "90"}).code, 0);
  // The probe may report the new client area before the anchors have moved the controls: wait for
  // the report in which the rotated dialog has settled (on a fault the wait ends without it).
  const Report after = WaitReport(mark, [&](const Report& r) {
    return r.Has("control 1002") &&
           r["area client"].right - r["area client"].left != before["area client"].right - before["area client"].left &&
           gap(r, "control 1002") == gap(before, "control 1002") && gap(r, "control 1026") == gap(before, "control 1026");
  });
  ASSERT_EQ(Cectl({"rotate", "0"}).code, 0);
  ASSERT_TRUE(after.Has("control 1002"));
  EXPECT_GT(after["area client"].right, before["area client"].right);
  // The clear button moves with the right edge; the field and the button below stretch.
  EXPECT_EQ(gap(after, "control 1002"), gap(before, "control 1002"));
  EXPECT_EQ(width(after, "control 1002"), width(before, "control 1002"));
  EXPECT_EQ(gap(after, "control 1059"), gap(before, "control 1059"));
  EXPECT_EQ(after["control 1059"].left, before["control 1059"].left);
  EXPECT_EQ(gap(after, "control 1026"), gap(before, "control 1026"));
  WaitReport(mark, [&](const Report& r) {
    return r.Has("control 1002") && r["area client"].right == before["area client"].right;
  });
  ASSERT_TRUE(device().Key("escape"));
  EXPECT_TRUE(kLog.Logged(mark, "keys end 0"));
}

// On an ordinary screen the rows are half as high.
class SmallScreenE2eTest : public DialogsE2eTest {
 protected:
  static void SetUpTestSuite() { StartDevice({.width = 240, .height = 320, .dpi = 96}); }
};

TEST_F(SmallScreenE2eTest, ListRowsAreThirtyAndFortyFivePixels) {
  const std::size_t mark = Start("list");
  const Report list = WaitReport(mark, [](const Report& r) { return r.Has("row 9"); });
  ASSERT_TRUE(list.Has("row 9"));
  const int expected[] = {30, 30, 30, 30, 45, 45, 30, 30};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Height(list["row " + std::to_string(i)]), expected[i]) << i;
  const RECT headed = list["row 4"];
  EXPECT_TRUE(device().ScreenShows([&](const Image& shot) {
    const int x = headed.left + 2;
    return Near(shot.At(x, headed.top + 14), kGrey) && Near(shot.At(x, headed.top + 15), kWhite) &&
           Near(shot.At(x, headed.bottom - 1), kGrey) && Near(shot.At(x, headed.bottom - 2), kWhite);
  }));
  ASSERT_TRUE(device().Key("escape"));
  EXPECT_TRUE(kLog.Logged(mark, "list end 0 check=0 radio=0 choice=10 text=hello"));
}

}  // namespace
