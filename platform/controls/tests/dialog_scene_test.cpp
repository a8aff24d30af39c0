// The controls inside a dialog made from a template, as a program's properties dialog has them:
// a scrolled list, both kinds of combo box and a trackbar, worked by pen; the dialog procedure
// hears every notification and the screen shows the choices.
#include <string>

#include "control_test_support.h"
#include "dialogs/template_writer.h"

namespace ce::controls::testing {
namespace {

constexpr WORD kList = 1091;
constexpr WORD kPlainCombo = 1097;
constexpr WORD kEditCombo = 1052;
constexpr int kSlider = 1014;
// The template names these system classes by ordinal instead of by a string.
constexpr WORD kListOrdinal = 0x83;
constexpr WORD kComboOrdinal = 0x85;

// Kept apart from the host's notes, because these controls have the dialog as their parent and
// notify its procedure.
std::vector<Note>& DialogNotes() {
  static std::vector<Note> notes;
  return notes;
}

INT_PTR CALLBACK SceneProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: {
      for (int i = 0; i < 20; ++i) {
        // Twenty entries, "Step A" to "Step T", more than the list can show, so its scroll bar is
        // needed.
        const std::u16string step = u"Step " + std::u16string(1, static_cast<char16_t>(u'A' + i));
        SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(step.c_str()));
      }
      for (const char16_t* c : {u"Small", u"Medium", u"Large"})
        SendDlgItemMessage(dialog, kPlainCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c));
      for (const char16_t* c : {u"Tahoma", u"Arial"})
        SendDlgItemMessage(dialog, kEditCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c));
      RECT slider{4, 110, 150, 126};
      // Template items are given in dialog units, but CreateWindowEx takes pixels, so the
      // rectangle is converted first.
      MapDialogRect(dialog, &slider);
      HWND trackbar = CreateWindowEx(0, TRACKBAR_CLASS, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, slider.left,
                                     slider.top, slider.right - slider.left, slider.bottom - slider.top, dialog,
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kSlider)), nullptr, nullptr);
      SendMessage(trackbar, TBM_SETRANGE, FALSE, MAKELPARAM(0, 255));
      // TRUE leaves the initial focus to the dialog manager; of the four controls only the
      // trackbar has WS_TABSTOP.
      return TRUE;
    }
    case WM_COMMAND:
    case WM_HSCROLL:
      DialogNotes().push_back(Note{msg, wp, lp});
      return TRUE;
    default: return FALSE;
  }
}

class DialogSceneTest : public ControlTest {
 protected:
  void SetUp() override {
    // The base set-up must run first, because the host it creates becomes the dialog's owner.
    ControlTest::SetUp();
    // Cleared before the dialog exists, so anything sent during its creation is kept in the
    // record. This is why some checks below look only at the last codes.
    DialogNotes().clear();
    dialogs::TemplateWriter writer(WS_POPUP | WS_VISIBLE | DS_SETFONT, RECT{0, 0, 156, 200}, u"Scene");
    writer.AddItem(kListOrdinal, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, RECT{4, 4, 70, 90}, kList, u"");
    writer.AddItem(kComboOrdinal, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{76, 4, 150, 70}, kPlainCombo, u"");
    writer.AddItem(kComboOrdinal, WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_SORT, RECT{76, 40, 150, 100}, kEditCombo, u"");
    dialog_ = CreateDialogIndirectParam(nullptr, writer.get(), host_, &SceneProc, 0);
    ASSERT_NE(dialog_, nullptr);
    Pump();
  }
  std::vector<WORD> CodesFrom(WORD id) const {
    std::vector<WORD> codes;
    for (const Note& n : DialogNotes())
      if (n.msg == WM_COMMAND && LOWORD(n.wp) == id) codes.push_back(HIWORD(n.wp));
    return codes;
  }
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  HWND dialog_ = nullptr;
};

