/*
 * Runs the meter dialog and its layout pages through scripted steps: DoModal blocks while each
 * step acts on a window, and the test then checks the meter, the page's layout or the message
 * boxes that were read. A script has to end every window it opens, or DoModal would not return by
 * itself. The fixture supplies a card folder, a plain folder, one picture and an Enhanced battery
 * meter that is already built.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/ui_thread_work.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/list/list_rows.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "foundation/files/file_system.h"
#include "info/meter/meter.h"
#include "info/meter/meter_dlg.h"
#include "info/meter/meter_layout_pages.h"
#include "meter_fixture.h"

namespace {

using namespace meter_tests;
using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::Command;
using foundation::dialogs::testing::ReadBox;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::SeenBox;
using foundation::dialogs::testing::TextOf;
using Step = std::function<void(HWND)>;

// A folder of the root, made a storage card as the device marks one.
void MakeCard(const std::u16string& name) {
  const std::u16string path = u"\\" + name;
  CreateDirectory(path.c_str(), nullptr);
  // Windows CE marks a storage card's folder with the temporary attribute. It is set in a separate
  // call, so a folder left from an earlier test gets it as well.
  SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_TEMPORARY);
}

// A choice picked in the row's list, as the dialog hears of it.
Step Pick(LDialog& dialog, int row, int index) {
  // The index is set first so that the handler finds the new choice. The message is posted, so it
  // is handled by the dialog's own loop after this step has returned. The dialog is held by
  // reference and must outlive the step.
  return [&dialog, row, index](HWND window) {
    dialog.SetChoiceIndex(row, index);
    PostMessage(window, WM_COMMAND, MAKEWPARAM(row, kRowChoicePicked), 0);
  };
}

// Whether the dialog's list shows the row enabled.
bool Enabled(HWND dialog, int row) {
  for (const LDialogRow* listed : foundation::dialogs::testing::ListedRows(dialog))
    if (listed->id == row) return listed->enabled;
  // A row that is not listed counts as not enabled.
  return false;
}

class MeterDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ImagingReady());
    BindUiThread();
    MakeCard(u"SD Card");
    // The counterpart to the card: a folder in the same place without the attribute, which the
    // device choice must leave out.
    CreateDirectory(u"\\Plain Folder", nullptr);
    PutFile(u"\\Skins\\back.bmp", SolidBitmapFile(40, 10, 0x404040));
    meter = std::make_unique<Meter>();
    meter->owner = &owner;
    meter->kind = kMeterBattery;
    meter->style = kMeterEnhanced;
    // Four different values, so a test can tell that the rectangle came through an OK untouched.
    meter->textRect = RECT{1, 2, 3, 4};
    // Building the meter subscribes it to its battery event, which the cancel test later expects
    // to find unchanged.
    meter->Rebuild();
  }
  // Work still queued for the UI thread is dropped, so that none of it runs during a later test.
  void TearDown() override { DiscardPostedUiWork(); }

  // Opens the dialog on the meter and runs the steps in it; the last one should end it.
  bool Run(MeterDlg& dialog, std::vector<Step> steps) {
    // The dialog takes its starting values from the item and writes them back to it, so the item
    // must be set before DoModal.
    dialog.item = meter.get();
    bool ok = false;
    RunSteps([&] { ok = dialog.DoModal(nullptr); }, std::move(steps));
    EXPECT_FALSE(Abandoned());
    return ok;
  }

  MeterOwner owner;
  std::unique_ptr<Meter> meter;
};

TEST_F(MeterDialog, DeviceChoiceOffersMyDeviceAndEveryCard) {
  const MeterDlg dialog;
  std::vector<std::u16string> offered;
  for (int i = 0; i < dialog.deviceCount; ++i) offered.push_back(dialog.GetOptionText(kMeterDeviceRow, i));
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(offered.front(), u"My Device");
  EXPECT_EQ(std::count(offered.begin(), offered.end(), u"SD Card"), 1);
  // The plain folder shows that the attribute decides, not merely being a folder in the root.
  EXPECT_EQ(std::count(offered.begin(), offered.end(), u"Plain Folder"), 0);
  // The index one past the count has no text, so `deviceCount` covers all the options offered.
  EXPECT_EQ(dialog.GetOptionText(kMeterDeviceRow, dialog.deviceCount), u"");
}

TEST_F(MeterDialog, StorageRowsAreGreyedUnlessStorageIsChosenAtOnce) {
  MeterDlg dialog;
  std::vector<bool> seen;
  const auto look = [&](HWND window) {
    seen.push_back(Enabled(window, kMeterDeviceRow));
    seen.push_back(Enabled(window, kMeterDisplayRow));
  };
  Run(dialog, {look, Pick(dialog, kMeterTypeRow, kMeterStorage), look, Pick(dialog, kMeterTypeRow, kMeterVolume), look,
               Command(kCancelCommand)});
  // Each look adds the device row and then the display row: both greyed for the battery, enabled
  // once storage is picked, greyed again for volume. No OK is needed in between.
  EXPECT_EQ(seen, (std::vector<bool>{false, false, true, true, false, false}));
}

// The first case finds the card although the letter case differs. An unknown card, the root's path
// and an empty name all fall back to the first option.
TEST_F(MeterDialog, StoredDeviceSelectsItsCardOrTheFirstOption) {
  const struct {
    const char16_t* device;
    const char16_t* shown;
  } cases[] = {
      {u"sd card", u"SD Card"},
      {u"Gone Card", u"My Device"},
      {u"\\", u"My Device"},
      {u"", u"My Device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.device, c.device + std::char_traits<char16_t>::length(c.device)));
    meter->device = c.device;
    // With storage as the kind, the device row has to be enabled even where the stored device was
    // not found.
    meter->kind = kMeterStorage;
    // A new dialog for each case keeps the selection of the case before from showing through.
    MeterDlg dialog;
    std::u16string shown;
    bool enabled = false;
    Run(dialog, {[&](HWND window) {
                   shown = dialog.GetOptionText(kMeterDeviceRow, dialog.GetChoiceIndex(kMeterDeviceRow));
                   enabled = Enabled(window, kMeterDeviceRow);
                 },
                 Command(kCancelCommand)});
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(enabled);
  }
}

TEST_F(MeterDialog, LayoutOpensThePageOfTheStyleChosenNow) {
  const struct {
    int style;
    const char16_t* title;
  } cases[] = {{kMeterZep1, u"ZEP 1.x"}, {kMeterEnhanced, u"Enhanced"}, {kMeterPocketPlus, u"PocketPlus"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    meter->style = kMeterPocketPlus - c.style;  // never the style chosen
    MeterDlg dialog;
    std::u16string front;
    Run(dialog, {Pick(dialog, kMeterStyleRow, c.style), Command(kMeterLayoutRow),
                 [&](HWND page) {
                   front = TextOf(page);
                   // This cancel closes the page; the one after it closes the meter dialog
                   // beneath.
                   Command(kCancelCommand)(page);
                 },
                 Command(kCancelCommand)});
    EXPECT_EQ(front, c.title);
    // The style was picked in the dialog but never confirmed, so the page followed the row while
    // the meter kept its own style.
    EXPECT_EQ(meter->style, kMeterPocketPlus - c.style);
  }
}

TEST_F(MeterDialog, OkWritesTheRowsAndRebuildsWithOneSubscription) {
  // The script has no row picked below, so it must be the same after OK.
  meter->script = {{3, u"Beta"}};
  MeterDlg dialog;
  const int card = [&] {
    for (int i = 0; i < dialog.deviceCount; ++i)
      if (dialog.GetOptionText(kMeterDeviceRow, i) == u"SD Card") return i;
    return -1;
  }();
  // "My Device" is option 0, so a card's index is at least 1; -1 means that the card was not
  // offered at all.
  ASSERT_GT(card, 0);
  const bool ok = Run(dialog, {Pick(dialog, kMeterStyleRow, kMeterZep1), Pick(dialog, kMeterTypeRow, kMeterStorage),
                               Pick(dialog, kMeterDeviceRow, card), Pick(dialog, kMeterDisplayRow, kStorageTotal),
                               Command(kDoneCommand)});
  EXPECT_TRUE(ok);
  EXPECT_EQ(meter->style, kMeterZep1);
  EXPECT_EQ(meter->kind, kMeterStorage);
  EXPECT_EQ(meter->device, u"SD Card");
  EXPECT_EQ(meter->storageDisplay, kStorageTotal);
  EXPECT_EQ(meter->script, (Script{{3, u"Beta"}}));
  EXPECT_EQ(meter->textRect.bottom, 4);
  // Rebuilt: listening to the memory tick alone, and showing the card's total.
  EXPECT_EQ(owner.host.Events(), (std::map<int, std::size_t>{{19, 1}}));
  // Only the wording is compared, since the number depends on the disk the test runs on.
  EXPECT_NE(meter->line1.find(u"M Total"), std::u16string::npos);
}

TEST_F(MeterDialog, CancelLeavesTheMeterAsItWas) {
  MeterDlg dialog;
  const bool ok = Run(dialog, {Pick(dialog, kMeterStyleRow, kMeterZep1), Pick(dialog, kMeterTypeRow, kMeterMemory),
                               Command(kCancelCommand)});
  EXPECT_FALSE(ok);
  EXPECT_EQ(meter->style, kMeterEnhanced);
  EXPECT_EQ(meter->kind, kMeterBattery);
  // One battery subscription, the one made in SetUp: cancelling neither removed it nor added the
  // memory meter's.
  EXPECT_EQ(owner.host.Events(), (std::map<int, std::size_t>{{16, 1}}));
}

// Runs a page, lets `edit` change its rows, confirms it; reads a message box and cancels the page
// when it stays open. True when it closed with OK.
template <class Page>
bool ConfirmPage(Page& page, const std::function<void(Page&)>& edit, std::vector<SeenBox>& seen, bool& stayed) {
  bool ok = false;
  // `stayed` is reset because callers reuse one variable for several pages, while `seen` keeps
  // growing across the calls.
  stayed = false;
  RunSteps([&] { ok = page.DoModal(nullptr); },
           {[&](HWND) { edit(page); }, Command(kDoneCommand),
            [&](HWND front) {
              // After a refusal with a message the box is in front and is read here. After a
              // silent refusal the page itself is in front, and there is nothing to read.
              if (front != page.GetHwnd()) ReadBox(seen)(front);
            },
            [&](HWND front) {
              // The page still in front means that OK was refused; it is cancelled so that DoModal
              // can return.
              if (front == page.GetHwnd()) {
                stayed = true;
                Command(kCancelCommand)(front);
              }
            }});
  EXPECT_FALSE(Abandoned());
  return ok;
}

TEST_F(MeterDialog, PagesRefuseAMissingPictureWithTheirMessage) {
  std::vector<SeenBox> seen;
  bool stayed = false;
  ZEP1Dlg zep1(MeterLayout{});
  // The pages are refused for different reasons: here a path with no file behind it, next an empty
  // path, and last an overlay without a background.
  EXPECT_FALSE(ConfirmPage<ZEP1Dlg>(zep1, [](ZEP1Dlg& p) { p.SetText(100, u"\\Skins\\none.bmp"); }, seen, stayed));
  EXPECT_TRUE(stayed);
  PPlusDlg plus(MeterLayout{});
  EXPECT_FALSE(ConfirmPage<PPlusDlg>(plus, [](PPlusDlg& p) { p.SetText(100, u""); }, seen, stayed));
  EXPECT_TRUE(stayed);
  ZEP2Dlg enhanced(MeterLayout{});
  EXPECT_FALSE(ConfirmPage<ZEP2Dlg>(
      enhanced, [](ZEP2Dlg& p) { p.SetText(200, u"\\Skins\\back.bmp"); }, seen, stayed));
  EXPECT_TRUE(stayed);
  // One box per page, in the order the pages ran, so the indexes below match them.
  ASSERT_EQ(seen.size(), 3u);
  for (const SeenBox& box : seen) EXPECT_EQ(box.caption, u"Error");
  EXPECT_TRUE(seen[0].Says(u"You must specify a valid image"));
  EXPECT_TRUE(seen[1].Says(u"You must specify a valid image"));
  EXPECT_TRUE(seen[2].Says(u"You must specify a valid background image"));
}

TEST_F(MeterDialog, EnhancedPageStaysOpenSilentlyWithoutAnOverlay) {
  std::vector<SeenBox> seen;
  bool stayed = false;
  // The page starts with an overlay and the row is then emptied, which shows that OK judges the
  // row and not the layout handed in. The background exists, so the missing overlay is the only
  // reason left to stay open.
  ZEP2Dlg page(MeterLayout{.imagePath2 = u"\\Skins\\bar.bmp"});
  EXPECT_FALSE(ConfirmPage<ZEP2Dlg>(
      page,
      [](ZEP2Dlg& p) {
        p.SetText(100, u"\\Skins\\back.bmp");
        p.SetText(200, u"");
      },
      seen, stayed));
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(seen.empty());
}

TEST_F(MeterDialog, PagesGiveTheirRowsBackOnOk) {
  std::vector<SeenBox> seen;
  bool stayed = false;
  // The bottom row is not edited below, so its 8 must survive being written as text and parsed
  // again.
  ZEP2Dlg enhanced(MeterLayout{.textRect = RECT{5, 6, 7, 8}});
  EXPECT_TRUE(ConfirmPage<ZEP2Dlg>(
      enhanced,
      [](ZEP2Dlg& p) {
        p.SetText(100, u"\\Skins\\back.bmp");
        // The overlay and charging paths need no file behind them, because the page looks only for
        // the background on disk.
        p.SetText(200, u"\\Skins\\bar.bmp");
        p.SetText(300, u"\\Skins\\charge.bmp");
        p.SetChoiceIndex(400, 1);
        p.SetText(500, u"12");
        // Not a number, so the top is expected to become 0 rather than keep its 6.
        p.SetText(600, u"left");
        p.SetText(700, u"-3");
        p.SetCheck(900, true);
      },
      seen, stayed));
  EXPECT_EQ(enhanced.layout.imagePath3, u"\\Skins\\charge.bmp");
  EXPECT_EQ(enhanced.layout.direction, kMeterVertical);
  EXPECT_EQ(enhanced.layout.textRect.left, 12);
  EXPECT_EQ(enhanced.layout.textRect.top, 0);
  EXPECT_EQ(enhanced.layout.textRect.right, -3);
  EXPECT_EQ(enhanced.layout.textRect.bottom, 8);
  EXPECT_TRUE(enhanced.layout.opposite);

  ZEP1Dlg zep1(MeterLayout{});
  EXPECT_TRUE(ConfirmPage<ZEP1Dlg>(
      zep1,
      [](ZEP1Dlg& p) {
        p.SetText(100, u"\\Skins\\back.bmp");
        p.SetChoiceIndex(200, kMeterTextBelow);
      },
      seen, stayed));
  EXPECT_EQ(zep1.layout.imagePath1, u"\\Skins\\back.bmp");
  EXPECT_EQ(zep1.layout.textPosition, kMeterTextBelow);
  EXPECT_TRUE(seen.empty());

  // Cancel gives nothing back.
  ZEP1Dlg cancelled(MeterLayout{.imagePath1 = u"\\Skins\\old.bmp"});
  // The steps are run directly because ConfirmPage would press OK. The row is changed before the
  // cancel, so an edit that reached the layout early would show.
  RunSteps([&] { cancelled.DoModal(nullptr); },
           {[&](HWND) { cancelled.SetText(100, u"\\Skins\\back.bmp"); }, Command(kCancelCommand)});
  EXPECT_EQ(cancelled.layout.imagePath1, u"\\Skins\\old.bmp");
}

}  // namespace
