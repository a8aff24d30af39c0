/*
 * Shows a grid's properties as dialog rows, and on OK writes the rows back into the grid and
 * rebuilds it. Tables pair row ids with pointers to Grid members, so short loops both fill and
 * store the picture paths and check boxes. The font and the script are edited in copies that the
 * dialog owns and reach the grid only when StoreIntoItem succeeds. StoreIntoItem checks the name
 * and sizes before its first write, so a refused OK leaves the grid as it was.
 */
#include "items/grid/grid_dlg.h"

#include <string_view>

#include "engine/items/item_host.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/dialogs/pickers/font_dlg.h"
#include "foundation/text/decimal_text.h"
#include "foundation/text/string_helpers.h"
#include "items/grid/grid.h"
#include "items/grid/grid_layout.h"

namespace {

constexpr std::u16string_view kGridImageFilter = u"Images|*.png;*.jpg;*.bmp;*.gif;*.tga|All Files|*.*";

std::u16string Decimal(std::int32_t value) {
  std::u16string text;
  FormatText(text, u"%d", value);
  return text;
}

// Empty text counts as blank too: nothing is found in it, so the search returns npos.
bool Blank(const std::u16string& text) { return text.find_first_not_of(u" \t\r\n") == std::u16string::npos; }

// Ties a picture path's row to the Grid member it edits. The constructor, FillFromItem and
// StoreIntoItem all walk the table, so within the dialog another path needs just its row id and an
// entry here.
struct PathRow {
  int id;
  const char16_t* label;
  std::u16string Grid::*field;
};

constexpr PathRow kPathRows[] = {
    {kGridBackground, u"Background", &Grid::backgroundPath},
    {kGridEmptyCell, u"Empty cell background", &Grid::emptyCellPath},
    {kGridFilledCell, u"Filled cell background", &Grid::filledCellPath},
    {kGridSelected, u"Selected", &Grid::selectionPath},
    {kGridDeleteOverlay, u"Delete overlay", &Grid::deleteOverlayPath},
    {kGridDeleteButton, u"Delete button", &Grid::deleteButtonPath},
};

// Has no label, unlike PathRow: the constructor adds the check rows one by one to place them among
// the others, so an entry here also needs its own AddRow there.
struct CheckRow {
  int id;
  bool Grid::*field;
};

constexpr CheckRow kCheckRows[] = {
    {kGridShowSelection, &Grid::showSelection},     {kGridShowDeleteIcon, &Grid::showDeleteIcon},
    {kGridShowGridlines, &Grid::showGridlines},     {kGridTapToAdd, &Grid::tapEmptyToAdd},
    {kGridManualAlign, &Grid::manualAlignment},     {kGridScriptOnTap, &Grid::executeScriptOnTap},
    {kGridShowItemName, &Grid::showItemName},       {kGridAllowScrolling, &Grid::allowScrolling},
    {kGridRespectTextAlignment, &Grid::respectTextAlignment},
};

// A size typed into a row, refused at 0 and below and beyond what the grid can hold.
struct SizeRow {
  int id;
  // The largest value still accepted.
  std::int32_t cap;
  const char16_t* refusal;
};

// The order matters: StoreIntoItem reads the parsed sizes back by position, 0 for rows, 1 for
// columns, 2 for the cell width and 3 for its height.
constexpr SizeRow kSizeRows[] = {
    {kGridRows, kMaxGridRows, u"Invalid rows specified"},
    {kGridColumns, kMaxGridColumns, u"Invalid columns specified"},
    {kGridCellWidth, kMaxGridCellSize, u"Invalid cell width specified"},
    {kGridCellHeight, kMaxGridCellSize, u"Invalid cell height specified"},
};

}  // namespace

