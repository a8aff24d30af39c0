// LDialog's construction and its row operations.
#include "foundation/dialogs/list/list_dialog.h"

#include <algorithm>
#include <commctrl.h>

#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/framework/dialog_look.h"
#include "foundation/files/folders.h"
#include "foundation/handles/gdi_handles.h"

namespace {

// The position of a name is the index of its picture in `pictures`, so a reordering here changes
// which picture each index draws. The constructor reads kPictureCount entries.
constexpr const char16_t* kPictureNames[] = {u"radio_unchecked", u"radio_checked", u"checked", u"unchecked",
                                             u"subitem"};

// Exactly 96 dots per inch takes the small set and any other density the large one: at 192 the
// first picture is radio_unchecked_vga.png.
std::u16string PictureSuffix() {
  const foundation::ScreenDC screen;
  return GetDeviceCaps(screen.get(), LOGPIXELSX) == 96 ? u"_qvga.png" : u"_vga.png";
}

// The item carries no text, only the row's address, which the list does not own. The row must
// therefore outlive its item. The const_cast is needed because pszText is also used for reading
// text back; an insertion does not write to it.
void InsertListItem(HWND list, int index, LDialogRow* row) {
  LVITEM item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = index;
  item.pszText = const_cast<LPWSTR>(u"");
  item.lParam = reinterpret_cast<LPARAM>(row);
  SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

LDialog::LDialog(std::u16string titleText)
    : CDialogWnd(foundation::dialogs::kListDialogTemplate, 0, 0), title(std::move(titleText)) {
  okCommand = foundation::dialogs::kDoneCommand;
  cancelCommand = foundation::dialogs::kCancelCommand;
  foundation::dialogs::CreateTitleFont(titleFont);
  foundation::dialogs::CreateRowFont(labelFont, 10, 10);
  foundation::dialogs::CreateRowFont(valueFont, 7, 7);
  foundation::dialogs::CreateRowFont(headerFont, 7, 7, kFontBold);
  headerFont.textColor = RGB(0xFF, 0xFF, 0xFF);
  const std::u16string folder = GetAppFolder();
  const std::u16string suffix = PictureSuffix();
  for (int i = 0; i < kPictureCount; ++i) {
    // The parts are joined without a separator, so the folder has to end in one.
    const std::u16string path = folder + kPictureNames[i] + suffix;
    pictures[static_cast<std::size_t>(i)].Load(path.c_str(), 1.0);
    // Ends as the widest picture's width, so that every picture fits the column: widths of 16, 20
    // and 18 raise it to 20.
    imageColumnWidth = std::max(imageColumnWidth, pictures[static_cast<std::size_t>(i)].Width());
  }
}

LDialog::~LDialog() = default;

// Does nothing until the list is shown. FALSE keeps the background from being erased before the
// repaint.
void LDialog::Changed() {
  if (listShown && list) InvalidateRect(list, nullptr, FALSE);
}

// Posted, so the handler runs after the current one has returned. Id and code are cut to 16 bits:
// an id of 70000 would arrive as 4464.
void LDialog::PostRowCommand(int id, int code) {
  PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)), 0);
}

// A second row with the same id is ignored and the first keeps its label and kind. Before the list
// is shown only `rows` grows; afterwards the new item goes in at the last position, so item and
// row indexes stay equal. The address handed over stays valid when the vector grows, because
// `rows` holds pointers.
void LDialog::AddRow(int id, std::u16string label, LDialogRowKind kind, std::u16string header) {
  if (HasRow(id)) return;
  rows.push_back(LDialogRow::Make(id, std::move(label), kind, std::move(header)));
  if (listShown && list) InsertListItem(list, static_cast<int>(rows.size()) - 1, rows.back().get());
}

void LDialog::RemoveRow(int id) {
  const auto found = std::find_if(rows.begin(), rows.end(), [id](const auto& row) { return row->id == id; });
  if (found == rows.end()) return;
  // Must come before the erase: the item still carries the row's address, and its index is worked
  // out from the row's place in the vector.
  if (listShown && list) SendMessage(list, LVM_DELETEITEM, static_cast<WPARAM>(found - rows.begin()), 0);
  rows.erase(found);
}

bool LDialog::HasRow(int id) const { return FindRow(rows, id) != nullptr; }

void LDialog::SetRowLabel(int id, std::u16string label) {
  if (LDialogRow* row = FindRow(rows, id)) {
    row->label = std::move(label);
    Changed();
  }
}

void LDialog::EnableRow(int id, bool enabled) {
  if (LDialogRow* row = FindRow(rows, id)) {
    row->enabled = enabled;
    Changed();
  }
}

bool LDialog::IsRowEnabled(int id) const {
  const LDialogRow* row = FindRow(rows, id);
  return row && row->enabled;
}

