/*
 * Checks the shortcut and its dialog against a test device: real files are put in its folders, a
 * Shortcut on a Page is laid out, and the resulting rectangle, painted pixels, saved bytes or zoom
 * window are examined. The fixture supplies a blue and a red picture and a fixed position, which
 * the pixel and tap coordinates in the tests rely on. Tests change the shortcut's fields directly
 * and then call Layout, since rectangle, icon and label follow from the fields only there. The
 * dialog tests build on the same fixture and work on the rows without opening a window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "engine/effects/launch_zoom.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/pages/item_files.h"
#include "engine/pages/page.h"
#include "engine/serial/tests/device_files.h"
#include "engine/shell/shell_context.h"
#include "foundation/images/imaging_factory.h"
#include "foundation/images/shared_pictures.h"
#include "foundation/surfaces/surface.h"
#include "items/image/tests/bitmap_file.h"
#include "items/item_types.h"
#include "items/shortcut/shortcut.h"
#include "items/shortcut/shortcut_dlg.h"
#include "testing/temp_device.h"

namespace {

const std::u16string kTheme = u"\\Themes\\Launchers\\";

// Compares channel by channel with a tolerance of 8, so a colour that lost some low bits on a
// surface still matches: 247 passes for 255, 246 does not.
bool Near(COLORREF a, COLORREF b) {
  const auto close = [](int x, int y) { return std::abs(x - y) <= 8; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

// An item file is the type, the payload's length in bytes and the payload, so the header takes 8
// bytes.
Bytes ItemFile(ItemType type, const Bytes& payload) {
  return Concat({Int32(static_cast<std::uint32_t>(type)), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

class ShortcutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // COM has to be up before the imaging factory is acquired; the teardown goes in the reverse
    // order.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ASSERT_TRUE(AcquireImagingFactory());
    RegisterZoomWindowClass();
  }
  static void TearDownTestSuite() {
    UnregisterZoomWindowClass();
    ReleaseImagingFactory();
  }
  void SetUp() override {
    SetThemeFolder(kTheme);
    RegisterLauncherItemTypes(ItemTypes());
    // Blue for normal and red for pressed, so a single pixel tells which picture was drawn.
    PutFile(u"\\img\\n.bmp", SolidBitmapFile(20, 10, RGB(0, 0, 255)));
    PutFile(u"\\img\\p.bmp", SolidBitmapFile(20, 10, RGB(255, 0, 0)));
    shortcut.owner = &page;
    shortcut.typeId = kShortcut;
    // Tests that read pixels or tap at fixed points count from this corner.
    shortcut.MoveTo(100, 100);
  }

  // The shortcut shows the 20 x 10 pictures, with the label "Mail" at `position` when asked.
  void WithPictures(std::int32_t position, bool label) {
    shortcut.defaultIcon = false;
    shortcut.normalImagePath = u"\\img\\n.bmp";
    shortcut.pressedImagePath = u"\\img\\p.bmp";
    shortcut.showText = label;
    shortcut.defaultText = false;
    shortcut.text = u"Mail";
    shortcut.textPosition = position;
    shortcut.Layout();
  }

  // Whether a tap at the point launched: the launch zoom opened.
  bool TapLaunches(int x, int y) {
    // A zoom window left by an earlier tap would pass for a launch, so it goes first.
    if (const HWND old = GetZoomWindow(); old && IsWindow(old)) DestroyWindow(old);
    shortcut.OnTap(x, y);
    const HWND zoom = GetZoomWindow();
    const bool launched = zoom && IsWindow(zoom);
    if (launched) DestroyWindow(zoom);
    return launched;
  }

  // Declared before the shortcut, so it is destroyed after it: the shortcut's owner points here.
  Page page{kTheme + u"Page_Home"};
  Shortcut shortcut;
};

TEST_F(ShortcutTest, RecordReadAndSavedAgainIsTheSameBytes) {
  const Bytes payload = Concat({Int32(10), Int32(20), Int32(30), Int32(30), Int32(2),       // rect, z-order
                                WireString("\\Apps\\mail.exe"), WireString("Mail"),         // target, text
                                WireString("\\img\\n.bmp"), WireString("\\img\\p.bmp"),     // pictures
                                Int32(1), Bytes{0}, Bytes{1}, Bytes{0},                     // right, icon flags, text
                                Int32(9), Int32(1), Int32(0x00FF00), Int32(0), WireString("Tahoma"),  // font
                                Bytes{1}, Bytes{0}, Int32(0x123456), Bytes{1}});            // phone, zoom, colour, default text
  const std::u16string path = ItemFilePath(page.GetFolder(), 4);
  PutFile(path, ItemFile(kShortcut, payload));
  // The 4 is the file number, the same as in the path, so that SaveItem below writes to the file
  // that was read.
  std::unique_ptr<Item> item = LoadItemFile(path, &page, 4, false);
  auto* read = dynamic_cast<Shortcut*>(item.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->target, u"\\Apps\\mail.exe");
  EXPECT_TRUE(read->phoneNumber);
  EXPECT_EQ(read->zoomColor, 0x123456u);
  // The file is emptied first; otherwise the comparison would also pass if SaveItem wrote nothing.
  PutFile(path, Bytes{});
  page.SaveItem(read);
  EXPECT_EQ(FileBytes(path), ItemFile(kShortcut, payload));
}

struct LabelCase {
  std::int32_t position;
  // Where the 20 x 10 picture sits, from the rectangle's corner.
  bool pictureAtRight;
  // True only with the label on top, which pushes the picture down to the lower edge.
  bool pictureAtBottom;
  // The label stands left or right of the picture instead of above or below it, which decides how
  // width and height add up.
  bool beside;
};

TEST_F(ShortcutTest, LabelTakesTwoIconWidthsAndTwoLinesAndTheTapOnlyTheIcon) {
  const int iconWidth = GetSystemMetrics(SM_CXICON);
  SIZE line{};
  ASSERT_TRUE(shortcut.font.GetTextExtent(u"W", line));
  const std::vector<LabelCase> cases = {
      {kShortcutTextLeft, true, false, true},
      {kShortcutTextRight, false, false, true},
      {kShortcutTextTop, false, true, false},
      {kShortcutTextBottom, false, false, false},
  };
  for (const auto& c : cases) {
    WithPictures(c.position, true);
    const RECT& r = shortcut.rect;
    // With an icon width of 32 and a line height of 16, a label beside the picture gives 20 + 64 =
    // 84 by max(10, 32) = 32, and one above or below gives 64 by 10 + 32 + 3 = 45.
    if (c.beside) {
      EXPECT_EQ(r.right - r.left, 20 + 2 * iconWidth) << c.position;
      EXPECT_EQ(r.bottom - r.top, std::max<int>(10, 2 * line.cy)) << c.position;
    } else {
      EXPECT_EQ(r.right - r.left, 2 * iconWidth) << c.position;
      EXPECT_EQ(r.bottom - r.top, 10 + 2 * line.cy + 3) << c.position;
    }
    const RECT icon = shortcut.IconRect();
    EXPECT_EQ(icon.right - icon.left, 20);
    EXPECT_EQ(icon.bottom - icon.top, 10);
    if (c.pictureAtRight) {
      EXPECT_EQ(icon.right, r.right) << c.position;
    }
    if (c.pictureAtBottom) {
      EXPECT_EQ(icon.bottom, r.bottom) << c.position;
    }
    if (!c.pictureAtRight && c.beside) {
      EXPECT_EQ(icon.left, r.left) << c.position;
    }
    if (!c.beside && !c.pictureAtBottom) {
      EXPECT_EQ(icon.top, r.top) << c.position;
    }
    // The label's side of the rectangle: nothing launches there.
    const int labelX = c.position == kShortcutTextLeft ? r.left + 2 : c.position == kShortcutTextRight ? r.right - 2 : (r.left + r.right) / 2;
    // The point lies 2 pixels inside the edge on the label's side and is centred on the other
    // axis, so it is within the rectangle but off the picture.
    const int labelY = c.position == kShortcutTextTop ? r.top + 2 : c.position == kShortcutTextBottom ? r.bottom - 2 : (icon.top + icon.bottom) / 2;
    EXPECT_FALSE(TapLaunches(labelX, labelY)) << c.position;
    EXPECT_TRUE(TapLaunches((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2)) << c.position;
  }
}

TEST_F(ShortcutTest, DefaultIconIsTheShellsLargeOrSmallIconOfTheTarget) {
  PutFile(u"\\Apps\\tool.exe", Bytes{'x'});
  shortcut.target = u"\\Apps\\tool.exe";
  for (const bool small : {false, true}) {
    // Set again on each pass because Layout clears it when no icon can be had; the assertion after
    // Layout relies on that.
    shortcut.defaultIcon = true;
    shortcut.smallIcon = small;
    shortcut.Layout();
    ASSERT_TRUE(shortcut.defaultIcon) << small;
    ASSERT_TRUE(shortcut.icon) << small;
    const int side = GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON);
    EXPECT_EQ(shortcut.rect.right - shortcut.rect.left, side);
    EXPECT_EQ(shortcut.rect.bottom - shortcut.rect.top, side);
    Surface surface(RECT{0, 0, 300, 300});
    surface.FillRect(surface.rect, RGB(0, 0, 0));
    shortcut.Draw(&surface);
    int painted = 0;
    // Scans the icon's square from the fixture's corner at 100, 100 and counts what is no longer
    // black.
    for (int y = 100; y < 100 + side; ++y) {
      for (int x = 100; x < 100 + side; ++x) painted += GetPixel(surface.dc, x, y) != RGB(0, 0, 0) ? 1 : 0;
    }
    // An icon may be partly transparent, so a quarter is enough: for a side of 32, more than 256
    // of 1024 pixels.
    EXPECT_GT(painted, side * side / 4) << small;
  }
  EXPECT_EQ(shortcut.GetDescription(), u"tool.exe");
}

TEST_F(ShortcutTest, EmptyLabelTextLeavesThePictureAlone) {
  WithPictures(kShortcutTextBottom, true);
  // The label is still switched on here; only its text is missing, and no room may be kept for it.
  shortcut.text.clear();
  shortcut.Layout();
  EXPECT_EQ(shortcut.rect.right - shortcut.rect.left, 20);
  EXPECT_EQ(shortcut.rect.bottom - shortcut.rect.top, 10);
}

TEST_F(ShortcutTest, PressAnywhereShowsThePressedPictureUntilTheRelease) {
  WithPictures(kShortcutTextBottom, true);
  Surface surface(RECT{0, 0, 300, 300});
  // The right and bottom edges are exclusive, so one less is the last pixel inside. It belongs to
  // the label, which shows that a press need not hit the picture.
  shortcut.OnPress(shortcut.rect.right - 1, shortcut.rect.bottom - 1);
  EXPECT_TRUE(shortcut.pressed);
  const RECT icon = shortcut.IconRect();
  shortcut.Draw(&surface);
  EXPECT_TRUE(Near(GetPixel(surface.dc, icon.left + 5, icon.top + 5), RGB(255, 0, 0)));
  // The release lies far outside the shortcut and must still end the pressed state.
  shortcut.OnRelease(0, 0);
  EXPECT_FALSE(shortcut.pressed);
  shortcut.Draw(&surface);
  EXPECT_TRUE(Near(GetPixel(surface.dc, icon.left + 5, icon.top + 5), RGB(0, 0, 255)));
}

TEST_F(ShortcutTest, ShortcutsNamingTheSamePicturesDecodeThemOnceAndFreeThemWithTheLast) {
  WithPictures(kShortcutTextBottom, false);
  Shortcut other;
  other.owner = &page;
  other.typeId = kShortcut;
  other.defaultIcon = false;
  other.normalImagePath = u"\\img\\n.bmp";
  other.pressedImagePath = u"\\img\\p.bmp";
  other.Layout();
  ASSERT_TRUE(shortcut.normalImage && shortcut.pressedImage);
  // Comparing the pointers proves sharing; two separate decodes would give equal pictures at
  // different addresses.
  EXPECT_EQ(other.normalImage.get(), shortcut.normalImage.get());
  EXPECT_EQ(other.pressedImage.get(), shortcut.pressedImage.get());
  // Counted while both shortcuts hold the pictures. The first Unload must leave the count alone,
  // and the second takes off two, one for each picture.
  const std::size_t held = SharedPictures::HeldCount();
  other.Unload();
  EXPECT_EQ(SharedPictures::HeldCount(), held);
  shortcut.Unload();
  EXPECT_EQ(SharedPictures::HeldCount(), held - 2);
}

TEST_F(ShortcutTest, NothingToShowBecomesAButtonFaceSquareAndIsSavedSo) {
  // The first pass fails on the target's icon, the second on the picture file; both must end in
  // the same square with the default icon off.
  for (const bool defaultIcon : {true, false}) {
    shortcut.defaultIcon = defaultIcon;
    shortcut.target = u"\\nowhere\\gone.exe";
    shortcut.normalImagePath = u"\\nowhere\\gone.bmp";
    shortcut.Layout();
    EXPECT_FALSE(shortcut.defaultIcon);
    EXPECT_EQ(shortcut.rect.right - shortcut.rect.left, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(shortcut.rect.bottom - shortcut.rect.top, GetSystemMetrics(SM_CYICON));
    Surface surface(RECT{0, 0, 300, 300});
    surface.FillRect(surface.rect, RGB(0, 0, 0));
    shortcut.Draw(&surface);
    // The sample lies 4 pixels in from the corner at 100, 100, clear of the square's edge.
    EXPECT_TRUE(Near(GetPixel(surface.dc, 104, 104), GetSysColor(COLOR_BTNFACE)));
  }
  page.SaveItem(&shortcut);
  const Bytes saved = FileBytes(ItemFilePath(page.GetFolder(), shortcut.fileNumber));
  // The default-icon byte follows the item fields, four strings and the text position.
  const std::size_t at = 8 + 20 + (4 + 2 * 17) + 4 + 4 + (4 + 2 * 18) + 4;
  ASSERT_GT(saved.size(), at);
  EXPECT_EQ(saved[at], 0);
}

struct NameCase {
  std::u16string target;
  std::u16string text;
};

TEST_F(ShortcutTest, DefaultTextIsTheTargetsNameAndAThemesAppletIsNotLoadedForIt) {
  // Not a library at all: loading it would fail and leave the text as it was.
  PutFile(kTheme + u"evil.cpl", Bytes{'M', 'Z', 0, 0});
  // The second path leaves the theme folder and comes back to it, so the folder test has to cope
  // with "..". The third does lie in the Windows folder, but there is no library to load, so no
  // name is found and the old text stays.
  const std::vector<NameCase> cases = {
      {kTheme + u"evil.cpl,1", u"evil.cpl"},
      {kTheme + u"..\\Launchers\\evil.cpl", u"evil.cpl"},
      {u"\\Windows\\missing.cpl,2", u"old"},
  };
  for (const auto& c : cases) {
    shortcut.target = c.target;
    shortcut.showText = true;
    shortcut.defaultText = true;
    // Reset for each case, so a name found by the one before cannot pass for this one's result.
    shortcut.text = u"old";
    shortcut.Layout();
    EXPECT_EQ(shortcut.text, c.text);
  }
  // The target is still the last case's: the description keeps the applet index, which the label
  // for a library file drops.
  EXPECT_EQ(shortcut.GetDescription(), u"missing.cpl,2");
}

// The device's stand-in applet library copied to `folder` of the test device.
void InstallApplets(const std::string& folder) {
  const auto target = ce::testing::TestDevicePath() / "fs" / folder;
  std::filesystem::create_directories(target);
  // Overwriting keeps a copy left by an earlier run from making the call throw.
  std::filesystem::copy_file(STAND_IN_APPLETS, target / "cplmain.cpl", std::filesystem::copy_options::overwrite_existing);
}

TEST_F(ShortcutTest, AppletInTheWindowsFolderShowsItsNameAndIconAndElsewhereOnlyItsFileName) {
  InstallApplets("Windows");
  InstallApplets("Themes/Launchers");
  shortcut.showText = true;
  shortcut.target = u"\\Windows\\cplmain.cpl,1";
  shortcut.Layout();
  EXPECT_EQ(shortcut.text, u"Power");
  EXPECT_TRUE(shortcut.defaultIcon);
  EXPECT_TRUE(shortcut.icon);
  // The same library under the theme's folder: only its place differs, so the place alone must
  // turn "Power" into the file name.
  shortcut.target = kTheme + u"cplmain.cpl,1";
  shortcut.Layout();
  EXPECT_EQ(shortcut.text, u"cplmain.cpl");
}

TEST_F(ShortcutTest, PhoneNumbersNeverZoom) {
  WithPictures(kShortcutTextBottom, false);
  shortcut.phoneNumber = true;
  shortcut.target = u"\"5550101\"";
  // The point lies inside the 20 x 10 picture at 100, 100, so the tap does reach the shortcut.
  // TapLaunches sees only the zoom window, so a false says that no zoom opened, not that nothing
  // was started.
  EXPECT_FALSE(TapLaunches(105, 105));
  shortcut.phoneNumber = false;
  shortcut.zoom = false;
  EXPECT_FALSE(TapLaunches(105, 105));
}

class ShortcutDlgTest : public ShortcutTest {
 protected:
  // The base comes first because it prepares the shortcut that the dialog edits. FillFromItem is
  // called by hand, as no DoModal runs here to do it, and it needs the item to be set.
  void SetUp() override {
    ShortcutTest::SetUp();
    dialog.item = &shortcut;
    dialog.FillFromItem();
  }
  std::vector<bool> Enabled(const std::vector<int>& ids) {
    std::vector<bool> out;
    for (const int id : ids) out.push_back(dialog.IsRowEnabled(id));
    return out;
  }
  ShortcutDlg dialog;
};

TEST_F(ShortcutDlgTest, RowsFollowTheirCheckBoxes) {
  const std::vector<int> ids = {kShortcutZoomColor, kShortcutSmallIcon, kShortcutNormalImage, kShortcutPressedImage,
                                kShortcutDefaultText, kShortcutTextPosition, kShortcutText};
  // Zoom on, default icon on, no label.
  EXPECT_EQ(Enabled(ids), (std::vector<bool>{true, true, false, false, false, false, false}));
  // SetCheck is followed by EnableRows throughout this test, since the enabled states are worked
  // out there from the check boxes.
  dialog.SetCheck(kShortcutZoom, false);
  dialog.SetCheck(kShortcutDefaultIcon, false);
  dialog.SetCheck(kShortcutShowText, true);
  dialog.EnableRows();
  EXPECT_EQ(Enabled(ids), (std::vector<bool>{false, false, true, true, true, true, false}));
  // The text row needs two boxes: the label shown and the default text off. That is why it was
  // still disabled in the step before.
  dialog.SetCheck(kShortcutDefaultText, false);
  dialog.EnableRows();
  EXPECT_EQ(Enabled(ids), (std::vector<bool>{false, false, true, true, true, true, true}));
}

TEST_F(ShortcutDlgTest, PhoneNumberNeedsANumberAndOkStoresEveryRow) {
  dialog.SetCheck(kShortcutPhoneNumber, true);
  // The target row is still empty, so the store is refused, and the item must not have taken even
  // the check box.
  EXPECT_FALSE(dialog.StoreIntoItem());
  EXPECT_FALSE(shortcut.phoneNumber);
  dialog.SetText(kShortcutTarget, u"5550101");
  dialog.SetCheck(kShortcutDefaultIcon, false);
  dialog.SetText(kShortcutNormalImage, u"\\img\\n.bmp");
  dialog.SetChoiceIndex(kShortcutTextPosition, kShortcutTextTop);
  dialog.zoomColor = 0x0000FF;
  ASSERT_TRUE(dialog.StoreIntoItem());
  EXPECT_TRUE(shortcut.phoneNumber);
  EXPECT_EQ(shortcut.target, u"5550101");
  EXPECT_EQ(shortcut.textPosition, kShortcutTextTop);
  EXPECT_EQ(shortcut.zoomColor, 0x0000FFu);
  // Storing also lays the shortcut out again: the width is that of the picture just named, without
  // a label, because the label is off even though its position was stored.
  EXPECT_EQ(shortcut.rect.right - shortcut.rect.left, 20);
}

TEST(ShortcutTypeTest, FactoryMakesTheShortcutAndItsDialogForTypeTwo) {
  // This test has no fixture, so it fills the table itself and does not depend on the others
  // having run.
  RegisterLauncherItemTypes(ItemTypes());
  EXPECT_NE(dynamic_cast<Shortcut*>(ItemTypes().Create(kShortcut).get()), nullptr);
  EXPECT_NE(dynamic_cast<ShortcutDlg*>(ItemTypes().CreateDialog(kShortcut).get()), nullptr);
}

}  // namespace