GridDlg::GridDlg() : ItemLDialog(u"Grid") {
  AddRow(kGridName, u"Grid name", kRowText);
  AddRow(kGridType, u"Grid type", kRowChoice);
  int value = 0;
  // The options must keep the order of the GridType values, because StoreIntoItem takes the chosen
  // index as the type.
  for (const char16_t* type : {u"Show shortcuts", u"Show contacts", u"Widget grid", u"Bookmark grid"}) {
    AddOption(kGridType, type, value++);
  }
  AddRow(kGridDocking, u"Grid docking", kRowChoice);
  value = 0;
  // The positions are the docking numbers DockGridRect switches on: 0 floating, 1 left, 2 bottom,
  // 3 right, 4 top.
  for (const char16_t* edge : {u"Floating", u"Left", u"Bottom", u"Right", u"Top"}) AddOption(kGridDocking, edge, value++);
  AddRow(kGridShowSelection, u"Show selection", kRowCheck);
  AddRow(kGridShowDeleteIcon, u"Show delete icon", kRowCheck);
  AddRow(kGridShowGridlines, u"Show gridlines", kRowCheck);
  AddRow(kGridTapToAdd, u"Tap empty cell to add", kRowCheck);
  AddRow(kGridRows, u"Rows", kRowText);
  AddRow(kGridColumns, u"Columns", kRowText);
  AddRow(kGridCellWidth, u"Cell width", kRowText);
  AddRow(kGridCellHeight, u"Cell height", kRowText);
  AddRow(kGridManualAlign, u"Manually align items", kRowCheck);
  AddRow(kGridVerticalPosition, u"Vertical position", kRowText);
  AddRow(kGridScriptOnTap, u"Execute script on item tap", kRowCheck);
  AddRow(kGridScript, u"Script", kRowButton);
  AddRow(kGridShowItemName, u"Show item name", kRowCheck);
  AddRow(kGridTextPosition, u"Text Position", kRowChoice);
  value = 0;
  // The positions are what GridLabelTop expects: 0 above the picture, 1 below it, 2 centred.
  for (const char16_t* place : {u"Top", u"Bottom", u"Center"}) AddOption(kGridTextPosition, place, value++);
  AddRow(kGridFont, u"Font", kRowButton);
  for (const auto& row : kPathRows) {
    AddRow(row.id, row.label, kRowPath);
    SetPathSpec(row.id, PathRowSpec{.filter = std::u16string(kGridImageFilter), .browseName = u"Graphics"});
  }
  AddRow(kGridAllowScrolling, u"Allow scrolling", kRowCheck);
  AddRow(kGridRespectTextAlignment, u"Respect text widget alignment", kRowCheck);
}

// Null when there is no item or it is not a Grid, so callers test the result.
Grid* GridDlg::Edited() const { return dynamic_cast<Grid*>(item); }

void GridDlg::FillFromItem() {
  Grid* grid = Edited();
  // Fills once only. If a caller has filled the rows and changed some before the dialog starts,
  // the second call from OnInitDialog must not put the grid's values back over them. Without a
  // grid the flag stays clear, so a later call can still fill.
  if (!grid || filled_) return;
  filled_ = true;
  SetText(kGridName, grid->name);
  SetChoiceIndex(kGridType, grid->gridType);
  SetChoiceIndex(kGridDocking, grid->docking);
  for (const auto& row : kCheckRows) SetCheck(row.id, grid->*row.field);
  SetText(kGridRows, Decimal(grid->rows));
  SetText(kGridColumns, Decimal(grid->columns));
  SetText(kGridCellWidth, Decimal(grid->cellWidth));
  SetText(kGridCellHeight, Decimal(grid->cellHeight));
  SetText(kGridVerticalPosition, Decimal(grid->verticalPosition));
  SetChoiceIndex(kGridTextPosition, grid->textPosition);
  for (const auto& row : kPathRows) SetText(row.id, grid->*row.field);
  font.CopyFrom(grid->font);
  script = grid->script;
}

