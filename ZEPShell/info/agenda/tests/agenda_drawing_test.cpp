/*
 * Draws the agenda over black on an off-screen surface and checks the result by its pixels. Titles
 * are compared row by row with the same text drawn alone, while decorations, boxes and scroll bar
 * parts are probed at single points beside or inside them. Tests that change settings by hand call
 * Layout before drawing, because the title height and the entry rectangles they measure from are
 * set there. Colours are COLORREF values, with red in the lowest byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "agenda_fixture.h"
#include "engine/serial/tests/device_files.h"

namespace {

using namespace agenda_tests;

// Must match how the agenda draws its titles, since SameRows accepts no differing pixel.
constexpr UINT kTitleFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

// Formats through the system's locale, so the expected title follows the device's long date format
// and is not fixed to one language.
std::u16string LongDate(double value) {
  SYSTEMTIME date{};
  DecodeDateTime(value, date);
  WCHAR text[256] = {};
  GetDateFormat(LOCALE_SYSTEM_DEFAULT, DATE_LONGDATE, &date, nullptr, text, 256);
  return text;
}

class AgendaDrawing : public AgendaTest {
 protected:
  // `text` in the title font at the left title position of a title starting at `top`.
  std::unique_ptr<Surface> TitleAlone(const std::u16string& text, int top, int width = 240) {
    // Uses the agenda's titleHeight to centre the text vertically, so the agenda must have been
    // laid out before this is called.
    auto surface = std::make_unique<Surface>(RECT{0, 0, 480, 640});
    surface->FillRect(surface->rect, 0x000000);
    RECT area{8, top, width - 8, top + agenda->titleHeight};
    agenda->dayTitleFont.DrawText(surface->dc, text.c_str(), area, kTitleFormat, true);
    return surface;
  }
};

TEST_F(AgendaDrawing, TitlesSayTodayTomorrowAndThenTheLongDate) {
  agenda->titleStyle = kTitlePlain;
  agenda->rect = RECT{0, 0, 480, 400};  // wide enough for the long date
  for (int day = 0; day < 3; ++day) Add(day, AllDay(day, u"Entry"));
  agenda->Layout();
  const auto drawn = Drawn();
  const std::u16string expected[] = {u"Today", u"Tomorrow", LongDate(DayValue(2))};
  for (int day = 0; day < 3; ++day) {
    SCOPED_TRACE(day);
    // The title lies directly above the first entry of its day. The agenda starts at 0,0 and is
    // not scrolled, so content coordinates are surface coordinates too.
    const int top = Appointment(day, 0).subjectRect.top - agenda->titleHeight;
    EXPECT_TRUE(SameRows(*drawn, *TitleAlone(expected[day], top, 480), top, top + agenda->titleHeight, 480));
  }
}

TEST_F(AgendaDrawing, EachAlignmentPlacesTheTitleInsideItsEdge) {
  agenda->titleStyle = kTitlePlain;
  agenda->rect = RECT{100, 0, 340, 200};
  Add(0, Timed(0, At(0, 14), At(0, 15), u"Call"));
  const int height = [&] {
    agenda->Layout();
    return agenda->titleHeight;
  }();
  // The agenda spans columns 100 to 340 and titles keep 8 pixels from its edges, so text lies
  // within 108 to 332. The three columns of play at the aligned edge allow for the blank space a
  // glyph may have at its side.
  const struct {
    int alignment;
    int firstFrom, firstTo;  // where the first lit column may lie
    int lastFrom, lastTo;    // where the last one may lie
  } cases[] = {
      {kAlignLeft, 108, 111, 108, 200},
      {kAlignRight, 230, 332, 329, 332},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    agenda->titleAlignment = c.alignment;
    agenda->Layout();
    const auto drawn = Drawn();
    const int first = FirstLitColumn(*drawn, 100, 0, 340, height);
    const int last = LastLitColumn(*drawn, 100, 0, 340, height);
    EXPECT_GE(first, c.firstFrom);
    EXPECT_LT(first, c.firstTo);
    EXPECT_GE(last, c.lastFrom);
    EXPECT_LT(last, c.lastTo);
  }
  agenda->titleAlignment = kAlignCenter;
  agenda->Layout();
  const auto centred = Drawn();
  const int left = FirstLitColumn(*centred, 100, 0, 340, height) - 100;
  // Both margins are counted from the agenda's own edges. With the first lit column at 178 and the
  // last at 261, left is 78 and right is 239 - 161 = 78.
  const int right = 240 - 1 - (LastLitColumn(*centred, 100, 0, 340, height) - 100);
  EXPECT_LE(std::abs(left - right), 3);
}

TEST_F(AgendaDrawing, TitleDecorationsUseTheSeparatorColour) {
  agenda->separatorColour = 0x00FF00;
  Add(0, Timed(0, At(0, 14), At(0, 15), u"Call"));
  agenda->titleStyle = kTitleUnderline;
  agenda->Layout();
  const int h = agenda->titleHeight;
  auto drawn = Drawn();
  EXPECT_EQ(GetPixel(drawn->dc, 0, h - 1), 0x00FF00u);
  EXPECT_EQ(GetPixel(drawn->dc, 239, h - 1), 0x00FF00u);
  // Column 2 is left of the text, so black here shows that the line is one row high.
  EXPECT_EQ(GetPixel(drawn->dc, 2, h - 2), 0u);

  agenda->titleStyle = kTitleBar;
  agenda->Layout();
  drawn = Drawn();
  // Left of the text the bar shows alone. Green at about half strength over black leaves red and
  // blue at 0 and green near 0x80.
  const COLORREF half = GetPixel(drawn->dc, 2, 1);
  EXPECT_EQ(half & 0xFF00FF, 0u);
  EXPECT_GT((half >> 8) & 0xFF, 0x60u);
  EXPECT_LT((half >> 8) & 0xFF, 0xA0u);

  agenda->titleStyle = kTitleCompletion;
  agenda->Layout();
  drawn = Drawn();
  // The line runs at half the title's height and only fills the space the text leaves, here to its
  // right.
  const int middle = (h - 1) / 2;
  EXPECT_EQ(GetPixel(drawn->dc, 238, middle), 0x00FF00u);
  EXPECT_EQ(GetPixel(drawn->dc, 2, middle), 0u);  // left aligned: nothing before the text
}

TEST_F(AgendaDrawing, OverdueTaskShowsInItsFontWithItsBox) {
  agenda->showAppointments = false;
  agenda->showTasks = true;
  // Due the day before the day it is listed under, which is what makes it overdue.
  Add(0, Task(0, -1, u"Overdue report", 5));
  agenda->Layout();
  const auto drawn = Drawn();
  const AgendaTaskView& task = TaskView(0, 0);
  bool red = false;
  // One pixel of full red is enough, so the search stops at the first.
  for (int y = task.textRect.top; y < task.textRect.bottom && !red; ++y)
    for (int x = task.textRect.left; x < task.textRect.right && !red; ++x) red = GetPixel(drawn->dc, x, y) == 0x0000FFu;
  EXPECT_TRUE(red);
  // The generated box: a black frame round white.
  const int size = task.boxRect.bottom - task.boxRect.top;
  EXPECT_EQ(GetPixel(drawn->dc, task.boxRect.left + size / 2, task.boxRect.top + size / 2), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(drawn->dc, task.boxRect.left, task.boxRect.top + size / 2), 0u);
}

TEST_F(AgendaDrawing, ChosenDateShowsItsLongDateAndRestoreReturnsToToday) {
  agenda->titleStyle = kTitlePlain;
  agenda->rect = RECT{0, 0, 480, 200};
  // The fixed width goes along with the rectangle, so that sizing from the fixed size keeps 480.
  agenda->fixedWidth = 480;
  agenda->SetDate(Date(2027, 3, 5));
  auto drawn = Drawn();
  const int h = agenda->titleHeight;
  EXPECT_TRUE(SameRows(*drawn, *TitleAlone(LongDate(EncodeDate(2027, 3, 5)), 0, 480), 0, h, 480));
  EXPECT_TRUE(Lit(*drawn, 8, h, 240, 2 * h + 4));  // "No appointments" below it
  agenda->RestoreDate();
  drawn = Drawn();
  // No title any more: "No appointments" alone at the top left.
  EXPECT_TRUE(Lit(*drawn, 0, 0, 8, h));
  EXPECT_FALSE(SameRows(*drawn, *TitleAlone(LongDate(EncodeDate(2027, 3, 5)), 0, 480), 0, h, 480));
}

TEST_F(AgendaDrawing, AutoSizeShrinksToNoAppointments) {
  agenda->autoSize = true;
  // Drawn for its effect on the agenda's rectangle; the surface is not looked at.
  Drawn();
  SIZE extent{};
  agenda->subjectFont.GetTextExtent(u"No appointments", extent);
  EXPECT_EQ(agenda->rect.right - agenda->rect.left, extent.cx);
  EXPECT_EQ(agenda->rect.bottom - agenda->rect.top, extent.cy);
}

class AgendaScrollBar : public AgendaDrawing {
 protected:
  void SetUp() override {
    AgendaDrawing::SetUp();
    ASSERT_TRUE(calendar_tests::ImagingReady());
    agenda->rect = RECT{0, 0, 240, 100};
    // Starts run in pairs from 13:00 to 18:00, all after the test clock's noon, and twelve entries
    // are too tall for 100 rows.
    for (int i = 0; i < 12; ++i) Add(0, Timed(0, At(0, 13 + i / 2), At(0, 23), u"Meeting"));
  }
};

TEST_F(AgendaScrollBar, GeneratedThumbSitsOnEitherSide) {
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right);
    agenda->scrollBarRight = right;
    agenda->Layout();
    ASSERT_TRUE(agenda->hasScrollBar);
    const auto drawn = Drawn();
    // The bar is 13 pixels wide: columns 227 to 239 on the right, 0 to 12 on the left. Without
    // arrow images the thumb of an unscrolled agenda starts at row 0, so half its length is a row
    // inside it.
    const int bar = right ? 240 - 13 : 0;
    const int row = agenda->thumbLength / 2;
    EXPECT_EQ(GetPixel(drawn->dc, bar + 4, row), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(drawn->dc, bar + 6, row), 0u);
    // Grey as the 16-bit screen holds it.
    const COLORREF grey = GetPixel(drawn->dc, bar + 8, row);
    // Five bits per channel give steps of about 8, hence the tolerance.
    for (const int shift : {0, 8, 16}) EXPECT_NEAR(static_cast<int>((grey >> shift) & 0xFF), 0x7F, 8);
    EXPECT_EQ(GetPixel(drawn->dc, bar + 1, row), 0u);  // red is transparent
    EXPECT_EQ(GetPixel(drawn->dc, bar + 4, agenda->thumbLength + 5), 0u);  // below the thumb
  }
}

TEST_F(AgendaScrollBar, OwnArrowsAreDrawnWithRedTransparent) {
  PutFile(u"\\Theme\\red.bmp", SolidBitmapFile(13, 13, 0x0000FF));
  PutFile(u"\\Theme\\blue.bmp", SolidBitmapFile(13, 13, 0xFF0000));
  agenda->imagePaths[kUpArrow] = u"\\Theme\\red.bmp";
  agenda->imagePaths[kDownArrow] = u"\\Theme\\blue.bmp";
  agenda->LoadImages();
  agenda->Layout();
  const auto drawn = Drawn();
  // Row 5 lies in the up arrow and row 94 in the down arrow, which takes the last 13 rows, 87 to
  // 99. The red image leaves the black background showing; the blue one is drawn.
  EXPECT_EQ(GetPixel(drawn->dc, 233, 5), 0u);
  EXPECT_EQ(GetPixel(drawn->dc, 233, 94), 0xFF0000u);
}

TEST_F(AgendaScrollBar, DrawsTheSameAfterUnloadAndReload) {
  agenda->Layout();
  const auto before = Drawn();
  agenda->Unload();
  // -1 is also the value before any image is loaded.
  EXPECT_EQ(agenda->checkBoxWidth, -1);
  agenda->Reload();
  const auto after = Drawn();
  EXPECT_TRUE(SameRows(*before, *after, 0, 100, 240));
}

}  // namespace