TEST_F(DialogSceneTest, PenWorksEveryControlAndTheDialogHearsIt) {
  // The scrolled list: its bar shows, a tap picks an entry, the bar's arrow scrolls.
  HWND list = Item(kList);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);
  RECT row{};
  // Index 2 is "Step C". The rectangle is mapped to the screen as two points, as the pen works in
  // screen coordinates.
  SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row));
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&row), 2);
  Tap(CentreOf(row));
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(CodesFrom(kList), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE}));
  EXPECT_TRUE(SameColour(PaintedPixel(POINT{row.right - 2, row.top + 1}), GetSysColor(COLOR_HIGHLIGHT)));
  const RECT list_box = ScreenRectOf(list);
  // Four pixels in from the lower right corner lies the bar's down arrow. One tap scrolls one
  // line, so the top index goes from 0 to 1.
  Tap(POINT{list_box.right - 4, list_box.bottom - 4});
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 1);

  // The drop-down list opens, and a tap on an entry picks it.
  HWND plain = Item(kPlainCombo);
  Tap(CentreOf(ScreenRectOf(plain)));
  EXPECT_TRUE(SendMessage(plain, CB_GETDROPPEDSTATE, 0, 0));
  // The closed box is measured because the list drops directly below it.
  const RECT closed = ScreenRectOf(plain);
  const int row_height = static_cast<int>(SendMessage(plain, CB_GETITEMHEIGHT, 0, 0));
  // Skips one border pixel and two rows, then goes half a row further to hit the middle of the
  // third entry. With rows of 16 that is 41 pixels below the box, on Large.
  Tap(POINT{closed.left + 10, closed.bottom + 1 + row_height * 2 + row_height / 2});
  EXPECT_FALSE(SendMessage(plain, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessage(plain, CB_GETCURSEL, 0, 0), 2);
  const auto plain_codes = CodesFrom(kPlainCombo);
  ASSERT_GE(plain_codes.size(), 3u);
  // The tap that opens the list may also report focus, so only the closing sequence is compared.
  EXPECT_EQ(std::vector<WORD>(plain_codes.end() - 3, plain_codes.end()),
            (std::vector<WORD>{CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}));

  // The drop-down with an edit field takes the picked name into its field.
  HWND edit_combo = Item(kEditCombo);
  const RECT edit_box = ScreenRectOf(edit_combo);
  // The drop button is at the right end; a tap on the text part would only move the focus.
  Tap(POINT{edit_box.right - 4, (edit_box.top + edit_box.bottom) / 2});
  EXPECT_TRUE(SendMessage(edit_combo, CB_GETDROPPEDSTATE, 0, 0));
  // The middle of the first row. Sorting has put Arial there although Tahoma was added first. The
  // row height measured on the other combo is used again, so both need rows of equal height.
  Tap(POINT{edit_box.left + 10, edit_box.bottom + 1 + row_height / 2});
  WCHAR name[32] = {};
  GetDlgItemText(dialog_, kEditCombo, name, 32);
  EXPECT_EQ(std::u16string(name), u"Arial");

  // The trackbar reports where the pen takes it.
  HWND slider = Item(kSlider);
  RECT thumb{};
  // The thumb's position is asked for rather than worked out, so the pen lands on it whatever the
  // trackbar's margins are.
  SendMessage(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  MapWindowPoints(slider, nullptr, reinterpret_cast<POINT*>(&thumb), 2);
  const POINT grab = CentreOf(thumb);
  PenDown(grab);
  PenMove(POINT{grab.x + 80, grab.y});
  PenUp(POINT{grab.x + 80, grab.y});
  std::vector<WORD> slider_codes;
  // The lp of a scroll message holds the trackbar's handle, which keeps scroll messages from other
  // sources out.
  for (const Note& n : DialogNotes())
    if (n.msg == WM_HSCROLL && reinterpret_cast<HWND>(n.lp) == slider) slider_codes.push_back(LOWORD(n.wp));
  // The single move gives one TB_THUMBTRACK; the release gives the final position and then the end
  // of tracking.
  EXPECT_EQ(slider_codes, (std::vector<WORD>{TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}));
  // Only a move away from 0 is checked, since the exact value depends on the trackbar's width in
  // pixels.
  EXPECT_GT(SendMessage(slider, TBM_GETPOS, 0, 0), 0);
}

}  // namespace
}  // namespace ce::controls::testing