// Greying only blocks input: StoreIntoItem reads the greyed rows as well, so their values survive
// a change of type. The script row needs both a type other than widgets and its check box set.
void GridDlg::UpdateEnabledRows() {
  const bool widgets = GetChoiceIndex(kGridType) == kGridWidgets;
  EnableRow(kGridVerticalPosition, GetCheck(kGridManualAlign));
  EnableRow(kGridScriptOnTap, !widgets);
  EnableRow(kGridShowItemName, !widgets);
  EnableRow(kGridTextPosition, !widgets);
  EnableRow(kGridScript, !widgets && GetCheck(kGridScriptOnTap));
  EnableRow(kGridRespectTextAlignment, widgets);
  if (list) InvalidateRect(list, nullptr, FALSE);
}

void GridDlg::OnInitDialog() {
  // The rows get their values first, since UpdateEnabledRows below reads the type and the check
  // boxes back from them.
  FillFromItem();
  LDialog::OnInitDialog();
  UpdateEnabledRows();
}

void GridDlg::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case kGridScript:
      // Hands over the dialog's copy of the script, not the grid's own.
      if (item) item->Host().EditScript(hwnd, item, script, u"");
      break;
    case kGridFont: {
      CFontDlg picker;
      picker.SetFont(font);
      // The copy changes only if the picker is confirmed.
      if (picker.DoModal(hwnd)) picker.GetFont(font);
      break;
    }
    default:
      // Any other command may have changed the type or a check box that greying depends on.
      UpdateEnabledRows();
      break;
  }
}

// An empty result means success, and also that there was no grid to store into. Everything that
// can refuse comes before the first change to the grid.
std::u16string GridDlg::StoreIntoItem() {
  Grid* grid = Edited();
  if (!grid) return {};
  const std::u16string name = GetText(kGridName);
  if (Blank(name)) return u"You must specify a name for the grid";
  std::int32_t sizes[std::size(kSizeRows)] = {};
  for (std::size_t i = 0; i < std::size(kSizeRows); ++i) {
    sizes[i] = ParseDecimal(GetText(kSizeRows[i].id));
    if (sizes[i] <= 0 || sizes[i] > kSizeRows[i].cap) return kSizeRows[i].refusal;
  }
  const int type = GetChoiceIndex(kGridType);
  // An index outside the known types, such as no selection, keeps the grid's present type and
  // therefore its cells.
  const std::int32_t chosenType = type >= kGridShortcuts && type <= kGridBookmarks ? type : grid->gridType;
  if (chosenType != grid->gridType) {
    // The cells of one type mean nothing to another.
    grid->RemoveAllCells();
  }
  grid->name = name;
  // Set after the removal above, so RemoveAllCells still runs under the type its cells belong to.
  grid->gridType = chosenType;
  const int edge = GetChoiceIndex(kGridDocking);
  grid->docking = edge >= 0 ? edge : 0;
  for (const auto& row : kCheckRows) grid->*row.field = GetCheck(row.id);
  grid->rows = sizes[0];
  grid->columns = sizes[1];
  grid->cellWidth = sizes[2];
  grid->cellHeight = sizes[3];
  grid->verticalPosition = ParseDecimal(GetText(kGridVerticalPosition));
  const int place = GetChoiceIndex(kGridTextPosition);
  // Without a selection the label goes below the picture, the default of the field.
  grid->textPosition = place >= 0 ? place : 1;
  for (const auto& row : kPathRows) grid->*row.field = GetText(row.id);
  grid->font.CopyFrom(font);
  grid->script = script;
  // Comes last because the cell count, the layout and the pictures depend on the fields stored
  // above.
  grid->Rebuild();
  return {};
}

bool GridDlg::OnOK() {
  const std::u16string refusal = StoreIntoItem();
  if (refusal.empty()) return true;
  foundation::dialogs::ModalMessageBox(hwnd, refusal.c_str(), u"Error", MB_OK | MB_ICONERROR);
  return false;
}
