/*
 * Drives the wallpaper dialog and the pages its command rows open, then checks the values it hands
 * back. Run sets the values, plays the steps against whichever window is in front and collects the
 * result after DoModal has returned, so a test states its input, its taps and its answers in one
 * call. A confirmed page leads to the question whether to apply the wallpaper to all pages, which
 * a step has to answer; the dialog's own OK asks nothing. Cancelling a page and then confirming
 * the dialog returns the starting values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dialogs/wallpaper/wall_gradient_dlg.h"
#include "dialogs/wallpaper/wall_pict_dlg.h"
#include "dialogs/wallpaper/wall_slide_dlg.h"
#include "dialogs/wallpaper/wallpaper_dlg.h"
#include "engine/serial/tests/device_files.h"
#include "engine/wallpaper/wallpaper_setting.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "foundation/dialogs/testing/no_browsing.h"

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::Command;
using foundation::dialogs::testing::ListedRows;
using foundation::dialogs::testing::ReadBox;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::SeenBox;
using foundation::dialogs::testing::TapRow;
using foundation::dialogs::testing::TextOf;
using Step = std::function<void(HWND)>;

const std::u16string kPicture = u"\\Wallpapers\\sea.bmp";
// The folder part of kPicture; the slideshow test that starts from the picture relies on that.
const std::u16string kFolder = u"\\Wallpapers";

// The label of the checked radio row of the list dialog in front.
std::u16string CheckedLabel(HWND dialog) {
  // `kind` is tested first, since std::get<bool> throws when a row's value holds another type.
  for (const LDialogRow* row : ListedRows(dialog)) {
    if (row->kind == kRowRadio && std::get<bool>(row->value)) return row->label;
  }
  return {};
}

// Gives the text of the row with this id, whether it is held as a path or as plain text; an
// unknown id or another kind of value gives an empty string.
std::u16string RowText(HWND dialog, int id) {
  for (const LDialogRow* row : ListedRows(dialog)) {
    if (row->id != id) continue;
    if (const auto* path = std::get_if<PathValue>(&row->value)) return path->path;
    if (const auto* text = std::get_if<std::u16string>(&row->value)) return *text;
  }
  return {};
}

// Answers the message box in front with `button`, remembering its caption and texts.
Step Answer(std::vector<SeenBox>& seen, int button) {
  // `seen` is held by reference and must outlive the run. The box's caption and the text of each
  // child window are read before it is answered, since answering closes it.
  return [&seen, button](HWND box) {
    SeenBox read{TextOf(box), {}};
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      read.texts.push_back(TextOf(child));
    seen.push_back(read);
    // Posted, so the step can return before the box closes and its window is destroyed.
    PostMessage(box, WM_COMMAND, static_cast<WPARAM>(button), 0);
  };
}

// Types `text` into the value editor in front and confirms it.
Step Type(const std::u16string& text) {
  return [text](HWND editor) {
    SetDlgItemText(editor, 1059, text.c_str());
    PostMessage(editor, WM_COMMAND, kDoneCommand, 0);
  };
}

// Kind -1 and allPages true are starting values that a test expecting a real kind or false would
// catch if GetValues left them alone.
struct Result {
  bool ok = false;
  std::u16string path;
  std::int32_t kind = -1;
  COLORREF first = 0;
  COLORREF second = 0;
  std::int32_t minutes = 0;
  bool allPages = true;
};

class WallpaperDialogsTest : public ::testing::Test {
 protected:
  // Gives the picture path an existing file; only the two signature bytes are there, which the
  // picture page is expected to accept.
  void SetUp() override { PutFile(kPicture, Bytes{'B', 'M'}); }

  // Runs the wallpaper dialog on the values while `steps` drive it.
  Result Run(const std::u16string& path, std::int32_t kind, std::vector<Step> steps) {
    WallPaperDlg dialog;
    // Distinct colours and 15 minutes, so a test can tell kept values from changed ones and from
    // Result's zeros.
    dialog.SetValues(path, kind, RGB(1, 2, 3), RGB(4, 5, 6), 15);
    Result result;
    RunSteps([&] { result.ok = dialog.DoModal(nullptr); }, std::move(steps));
    EXPECT_FALSE(Abandoned());
    dialog.GetValues(result.path, result.kind, result.first, result.second, result.minutes, result.allPages);
    return result;
  }
};

// Confirms the dialog without opening a page, so nothing is asked and each value comes back as
// given, with allPages false.
TEST_F(WallpaperDialogsTest, RowsInTheirOrderAndItsOwnOkGivesTheValuesBackForThisPageOnly) {
  std::vector<std::u16string> labels;
  const Result result = Run(kPicture, kWallpaperCenteredPicture, {[&](HWND w) {
                                                                    for (const LDialogRow* row : ListedRows(w))
                                                                      labels.push_back(row->label);
                                                                  },
                                                                  Command(kDoneCommand)});
  EXPECT_EQ(labels, (std::vector<std::u16string>{u"Picture Wallpaper", u"Slideshow", u"Today Theme", u"Single Color",
                                                  u"Horizontal Gradient", u"Vertical Gradient",
                                                  u"Animated Wallpaper"}));
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.path, kPicture);
  EXPECT_EQ(result.kind, kWallpaperCenteredPicture);
  EXPECT_EQ(result.first, RGB(1, 2, 3));
  EXPECT_EQ(result.second, RGB(4, 5, 6));
  EXPECT_EQ(result.minutes, 15);
  EXPECT_FALSE(result.allPages);
}

// The picture page checks the mode of the page's kind; the mode picked gives the new kind.
TEST_F(WallpaperDialogsTest, PicturePagePreselectsTheModeOfTheKindAndThePickGivesTheKind) {
  struct Case {
    std::int32_t kind;
    std::u16string preselected;
    int tapped;  // list index of the radio row tapped, -1 for none
    std::int32_t result;
  };
  // The centred and stretched kinds preselect their own mode; the others in the table fall on
  // tile. Tapped rows 1, 2 and 3 are centre, stretch and tile, so a slideshow tapped at 2 becomes
  // a stretched picture, and a single colour confirmed untouched becomes a tiled one.
  const Case cases[] = {
      {kWallpaperCenteredPicture, u"Center Image", -1, kWallpaperCenteredPicture},
      {kWallpaperStretchedPicture, u"Stretch Image", -1, kWallpaperStretchedPicture},
      {kWallpaperTiledPicture, u"Tile Image", 1, kWallpaperCenteredPicture},
      {kWallpaperSlideshow, u"Tile Image", 2, kWallpaperStretchedPicture},
      {kWallpaperColor, u"Tile Image", -1, kWallpaperTiledPicture},
      {kWallpaperTodayTheme, u"Tile Image", 3, kWallpaperTiledPicture},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    std::u16string preselected;
    std::u16string shownPath;
    std::vector<SeenBox> seen;
    const Result result = Run(kPicture, c.kind,
                              {Command(kWallPaperPicture),
                               [&](HWND page) {
                                 preselected = CheckedLabel(page);
                                 shownPath = RowText(page, kWallPictPath);
                                 // TapRow builds a step, which is called at once on the page in
                                 // front, after the preselected mode was read.
                                 if (c.tapped >= 0) TapRow(c.tapped)(page);
                               },
                               Command(kDoneCommand), Answer(seen, IDNO)});
    EXPECT_EQ(preselected, c.preselected);
    EXPECT_EQ(shownPath, kPicture);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.kind, c.result);
    EXPECT_EQ(result.path, kPicture);
    EXPECT_FALSE(result.allPages);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, u"Wallpaper");
    EXPECT_TRUE(seen[0].Says(u"Apply this wallpaper to all pages?"));
  }
}

// The refused page stays open behind the error box: after the box its title is in front again.
// Cancelling it and confirming the dialog returns the gradient and the missing path untouched.
TEST_F(WallpaperDialogsTest, MissingPictureIsRefusedAndACancelledPageChangesNothing) {
  std::vector<SeenBox> seen;
  std::u16string front;
  const Result result = Run(u"\\Wallpapers\\gone.bmp", kWallpaperVerticalGradient,
                            {Command(kWallPaperPicture), Command(kDoneCommand), ReadBox(seen),
                             [&](HWND page) { front = TextOf(page); },
                             Command(kCancelCommand), Command(kDoneCommand)});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, u"Error");
  EXPECT_TRUE(seen[0].Says(u"You must select a valid background image"));
  EXPECT_EQ(front, u"Picture Wallpaper");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.kind, kWallpaperVerticalGradient);
  EXPECT_EQ(result.path, u"\\Wallpapers\\gone.bmp");
  EXPECT_FALSE(result.allPages);
}

// The picture \Wallpapers\sea.bmp opens the page on \Wallpapers. The typed " 30 minutes" counts as
// 30: the leading blank and the word after the digits are ignored.
TEST_F(WallpaperDialogsTest, SlideshowStartsInThePicturesFolderAndTakesItsMinutes) {
  std::u16string shownFolder;
  std::u16string shownMinutes;
  std::vector<SeenBox> seen;
  const Result result = Run(kPicture, kWallpaperStretchedPicture,
                            {Command(kWallPaperSlideshow),
                             [&](HWND page) {
                               shownFolder = RowText(page, kWallSlideFolder);
                               shownMinutes = RowText(page, kWallSlideMinutes);
                               // Row 1 is the minutes row; the tap opens the editor that the next
                               // step types into.
                               TapRow(1)(page);
                             },
                             Type(u" 30 minutes"), Command(kDoneCommand), Answer(seen, IDYES)});
  EXPECT_EQ(shownFolder, kFolder);
  EXPECT_EQ(shownMinutes, u"15");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.kind, kWallpaperSlideshow);
  EXPECT_EQ(result.path, kFolder);
  EXPECT_EQ(result.minutes, 30);
  EXPECT_TRUE(result.allPages);
}

// A folder path is shown as it is; a long run of digits is the largest interval, not a wrapped one.
TEST_F(WallpaperDialogsTest, SlideshowMinutesSaturate) {
  std::u16string shownFolder;
  std::vector<SeenBox> seen;
  // The typed number is too large even for a signed 64-bit integer; the expected result is
  // 2147483647.
  const Result result = Run(kFolder, kWallpaperSlideshow,
                            {Command(kWallPaperSlideshow),
                             [&](HWND page) {
                               shownFolder = RowText(page, kWallSlideFolder);
                               TapRow(1)(page);
                             },
                             Type(u"99999999999999999999"), Command(kDoneCommand), Answer(seen, IDNO)});
  EXPECT_EQ(shownFolder, kFolder);
  EXPECT_EQ(result.minutes, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(result.kind, kWallpaperSlideshow);
  EXPECT_TRUE(seen.size() == 1u && seen[0].caption == u"Wallpaper");
}

TEST_F(WallpaperDialogsTest, SlideshowRefusesAMissingFolderAndAnIntervalUnderOneMinute) {
  struct Case {
    std::u16string folder;
    std::u16string minutes;
    std::u16string message;
  };
  // The missing folder comes with an acceptable 5, so only the folder can cause that refusal. Text
  // without digits counts as no minutes, and the long negative number must not wrap round into a
  // usable interval.
  const Case cases[] = {
      {u"\\Nowhere", u"5", u"You must specify a valid folder"},
      {kFolder, u"0", u"You must specify at least one minute between images"},
      {kFolder, u"minutes", u"You must specify at least one minute between images"},
      {kFolder, u"-3", u"You must specify at least one minute between images"},
      {kFolder, u"-99999999999999", u"You must specify at least one minute between images"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "minutes " << std::string(c.minutes.begin(), c.minutes.end()));
    std::vector<SeenBox> seen;
    // Starts from a single colour, so an unchanged kind and the 15 minutes at the end show that
    // the refused page stored nothing.
    const Result result = Run(c.folder, kWallpaperColor,
                              {Command(kWallPaperSlideshow), TapRow(1), Type(c.minutes), Command(kDoneCommand),
                               ReadBox(seen), Command(kCancelCommand), Command(kDoneCommand)});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, u"Error");
    EXPECT_TRUE(seen[0].Says(c.message));
    EXPECT_EQ(result.kind, kWallpaperColor);
    EXPECT_EQ(result.minutes, 15);
  }
}

TEST_F(WallpaperDialogsTest, TodayThemeAsksAtOnceAndKeepsPathAndColours) {
  std::vector<SeenBox> seen;
  // There is no Done step: the answer to the question ends the dialog as confirmed. Yes sets
  // allPages.
  const Result result = Run(kPicture, kWallpaperTiledPicture, {Command(kWallPaperTodayTheme), Answer(seen, IDYES)});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].Says(u"Apply this wallpaper to all pages?"));
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.kind, kWallpaperTodayTheme);
  EXPECT_EQ(result.path, kPicture);
  EXPECT_EQ(result.first, RGB(1, 2, 3));
  EXPECT_EQ(result.second, RGB(4, 5, 6));
  EXPECT_TRUE(result.allPages);
}

// Opens both gradient rows and checks that the page title and the resulting kind agree on the
// direction, while the two colours pass through unedited.
TEST_F(WallpaperDialogsTest, GradientPagesAreNamedByTheirDirection) {
  for (const bool vertical : {true, false}) {
    std::u16string title;
    std::vector<SeenBox> seen;
    const Result result = Run(kPicture, kWallpaperColor,
                              {Command(vertical ? kWallPaperVerticalGradient : kWallPaperHorizontalGradient),
                               [&](HWND page) {
                                 title = TextOf(page);
                                 PostMessage(page, WM_COMMAND, kDoneCommand, 0);
                               },
                               Answer(seen, IDNO)});
    EXPECT_EQ(title, vertical ? u"Vertical Gradient" : u"Horizontal Gradient");
    EXPECT_EQ(result.kind, vertical ? kWallpaperVerticalGradient : kWallpaperHorizontalGradient);
    EXPECT_EQ(result.first, RGB(1, 2, 3));
    EXPECT_EQ(result.second, RGB(4, 5, 6));
  }
}

// Without a file picked, the animated row changes nothing and the dialog stays.
TEST_F(WallpaperDialogsTest, AnimatedRowWithoutAFileChangesNothing) {
  // The second command reaches the wallpaper dialog itself, whose own OK asks nothing, so no
  // answer step follows and allPages comes back false.
  const Result result = Run(kPicture, kWallpaperCenteredPicture, {Command(kWallPaperAnimated), Command(kDoneCommand)});
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.kind, kWallpaperCenteredPicture);
  EXPECT_FALSE(result.allPages);
}

}  // namespace
