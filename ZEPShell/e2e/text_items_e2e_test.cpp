// The text widgets on a headless device: the custom text made in author mode as a person makes it
// (the properties, the text editor with its painted heading and the variable picker, then the
// ".item" file and the page's pixels), and the registry text and the task count following the
// registry and Pocket Outlook.
#include <gtest/gtest.h>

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

const std::string kDesktop = kTheme + "Page_Desktop\\";
constexpr COLORREF kWallpaper = RGB(96, 96, 96);
constexpr int kWidth = 480;
constexpr int kHeight = 640;
// The text menu of "Add Widget": "Custom Text", "Task Count", "Registry Text".
constexpr const char* kTextMenu = "rrr";
// Where the text is made, and where a plain text of what it must show is drawn beforehand.
// Both clear of the author mode banner in the middle of the screen.
constexpr POINT kWhere{200, 150};
constexpr int kReferenceTop = 450;
constexpr int kLineHeight = 16;
// The picker's row of "Agenda - Next Appt TouchFlo Style", whose parameter shows while no
// appointment is due.
constexpr int kTouchFloRow = 8;
// Below the editor's top: inside the insert button for any dialog font of 13 to 16 pixels.
constexpr int kInsertButtonY = 77;

// A centred custom text of the default look: bold white Tahoma 8.
Bytes ReferenceText(int anchor, int top, const std::string& text) {
  const auto left = static_cast<std::uint32_t>(anchor);
  const auto y = static_cast<std::uint32_t>(top);
  return Concat({Int32(3), Framed(Concat({Int32(left), Int32(y), Int32(left), Int32(y), Int32(0), Int32(1), Int32(8),
                                          Int32(1), Int32(0xFFFFFF), Int32(0), WireString("Tahoma"),
                                          WireString(text)}))});
}

// The made text's band on screen shows the same pixels as the reference's, and something is drawn.
bool SameAsReference(const Image& shot) {
  bool lit = false;
  for (int dy = 0; dy < kLineHeight; ++dy)
    for (int x = 0; x < shot.width; ++x) {
      const COLORREF made = shot.At(x, kWhere.y + dy);
      if (made != shot.At(x, author_ui::kTaskBar + kReferenceTop + dy)) return false;
      lit = lit || IsLight(made);
    }
  return lit;
}

// The same, where the made text's background may differ: the same pixels are white.
bool SameLetters(const Image& shot) {
  constexpr COLORREF kWhite = RGB(255, 255, 255);
  bool lit = false;
  for (int dy = 0; dy < kLineHeight; ++dy)
    for (int x = 0; x < shot.width; ++x) {
      const bool made = shot.At(x, kWhere.y + dy) == kWhite;
      if (made != (shot.At(x, author_ui::kTaskBar + kReferenceTop + dy) == kWhite)) return false;
      lit = lit || made;
    }
  return lit;
}

class TextItemsEndToEnd : public ::testing::Test {
 protected:
  void Start() {
    ASSERT_TRUE(device.started()) << device.failure();
    RemoveDefaultThemeFiles();
    PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop", 1));
    PutFile(kDesktop + "page.dat", PageFile({.wallpaperColour = kWallpaper}));
    PutFile(kDesktop + "0.item", ReferenceText(kWhere.x, kReferenceTop, "hi free"));
    shell = device.Run(kShell);
    ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
    ASSERT_TRUE(device.ScreenShows([](const Image& shot) { return Near(shot.At(kWidth - 20, 100), kWallpaper); }));
  }
  void TearDown() override {
    if (shell.code == 0) device.Close(shell, "MorvixDesktopWindow");
  }

  void WaitDialogs(std::size_t count) {
    ASSERT_TRUE(WaitFor([&] { return author_ui::Visible(device, "Dialog").size() == count; })) << device.Windows();
  }
  void SoftKey(bool done) { ASSERT_NO_FATAL_FAILURE(author_ui::TapSoftKey(device, done, kWidth, kHeight)); }
  void Keys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) ASSERT_TRUE(device.Key(key)) << key;
  }
  RECT FrontDialog() {
    const auto dialogs = author_ui::Visible(device, "Dialog");
    return dialogs.empty() ? RECT{} : dialogs.front().rect;
  }

  HeadlessDevice device{{.width = kWidth, .height = kHeight, .dpi = 96}};
  CectlResult shell;
};

