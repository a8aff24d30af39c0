/*
 * Checks the pickers by running them as real modal dialogs and comparing the fields they leave
 * behind. A dialog test sets up the picker, calls DoModal through RunScripted and reads or changes
 * controls from the script, keeping what it saw in locals that are checked once the dialog has
 * closed. Scripts post the closing command instead of sending it, so the script returns before the
 * dialog handles it. Number parsing and the SetFont/GetFont round trip need no dialog.
 */
#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/framework/dialog_wnd.h"
#include "foundation/dialogs/pickers/color_dlg.h"
#include "foundation/dialogs/pickers/font_dlg.h"
#include "foundation/dialogs/pickers/picker_shell.h"
#include "foundation/dialogs/testing/scripted_dialog.h"

namespace {

using foundation::dialogs::kDoneCommand;
using foundation::dialogs::ParseLeadingInt;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::RunScripted;

TEST(PickerFieldsTest, NumbersAreReadFromTheStartOfTheText) {
  const std::pair<const char16_t*, int> cases[] = {
      {u"12", 12}, {u"12a", 12}, {u"abc", 0}, {u"", 0}, {u"300", 300}, {u" 7", 7}, {u"99999999999", 0x7FFFFFFF},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseLeadingInt(text), value) << std::u16string(text).size();
  EXPECT_EQ(ParseLeadingInt(nullptr), 0);
}

TEST(FontDlgTest, SetFontThenGetFontKeepsTheFontWithoutClearType) {
  Font font;
  ASSERT_TRUE(font.Create(u"Tahoma", 11, kFontBold | kFontUnderline | kFontOutline, 1));
  font.textColor = RGB(10, 20, 30);
  font.shadowColor = RGB(40, 50, 60);
  CFontDlg picker;
  // SetFont answers with the number of face characters copied, 6 for "Tahoma". The font's
  // kFontOutline bit shows up as the picker's glow.
  EXPECT_EQ(picker.SetFont(font), 6);
  EXPECT_TRUE(picker.bold && picker.underline && picker.glow);
  EXPECT_FALSE(picker.italic || picker.strikeout || picker.shadow);
  Font back;
  picker.GetFont(back);
  EXPECT_EQ(std::u16string(back.face), u"Tahoma");
  EXPECT_EQ(back.size, 11);
  EXPECT_EQ(back.style, kFontBold | kFontUnderline | kFontOutline);
  EXPECT_EQ(back.textColor, RGB(10, 20, 30));
  EXPECT_EQ(back.shadowColor, RGB(40, 50, 60));
  EXPECT_EQ(back.clearType, 0);
  EXPECT_NE(back.GetHandle(), nullptr);
}

void Click(HWND dialog, int id) {
  // BM_CLICK toggles the box and notifies the dialog as a tap would; setting the check state
  // directly would send no notification, and the dialog could not react.
  SendMessage(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::vector<std::u16string> ComboItems(HWND combo) {
  std::vector<std::u16string> items;
  const auto count = SendMessage(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // CB_GETLBTEXT is given no buffer size, so an entry may have at most 63 characters plus its
    // terminator.
    WCHAR text[64] = {};
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.emplace_back(text);
  }
  return items;
}

TEST(FontDlgTest, ShowsTheFontAndShadowAndGlowExcludeEachOther) {
  Font font;
  font.Create(u"Tahoma", 9, kFontOutline, 0);
  CFontDlg picker;
  picker.SetFont(font);
  std::vector<std::u16string> faces;
  std::vector<std::u16string> sizes;
  std::u16string faceShown;
  std::u16string sizeShown;
  bool glowBefore = false;
  bool glowAfter = true;
  bool ok = false;
  RunScripted([&] { ok = picker.DoModal(nullptr); },
              [&](HWND w) {
                faces = ComboItems(GetDlgItem(w, kFontFaceCombo));
                sizes = ComboItems(GetDlgItem(w, kFontSizeCombo));
                faceShown = CDialogWnd::GetItemText(GetDlgItem(w, kFontFaceCombo));
                sizeShown = CDialogWnd::GetItemText(GetDlgItem(w, kFontSizeCombo));
                glowBefore = IsDlgButtonChecked(w, kFontGlowCheck) == BST_CHECKED;
                // Glow is on from kFontOutline, so this click must turn it off. The click is sent,
                // not posted, so the dialog has dealt with it before the next line reads the box.
                Click(w, kFontShadowCheck);
                glowAfter = IsDlgButtonChecked(w, kFontGlowCheck) == BST_CHECKED;
                PostMessage(w, WM_COMMAND, kDoneCommand, 0);
              });
  EXPECT_FALSE(Abandoned());
  ASSERT_TRUE(ok);
  EXPECT_NE(std::find(faces.begin(), faces.end(), u"Tahoma"), faces.end());
  // Windows lists the vertical variant of a font under its name with a leading '@'; the picker
  // must leave those out.
  for (const auto& face : faces) EXPECT_NE(face.front(), u'@');
  const std::vector<std::u16string> expectedSizes{u"6",  u"7",  u"8",  u"9",  u"10", u"11", u"12",
                                                  u"14", u"16", u"20", u"24", u"28", u"36"};
  EXPECT_EQ(sizes, expectedSizes);
  EXPECT_EQ(faceShown, u"Tahoma");
  EXPECT_EQ(sizeShown, u"9");
  EXPECT_TRUE(glowBefore);
  EXPECT_FALSE(glowAfter);
  Font result;
  picker.GetFont(result);
  // Masking with both bits proves two things at once: the shadow was stored and the outline was
  // removed.
  EXPECT_EQ(result.style & (kFontDropShadow | kFontOutline), kFontDropShadow);
}

TEST(FontDlgTest, SizeFieldReadsItsLeadingNumber) {
  // The script copies the text through an init-capture because C++17 does not let a lambda capture
  // a structured binding by its plain name.
  for (const auto& [typed, size] : {std::pair{u"12a", 12}, std::pair{u"abc", 0}}) {
    CFontDlg picker;
    RunScripted([&] { picker.DoModal(nullptr); },
                [typed = typed](HWND w) {
                  SetDlgItemText(w, kFontSizeCombo, typed);
                  PostMessage(w, WM_COMMAND, IDOK, 0);
                });
    EXPECT_EQ(picker.size, size);
  }
}

int Slider(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessage(dialog, id, TBM_GETPOS, 0, 0)); }

TEST(ColorDlgTest, StartsFromTheColourAndHoldsTypedComponentsInRange) {
  CColorDlg picker;
  picker.color = RGB(10, 128, 250);
  int start[3] = {};
  int red = -1;
  bool ok = false;
  RunScripted([&] { ok = picker.DoModal(nullptr); },
              [&](HWND w) {
                start[0] = Slider(w, kRedSlider);
                start[1] = Slider(w, kGreenSlider);
                start[2] = Slider(w, kBlueSlider);
                SetDlgItemText(w, kRedField, u"300");
                // Read straight after the text is set, with no turn of the message loop between,
                // so the slider must already have followed the field.
                red = Slider(w, kRedSlider);
                SetDlgItemText(w, kBlueField, u"abc");
                PostMessage(w, WM_COMMAND, kDoneCommand, 0);
              });
  ASSERT_TRUE(ok);
  EXPECT_EQ(start[0], 10);
  EXPECT_EQ(start[1], 128);
  EXPECT_EQ(start[2], 250);
  EXPECT_EQ(red, 255);
  // Red 300 was held at 255, green was left alone, and blue "abc" reads as 0.
  EXPECT_EQ(picker.color, RGB(255, 128, 0));
}

TEST(ColorDlgTest, TapOnTheSpectrumPicksItsPixel) {
  CColorDlg picker;
  picker.color = RGB(1, 2, 3);
  RECT area{};
  COLORREF expected = CLR_INVALID;
  bool ok = false;
  RunScripted([&] { ok = picker.DoModal(nullptr); },
              [&](HWND w) {
                // Carries out any pending paint now, so that the area and bitmap are read after
                // the dialog has drawn itself.
                UpdateWindow(w);
                area = picker.spectrumArea;
                // A point a quarter into the picture's width, a third down: a saturated colour.
                const int x = area.left + (area.right - area.left) / 4;
                // On the 184 by 42 picture the point lies 46 pixels right and 14 down from its
                // corner.
                const int y = area.top + (area.bottom - area.top) / 3;
                HDC memory = CreateCompatibleDC(nullptr);
                HGDIOBJ old = SelectObject(memory, picker.spectrum.bitmap);
                // The tap point is in the dialog's client coordinates; taking off the area's
                // corner gives the bitmap's own.
                expected = GetPixel(memory, x - area.left, y - area.top);
                SelectObject(memory, old);
                DeleteDC(memory);
                SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
                SendMessage(w, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
                PostMessage(w, WM_COMMAND, kDoneCommand, 0);
              });
  ASSERT_TRUE(ok);
  // With 64-pixel icons the picture is twice as large each way.
  const bool large = GetSystemMetrics(SM_CXICON) == 64;
  EXPECT_EQ(area.right - area.left, large ? 368 : 184);
  EXPECT_EQ(area.bottom - area.top, large ? 84 : 42);
  // GetPixel gives CLR_INVALID for a point outside the bitmap. The colour must also differ from
  // the starting one, or the last check would pass without any pick.
  EXPECT_NE(expected, CLR_INVALID);
  EXPECT_NE(expected, RGB(1, 2, 3));
  EXPECT_EQ(picker.color, expected);
}

}  // namespace