// Rows of other kinds keep their value.
void LDialog::SetCheck(int id, bool value) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    LDialogRow& row = *rows[i];
    if (row.id != id) continue;
    // The group is cleared before the value is written, so the row ends with the value asked for.
    // The clearing needs the row's position, hence the loop by index.
    if (row.kind == kRowRadio) ClearRadioGroup(rows, i);
    if (row.kind == kRowCheck || row.kind == kRowRadio) row.value = value;
    break;
  }
  Changed();
}

// The kind is tested first because std::get throws when the row holds another type of value.
bool LDialog::GetCheck(int id) const {
  const LDialogRow* row = FindRow(rows, id);
  return row && (row->kind == kRowCheck || row->kind == kRowRadio) && std::get<bool>(row->value);
}

int LDialog::GetCheckedRadio(std::u16string_view group) const { return CheckedRadio(rows, group); }

// The type of the stored value decides: a path row changes only its path and keeps its spec, and a
// row with neither text nor path is left alone.
void LDialog::SetText(int id, std::u16string text) {
  LDialogRow* row = FindRow(rows, id);
  if (!row) return;
  if (auto* string = std::get_if<std::u16string>(&row->value)) {
    *string = std::move(text);
  } else if (auto* path = std::get_if<PathValue>(&row->value)) {
    path->path = std::move(text);
  }
}

std::u16string LDialog::GetText(int id) const {
  const LDialogRow* row = FindRow(rows, id);
  if (!row) return {};
  if (const auto* string = std::get_if<std::u16string>(&row->value)) return *string;
  if (const auto* path = std::get_if<PathValue>(&row->value)) return path->path;
  return {};
}

void LDialog::SetPathSpec(int id, const PathRowSpec& spec) {
  LDialogRow* row = FindRow(rows, id);
  if (auto* path = row ? std::get_if<PathValue>(&row->value) : nullptr) path->spec = spec;
}

namespace {

// Null for an unknown id as well as for a row of another kind, so the callers need one test for
// both. The rows are held by pointer, which is why a const collection still gives a choice that
// can be changed.
ChoiceValue* ChoiceOf(const LDialogRows& rows, int id) {
  LDialogRow* row = FindRow(rows, id);
  return row ? std::get_if<ChoiceValue>(&row->value) : nullptr;
}

}  // namespace

void LDialog::AddOption(int id, std::u16string text, int value) {
  if (ChoiceValue* choice = ChoiceOf(rows, id)) choice->options.push_back({std::move(text), value});
}

// Stores the index unchecked, even one outside the options; GetChoiceValue asks HasSelection
// before it uses it.
void LDialog::SetChoiceIndex(int id, int index) {
  if (ChoiceValue* choice = ChoiceOf(rows, id)) choice->selected = index;
}

// The first match wins and no match keeps the selection: with the values 5, 9, 9, asking for 9
// selects index 1.
void LDialog::SelectChoiceValue(int id, int value) {
  ChoiceValue* choice = ChoiceOf(rows, id);
  if (!choice) return;
  const auto& options = choice->options;
  const auto found = std::find_if(options.begin(), options.end(), [value](const auto& o) { return o.value == value; });
  if (found != options.end()) choice->selected = static_cast<int>(found - options.begin());
}

// Compares the text exactly, upper and lower case included.
void LDialog::SelectChoiceText(int id, std::u16string_view text) {
  ChoiceValue* choice = ChoiceOf(rows, id);
  if (!choice) return;
  const auto& options = choice->options;
  const auto found = std::find_if(options.begin(), options.end(), [text](const auto& o) { return o.text == text; });
  if (found != options.end()) choice->selected = static_cast<int>(found - options.begin());
}

// An unknown row answers 0, the same as a row whose first option is selected.
int LDialog::GetChoiceIndex(int id) const {
  const ChoiceValue* choice = ChoiceOf(rows, id);
  return choice ? choice->selected : 0;
}

int LDialog::GetChoiceValue(int id) const {
  const ChoiceValue* choice = ChoiceOf(rows, id);
  return choice && choice->HasSelection() ? choice->options[static_cast<std::size_t>(choice->selected)].value : 0;
}

std::u16string LDialog::GetOptionText(int id, int index) const {
  const ChoiceValue* choice = ChoiceOf(rows, id);
  if (!choice || index < 0 || index >= static_cast<int>(choice->options.size())) return {};
  return choice->options[static_cast<std::size_t>(index)].text;
}

// Works only before the list is shown. After that its items follow the row order, and RemoveRow
// relies on equal positions.
void LDialog::SortRows(bool ascending) {
  if (!listShown) SortRowsByLabel(rows, ascending);
}

// Sort before selecting: the selection is stored as a position and is not passed to the sort, so
// an earlier index may then mean another option.
void LDialog::SortOptions(int id, bool ascending) {
  if (ChoiceValue* choice = ChoiceOf(rows, id)) SortOptionsByText(choice->options, ascending);
}

void LDialog::DrawCustomRow(int, const DRAWITEMSTRUCT&) {}

void LDialog::EditCustomRow(int, std::u16string&) {}