TEST_F(TextItemsEndToEnd, ACustomTextIsWrittenWithThePickerAndShowsItsValue) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const std::string made = kDesktop + "1.item";

  // Add Widget > Text > Custom Text; Done with no text is refused and the dialog stays.
  ASSERT_NO_FATAL_FAILURE(author_ui::ChoosePath(
      device, kWhere, {{author_ui::kAuthorMenu, 0}, {author_ui::kAddWidgetMenu, 0}, {kTextMenu, 0}}));
  ASSERT_TRUE(WaitFor([&] { return author_ui::DialogOpen(device, "Custom Text"); })) << device.Windows();
  ASSERT_NO_FATAL_FAILURE(SoftKey(true));
  ASSERT_TRUE(WaitFor([&] { return author_ui::DialogOpen(device, "Error"); })) << device.Windows();
  ASSERT_TRUE(device.Key("enter"));
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(1));
  EXPECT_TRUE(author_ui::DialogOpen(device, "Custom Text"));

  // The text row opens the editor under its painted heading: the band's light top, dark letters.
  ASSERT_TRUE(device.Tap(author_ui::kRowsX, author_ui::RowY(0)));
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(2));
  const RECT editor = FrontDialog();
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    bool letters = false;
    for (int y = editor.top + 2; y < editor.top + 22; ++y)
      for (int x = kWidth / 2 - 60; x < kWidth / 2 + 60; ++x) letters = letters || shot.At(x, y) == RGB(0, 0, 0);
    return letters && Near(shot.At(4, editor.top + 1), RGB(0xFE, 0xFB, 0xFE), 12);
  }));

  // "hi ", then the picker's variable, its placeholder typed over.
  ASSERT_NO_FATAL_FAILURE(Keys({"h", "i", "space"}));
  ASSERT_TRUE(device.Tap(kWidth / 2, editor.top + kInsertButtonY));
  ASSERT_TRUE(WaitFor([&] { return author_ui::DialogOpen(device, "Text Variable"); })) << device.Windows();
  ASSERT_TRUE(device.Tap(author_ui::kRowsX, author_ui::RowY(kTouchFloRow)));
  ASSERT_NO_FATAL_FAILURE(SoftKey(true));
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(2));
  ASSERT_NO_FATAL_FAILURE(Keys({"f", "r", "e", "e"}));
  ASSERT_NO_FATAL_FAILURE(SoftKey(true));
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(1));

  // Centred, then Done.
  ASSERT_TRUE(device.Tap(author_ui::kRowsX, author_ui::RowY(1)));
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(2));
  ASSERT_TRUE(device.Tap(author_ui::kRowsX, author_ui::RowY(1)));
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(1));
  ASSERT_NO_FATAL_FAILURE(SoftKey(true));
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(0));

  // The file holds exactly what was built; the page shows the value as the plain text shows it.
  ASSERT_TRUE(WaitFor([&] { return FileBytes(made).size() > 28; }));
  const Bytes file = FileBytes(made);
  const Bytes fields = Concat({Int32(1), Int32(8), Int32(1), Int32(0xFFFFFF), Int32(0), WireString("Tahoma"),
                               WireString("hi %NextApptTouchFlo:free%")});
  EXPECT_EQ(Int32(3), Bytes(file.begin(), file.begin() + 4));
  EXPECT_EQ(Concat({Int32(kWhere.x), Int32(kWhere.y - author_ui::kTaskBar)}), Bytes(file.begin() + 8, file.begin() + 16));
  ASSERT_GE(file.size(), 28 + fields.size());
  EXPECT_EQ(fields, Bytes(file.end() - static_cast<std::ptrdiff_t>(fields.size()), file.end()));
  EXPECT_TRUE(device.ScreenShows(SameAsReference));

  // Cancel after emptying the text changes nothing.
  ASSERT_NO_FATAL_FAILURE(author_ui::ChoosePath(device, POINT{kWhere.x, kWhere.y + 6},
                                                {{author_ui::kItemMenu, author_ui::kPropertiesEntry}}));
  ASSERT_TRUE(WaitFor([&] { return author_ui::DialogOpen(device, "Custom Text"); })) << device.Windows();
  ASSERT_TRUE(device.Tap(author_ui::kRowsX, author_ui::RowY(0)));
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(2));
  ASSERT_NO_FATAL_FAILURE(Keys({"x"}));
  ASSERT_NO_FATAL_FAILURE(SoftKey(true));
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(1));
  ASSERT_NO_FATAL_FAILURE(SoftKey(false));
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(0));
  EXPECT_EQ(FileBytes(made), file);
  // Still selected, it shows the same letters over its highlight.
  EXPECT_TRUE(device.ScreenShows(SameLetters));
}

