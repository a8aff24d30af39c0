// The controls on a headless device, driven as a person would: taps and keys pick from the list
// box and both kinds of combo box, the drop-down opens and closes, the trackbar follows the pen,
// the scrolled list's bar is dragged, and a popup menu with a cascade answers pen and keys.
#include <cstdio>

#include "probe_device.h"
#include "commctrl.h"
#include "probe_ids.h"

namespace e2e {
namespace {

constexpr int kBorder = 1;  // WS_BORDER
// cectl moves a dragged pen once a frame (16 ms): a drag this long stops halfway, then at its end.
constexpr int kTwoStepDragMs = 32;

std::string Note(int id, int code) { return "command " + std::to_string(id) + " " + std::to_string(code); }

class ControlsE2eTest : public ProbeDeviceTest {
 protected:
  void SetUp() override {
    ProbeDeviceTest::SetUp();
    if (HasFatalFailure()) return;
    RunProbe("controls", "Controls");
  }
  int RowHeight(int id) const {
    const auto heights = Numbers("rowheight " + std::to_string(id));
    return heights.empty() ? 0 : heights.back();
  }
  // The centre of a list box's row, on the screen.
  POINT ListRow(int id, int row) const {
    const RECT r = Reported("window", id);
    const int h = RowHeight(id);
    return POINT{(r.left + r.right) / 2, r.top + kBorder + h * row + h / 2};
  }
  std::vector<WindowInfo> Menus() {
    std::vector<WindowInfo> menus;
    for (const WindowInfo& w : device().WindowList())
      if (w.visible && w.class_name == "ce_MenuPopup") menus.push_back(w);
    return menus;
  }
  // The centre of row `row` of an open menu of `rows` rows of one height.
  static POINT MenuRow(const RECT& menu, int row, int rows) {
    const int h = (menu.bottom - menu.top) / rows;
    return POINT{(menu.left + menu.right) / 2, menu.top + h * row + h / 2};
  }
  // The open drop-down list of a combo box: a top-level list box window.
  bool DroppedList(RECT& rect) {
    for (const WindowInfo& w : device().WindowList())
      if (w.visible && w.class_name == "ListBox") {
        rect = w.rect;
        return true;
      }
    return false;
  }
  void OpenMenu() {
    ASSERT_TRUE(device().Tap(Centre(Reported("window", IDC_MENU))));
    ASSERT_TRUE(WaitFor([&] { return Menus().size() == 1; }));
  }
};

TEST_F(ControlsE2eTest, TapsAndKeysPickFromTheListsAndComboBoxes) {
  for (const int id : {IDC_LIST, IDC_LONGLIST, IDC_SLIDER, IDC_MENU, IDOK}) {
    SCOPED_TRACE(id);
    const RECT mapped = Reported("rect", id);
    const RECT placed = Reported("window", id);
    EXPECT_TRUE(mapped.left == placed.left && mapped.top == placed.top && mapped.right == placed.right &&
                mapped.bottom == placed.bottom);
  }
  // A combo box's template height is its dropped height; closed, it keeps the template's top and width.
  for (const int id : {IDC_PICK, IDC_FONT}) {
    const RECT mapped = Reported("rect", id);
    const RECT placed = Reported("window", id);
    EXPECT_TRUE(mapped.left == placed.left && mapped.top == placed.top && mapped.right == placed.right) << id;
  }

  // The list box: a tap picks a row, Down moves on; the picked row shows highlighted.
  const POINT third = ListRow(IDC_LIST, 2);
  ASSERT_TRUE(device().Tap(third));
  EXPECT_TRUE(LogHas("sel 1101 2"));
  EXPECT_TRUE(LogHas("command 1101 " + std::to_string(LBN_SELCHANGE)));
  const RECT list = Reported("window", IDC_LIST);
  EXPECT_TRUE(ScreenShows([&](const Image& shot) {
    return !IsLight(shot.At(POINT{list.right - 6, third.y})) &&
           IsLight(shot.At(POINT{list.right - 6, ListRow(IDC_LIST, 0).y}));
  }));
  ASSERT_TRUE(device().Key("down"));
  EXPECT_TRUE(LogHas("sel 1101 3"));

  // The drop-down list opens under its field, a tap on its third row picks it and closes it.
  const RECT pick = Reported("window", IDC_PICK);
  ASSERT_TRUE(device().Tap(Centre(pick)));
  EXPECT_TRUE(LogHas(Note(IDC_PICK, CBN_DROPDOWN)));
  const int row = RowHeight(IDC_PICK);
  RECT dropped{};
  ASSERT_TRUE(WaitFor([&] { return DroppedList(dropped); }));
  EXPECT_EQ(dropped.left, pick.left);
  EXPECT_GE(dropped.top, pick.bottom - 1);
  // Its frame shows, and the picked row's text inside it.
  EXPECT_TRUE(ScreenShows([&](const Image& shot) {
    return IsDark(shot.At(POINT{dropped.left, (dropped.top + dropped.bottom) / 2})) &&
           AnyDark(shot, RECT{dropped.left + 3, dropped.top + 1 + row * 2 + 2, dropped.right - 3,
                              dropped.top + 1 + row * 3 - 2});
  }));
  ASSERT_TRUE(device().Tap(POINT{dropped.left + 10, dropped.top + 1 + row * 2 + row / 2}));
  EXPECT_TRUE(LogHas("sel 1103 2"));
  EXPECT_TRUE(LogHas(Note(IDC_PICK, CBN_CLOSEUP)));
  EXPECT_TRUE(WaitFor([&] { return !DroppedList(dropped); }));
  // Up picks the row above with the list closed.
  ASSERT_TRUE(device().Key("up"));
  EXPECT_TRUE(LogHas("sel 1103 1"));
  // Opened and closed again by its field, it picks nothing.
  std::size_t from = LogLines().size();
  ASSERT_TRUE(device().Tap(Centre(pick)));
  ASSERT_TRUE(LogHas(Note(IDC_PICK, CBN_DROPDOWN), from));
  ASSERT_TRUE(WaitFor([&] { return DroppedList(dropped); }));
  ASSERT_TRUE(device().Tap(Centre(pick)));
  EXPECT_TRUE(LogHas(Note(IDC_PICK, CBN_CLOSEUP), from));
  EXPECT_TRUE(Numbers("sel 1103", from).empty());

  // The drop-down combo box opens by its arrow and takes the picked row.
  const RECT font = Reported("window", IDC_FONT);
  ASSERT_TRUE(device().Tap(POINT{font.right - 4, (font.top + font.bottom) / 2}));
  EXPECT_TRUE(LogHas(Note(IDC_FONT, CBN_DROPDOWN)));
  const int font_row = RowHeight(IDC_FONT);
  RECT font_list{};
  ASSERT_TRUE(WaitFor([&] { return DroppedList(font_list); }));
  ASSERT_TRUE(device().Tap(POINT{font_list.left + 10, font_list.top + 1 + font_row + font_row / 2}));
  EXPECT_TRUE(LogHas("sel 1104 1"));
  EXPECT_TRUE(LogHas(Note(IDC_FONT, CBN_CLOSEUP)));
}

TEST_F(ControlsE2eTest, TrackbarFollowsThePenAndTheListBarReportsItsDrag) {
  const RECT thumb = Reported("thumb", IDC_SLIDER);
  const POINT grab = Centre(thumb);
  COLORREF thumb_colour = CLR_INVALID;
  ASSERT_TRUE(ScreenShows([&](const Image& shot) {
    thumb_colour = shot.At(grab);
    return !IsLight(thumb_colour) && shot.At(POINT{thumb.left + 4, thumb.top + 4}) == thumb_colour;
  }));
  // Two frames of a drag: the pen stops on its way once, then at the end.
  ASSERT_TRUE(device().Drag(grab.x, grab.y, grab.x + 80, grab.y, kTwoStepDragMs));
  ASSERT_TRUE(WaitFor([&] {
    const auto codes = Numbers("hscroll");
    return !codes.empty() && codes.back() == TB_ENDTRACK;
  }));
  const auto lines = LogLines();
  std::vector<int> codes;
  std::vector<int> positions;
  for (const std::string& line : lines) {
    int code = 0, pos = 0;
    if (std::sscanf(line.c_str(), "hscroll %d %d", &code, &pos) == 2) {
      codes.push_back(code);
      positions.push_back(pos);
    }
  }
  EXPECT_EQ(codes, (std::vector<int>{TB_THUMBTRACK, TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}));
  ASSERT_EQ(positions.size(), 4u);
  EXPECT_GT(positions[0], 0);
  EXPECT_GT(positions[1], positions[0]);
  EXPECT_EQ(positions[2], positions[1]);
  const RECT moved = Reported("thumb", IDC_SLIDER);
  EXPECT_GT(moved.left, thumb.left);
  EXPECT_TRUE(ScreenShows([&](const Image& shot) {
    return shot.At(Centre(moved)) == thumb_colour && shot.At(grab) != thumb_colour;
  }));

  // The scrolled list's thumb starts under its top arrow; dragged down, the list scrolls.
  const RECT list = Reported("window", IDC_LONGLIST);
  int bar_width = 0, arrow = 0;
  for (const std::string& line : LogLines()) std::sscanf(line.c_str(), "metrics %d %d", &bar_width, &arrow);
  ASSERT_GT(arrow, 0);
  const POINT bar_thumb{list.right - kBorder - bar_width / 2, list.top + kBorder + arrow + 3};
  ASSERT_TRUE(device().Drag(bar_thumb.x, bar_thumb.y, bar_thumb.x, bar_thumb.y + 40, kTwoStepDragMs));
  ASSERT_TRUE(WaitFor([&] { return !Numbers("top").empty(); }));
  EXPECT_EQ(Numbers("vscroll"), (std::vector<int>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  EXPECT_GT(Numbers("top").back(), 0);
}

TEST_F(ControlsE2eTest, PopupMenuReturnsTheCommandChosenByPenOrKeysAndZeroWhenDismissed) {
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  const auto opened = Menus();
  ASSERT_EQ(opened.size(), 1u);
  const RECT top = opened[0].rect;
  ASSERT_TRUE(device().Tap(MenuRow(top, 1, 3)));
  ASSERT_TRUE(WaitFor([&] { return Menus().size() == 2; }));
  RECT cascade{};
  for (const WindowInfo& w : Menus())
    if (w.rect.left != top.left || w.rect.top != top.top) cascade = w.rect;
  EXPECT_EQ(cascade.left, top.right);
  ASSERT_TRUE(device().Tap(MenuRow(cascade, 1, 2)));
  EXPECT_TRUE(LogHas("menu " + std::to_string(IDM_BETA)));
  EXPECT_TRUE(WaitFor([&] { return Menus().empty(); }));

  std::size_t from = LogLines().size();
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  for (const char* key : {"down", "down", "right", "enter"}) ASSERT_TRUE(device().Key(key));
  EXPECT_TRUE(LogHas("menu " + std::to_string(IDM_ALPHA), from));

  from = LogLines().size();
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  ASSERT_TRUE(device().Key("escape"));
  EXPECT_TRUE(LogHas("menu 0", from));

  from = LogLines().size();
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  const RECT ok = Reported("window", IDOK);
  ASSERT_TRUE(device().Tap(POINT{ok.right + 20, ok.bottom + 20}));
  EXPECT_TRUE(LogHas("menu 0", from));
  EXPECT_TRUE(Numbers("end", from).empty()) << "the tap that dismisses the menu goes nowhere else";
}

}  // namespace
}  // namespace e2e
