/*
 * Edits the scroll bar's images and switches. One table ties each image row to its label and its
 * slot in imagePaths; the constructor and OnOK both walk it, so a new image row needs one new
 * entry there and an id.
 */
#include "info/agenda/calendar_scroll.h"

namespace {

struct ImageRow {
  int id;
  const char16_t* label;
  AgendaImage image;
};

constexpr ImageRow kImageRows[] = {
    {kScrollTopRow, u"Scrollbar Top", kThumbTop},          {kScrollMiddleRow, u"Scrollbar Middle", kThumbMiddle},
    {kScrollBottomRow, u"Scrollbar Bottom", kThumbBottom}, {kScrollUpRow, u"Up Arrow", kUpArrow},
    {kScrollDownRow, u"Down Arrow", kDownArrow},
};

}  // namespace

CalendarScroll::CalendarScroll(AgendaSettings* settings) : ItemLDialog(u"Scrollbar"), settings_(settings) {
  for (const ImageRow& row : kImageRows) {
    AddRow(row.id, row.label, kRowPath);
    SetPathSpec(row.id, AgendaImageSpec());
    SetText(row.id, settings->imagePaths[row.image]);
  }
  AddRow(kScrollRightRow, u"Right-Handed", kRowCheck);
  AddRow(kScrollShowRow, u"Show the Scrollbar", kRowCheck);
  AddRow(kScrollTileRow, u"Tile Middle Section", kRowCheck);
  SetCheck(kScrollRightRow, settings->scrollBarRight);
  SetCheck(kScrollShowRow, settings->showScrollBar);
  SetCheck(kScrollTileRow, settings->tileMiddle);
}

bool CalendarScroll::OnOK() {
  // Paths are stored as given. Whether a file loads shows only in CalendarText::LoadImages, which
  // makes its own thumb when one of the three thumb images is missing.
  for (const ImageRow& row : kImageRows) settings_->imagePaths[row.image] = GetText(row.id);
  settings_->scrollBarRight = GetCheck(kScrollRightRow);
  settings_->showScrollBar = GetCheck(kScrollShowRow);
  settings_->tileMiddle = GetCheck(kScrollTileRow);
  return true;
}