// The lit pixels of a band of the screen, from the top-left of the drawn part: texts drawn alike
// anywhere in their bands give the same set.
std::vector<POINT> LitShape(const Image& shot, int top, int height) {
  std::vector<POINT> lit;
  for (int y = top; y < top + height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (IsLight(shot.At(x, y))) lit.push_back(POINT{x, y});
  if (lit.empty()) return lit;
  LONG left = lit.front().x;
  LONG upper = lit.front().y;
  for (const POINT& p : lit) {
    left = std::min(left, p.x);
    upper = std::min(upper, p.y);
  }
  for (POINT& p : lit) p = POINT{p.x - left, p.y - upper};
  return lit;
}

bool SameShape(const Image& shot, int liveTop, int referenceTop) {
  constexpr int kBand = 30;
  const auto live = LitShape(shot, author_ui::kTaskBar + liveTop, kBand);
  const auto reference = LitShape(shot, author_ui::kTaskBar + referenceTop, kBand);
  return !live.empty() && live.size() == reference.size() &&
         std::equal(live.begin(), live.end(), reference.begin(),
                    [](const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; });
}

Bytes WhiteTahoma() { return Concat({Int32(10), Int32(1), Int32(0xFFFFFF), Int32(0), WireString("Tahoma")}); }

Bytes PlainText(int top, const std::string& text) {
  const auto y = static_cast<std::uint32_t>(top);
  return Concat({Int32(3), Framed(Concat({Int32(10), Int32(y), Int32(10), Int32(y), Int32(0), Int32(0), WhiteTahoma(),
                                          WireString(text)}))});
}

TEST(TextWidgetsEndToEnd, RegistryTextAndTaskCountFollowTheirSources) {
  enum Top { kLiveLevel = 10, kLevel5 = 40, kLevel6 = 70, kMissing = 100, kLiveTasks = 130, kTwo = 160, kOne = 190 };
  ASSERT_TRUE(device_clock::kDeviceOnUtc);
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  ASSERT_TRUE(device_clock::SetDeviceClock("2031-06-10T12:00:05Z"));
  ASSERT_TRUE(device.RegSet("HKCU\\Software\\Watched", "Level", "REG_DWORD", "5"));
  ASSERT_EQ(Cectl({"pim", "add", "task", "Today", "--due", "2031-06-10"}).code, 0);
  const CectlResult late = Cectl({"pim", "add", "task", "Late", "--due", "2031-06-08"});
  ASSERT_EQ(late.code, 0);
  const std::string lateId = late.output.substr(0, late.output.find_first_of(" \r\n"));

  RemoveDefaultThemeFiles();
  PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop"));
  PutFile(kDesktop + "page.dat", PageFile({.wallpaperColour = kWallpaper}));
  const auto top = [](int y) { return static_cast<std::uint32_t>(y); };
  PutFile(kDesktop + "0.item",
          Concat({Int32(1), Framed(Concat({Int32(10), Int32(top(kLiveLevel)), Int32(10), Int32(top(kLiveLevel)), Int32(0),
                                           Int32(0), WhiteTahoma(), Int32(1), WireString("Software\\Watched"),
                                           WireString("Level"), Int32(0), WireString("Level %Data%"), WhiteTahoma(),
                                           Int32(0)}))}));
  PutFile(kDesktop + "1.item",
          Concat({Int32(0), Framed(Concat({Int32(10), Int32(top(kLiveTasks)), Int32(60), Int32(top(kLiveTasks) + 20),
                                           Int32(1), Int32(0), WhiteTahoma(), Byte(1), WhiteTahoma()}))}));
  int file = 2;
  for (const auto& [y, text] : {std::pair{kLevel5, "Level 5"}, std::pair{kLevel6, "Level 6"},
                                std::pair{kMissing, "Level Err"}, std::pair{kTwo, "2"}, std::pair{kOne, "1"}})
    PutFile(kDesktop + std::to_string(file++) + ".item", PlainText(y, text));

  const auto shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  // The value inside its format; the tasks due today with the overdue one.
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return SameShape(shot, kLiveLevel, kLevel5) && SameShape(shot, kLiveTasks, kTwo);
  }));

  // Each change of the value redraws it; a completed task lowers the count.
  ASSERT_TRUE(device.RegSet("HKCU\\Software\\Watched", "Level", "REG_DWORD", "6"));
  ASSERT_EQ(Cectl({"pim", "set", lateId, "complete", "yes"}).code, 0) << lateId;
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return SameShape(shot, kLiveLevel, kLevel6) && SameShape(shot, kLiveTasks, kOne);
  }));

  // A key that is gone shows the error text.
  ASSERT_EQ(Cectl({"reg", "del", "HKCU\\Software\\Watched"}).code, 0);
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return SameShape(shot, kLiveLevel, kMissing); }));

  device.Close(shell, "MorvixDesktopWindow");
}

}  // namespace
