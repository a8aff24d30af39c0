/*
 * Runs the dialog that edits one script step. The caller sets the command and argument before the
 * dialog opens and reads them back after Done. Construction gathers the names, items and dpi, and
 * the same values serve both decoding at the start and encoding at the end. When the dialog opens,
 * the command is selected first, then its widgets are chosen and their lists filled, and only then
 * are the decoded values shown. Changing the command repeats the widget step alone, and nothing
 * reaches the step's fields until OnOK.
 */
#include "engine/scripts/editor/script_cmd.h"

#include <array>
#include <iterator>

#include <commctrl.h>

#include "engine/items/item.h"
#include "engine/items/item_factory.h"
#include "engine/pages/item_files.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/pinned_items.h"
#include "engine/scripts/commands/command_lookup.h"
#include "engine/scripts/editor/script_name_lists.h"
#include "engine/scripts/script_command_table.h"
#include "engine/shell/shell_context.h"
#include "foundation/dialogs/browse/browse_dialogs.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/pickers/color_dlg.h"

namespace {

// Counts the terminating null, so the longest path that fits is 259 characters, the same as
// kParameterTextLimit.
constexpr DWORD kBrowseCapacity = 260;

// The current page's items as "ReloadItem:" offers them: each keyed by the path by which the
// page finds it again, its page's folder or the theme's pinned folder.
std::vector<ItemChoice> ItemChoicesOf(Page& page) {
  // The item pointers are used only within this function; the choices hold strings of their own,
  // so they do not depend on the items afterwards.
  std::vector<Item*> all;
  page.GetAllItems(all);
  std::vector<ItemChoice> choices;
  for (Item* item : all) {
    std::u16string text(ItemTypes().TraitsOf(*item).name);
    text += u": ";
    text += item->GetDescription();
    const std::u16string folder = item->pinned ? PinnedFolder() : page.GetFolder();
    choices.push_back({std::move(text), ItemFilePath(folder, item->fileNumber)});
  }
  return choices;
}

// The copy supplies the terminating null that CB_ADDSTRING needs and a view may lack. The data is
// attached at the returned index, since a sorting list may insert the entry anywhere; a negative
// result means nothing was added.
void AddEntry(HWND combo, std::u16string_view text, LPARAM data) {
  const std::u16string copy(text);
  const LRESULT index = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(copy.c_str()));
  if (index >= 0) SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
}

// These entries are read back by their text, so their data is left at 0.
void AddNames(HWND combo, const StringList& names) {
  for (const auto& name : names) AddEntry(combo, name, 0);
}

// Selects the entry holding `data`; none when no entry does.
void SelectByData(HWND combo, LPARAM data) {
  const int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    if (SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == data) {
      SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
  }
  SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

// With nothing selected this is CB_ERR, which is -1 like kNoSelection, so the result can go
// straight into CommandParameters.
int Selected(HWND combo) { return static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0)); }

void Show(HWND control, bool shown) { ShowWindow(control, shown ? SW_SHOW : SW_HIDE); }

void SetText(HWND control, std::u16string_view text) { SetWindowText(control, std::u16string(text).c_str()); }

}  // namespace

// Only the item's type number is kept, not the item. Without an item the type stays -1; without a
// page manager the pages and items stay empty, and without a current page just the items do.
ScriptCmd::ScriptCmd(Item* item) : CDialogWnd(kScriptCmdTemplate, kScriptCmdTemplate, kScriptCmdTemplate) {
  okCommand = foundation::dialogs::kDoneCommand;
  cancelCommand = foundation::dialogs::kCancelCommand;
  menuBar = false;
  if (item) itemType = item->typeId;
  dpiX = GetScreenMetrics().dpiX;
  if (const PageManager* manager = PageManager::Instance()) {
    manager->GetPageNames(pageNames);
    if (Page* page = manager->GetCurrentPage()) items = ItemChoicesOf(*page);
  }
  const ScriptNameLists& lists = GetScriptNameLists();
  AppendNames(lists.docks, dockNames);
  AppendNames(lists.grids, gridNames);
  AppendNames(lists.images, imageNames);
  AppendNames(lists.calendars, calendarNames);
  AppendNames(lists.agendas, agendaNames);
}

// The other methods work through these handles, so they must be fetched before OnInitDialog runs.
void ScriptCmd::BindControls() {
  commands_ = GetDlgItem(hwnd, kScriptCmdCommandList);
  label_ = GetDlgItem(hwnd, kScriptCmdLabel);
  names_ = GetDlgItem(hwnd, kScriptCmdNameList);
  text_ = GetDlgItem(hwnd, kScriptCmdText);
  browse_ = GetDlgItem(hwnd, kScriptCmdBrowse);
  pages_ = GetDlgItem(hwnd, kScriptCmdPageList);
  up_ = GetDlgItem(hwnd, kScriptCmdMoveUp);
  down_ = GetDlgItem(hwnd, kScriptCmdMoveDown);
  animationLabel_ = GetDlgItem(hwnd, kScriptCmdAnimationLabel);
  animations_ = GetDlgItem(hwnd, kScriptCmdAnimationList);
  effects_ = GetDlgItem(hwnd, kScriptCmdEffectList);
  color_ = GetDlgItem(hwnd, kScriptCmdColor);
  speedLabel_ = GetDlgItem(hwnd, kScriptCmdSpeedLabel);
  speeds_ = GetDlgItem(hwnd, kScriptCmdSpeedList);
  images_ = GetDlgItem(hwnd, kScriptCmdImageList);
}

void ScriptCmd::OnInitDialog() {
  for (HWND stretched : {commands_, names_, text_, animationLabel_, animations_, effects_, images_}) {
    AddAnchor(stretched, kAnchorRight | kAnchorStretchWidth);
  }
  for (HWND right : {browse_, up_, down_}) AddAnchor(right, kAnchorRight);
  AddAnchor(pages_, kAnchorFill);
  CreateMenuBar(module, foundation::dialogs::kDoneCancelMenu, 0, 0);

  // Commands without a name for this item type are left out, so an entry's position can differ
  // from its command number. The number is therefore stored as the entry's data and read back by
  // SelectedCommand.
  for (std::int32_t id = 0; id < kScriptCommandCount; ++id) {
    if (const char16_t* name = ScriptCommandName(id, itemType)) AddEntry(commands_, name, id);
  }
  // A command that is not offered leaves the list without a selection, and then no parameter
  // widgets are shown.
  SelectByData(commands_, commandId);
  // For speeds, animations and effects the position itself is the value, so these entries must
  // stay in the order of their tables.
  for (const char16_t* name : kDockSpeedChoices) AddEntry(speeds_, name, 0);
  for (const auto name : kAnimationNames) AddEntry(animations_, name, 0);
  for (const DockEffectName& effect : kDockEffectNames) AddEntry(effects_, effect.choice, 0);
  PrepareChecklist(pages_);
  // Must come before ShowValues: it empties and refills the name and image lists, which would wipe
  // out a name already shown.
  UpdateParameterWidgets();
  ShowValues(DecodeParameters(commandId, argument, pageNames, items, dpiX));
}

// Returns -1 when nothing is selected; ParameterKindOf maps that to no parameter.
std::int32_t ScriptCmd::SelectedCommand() const {
  const int selected = Selected(commands_);
  if (selected < 0) return -1;
  return static_cast<std::int32_t>(SendMessage(commands_, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
}

void ScriptCmd::ShowValues(const CommandParameters& values) {
  SetText(names_, values.name);
  SetText(images_, values.image);
  SetText(text_, values.text);
  // kNoSelection is passed on as -1, which clears the selection of a combo box.
  SendMessage(animations_, CB_SETCURSEL, static_cast<WPARAM>(values.animation), 0);
  SendMessage(effects_, CB_SETCURSEL, static_cast<WPARAM>(values.effect), 0);
  SendMessage(speeds_, CB_SETCURSEL, static_cast<WPARAM>(values.speed), 0);
  // Comes after the text is set, so the list ends up on the very entry the key matched, even if
  // another item has the same text.
  if (values.itemIndex != kNoSelection) SelectByData(names_, values.itemIndex);
  // No widget holds the colour; it lives in this member, which the colour picker changes and
  // ReadValues returns.
  launchColor_ = values.launchColor;
  FillChecklist(pages_, values.pages);
}

// Reads hidden widgets too, and EncodeParameters picks out what the command's kind needs.
// itemIndex is left unset because the encoder finds an item by its name.
CommandParameters ScriptCmd::ReadValues() const {
  CommandParameters values;
  values.name = GetItemText(names_);
  values.image = GetItemText(images_);
  values.text = GetItemText(text_);
  values.animation = Selected(animations_);
  values.effect = Selected(effects_);
  values.speed = Selected(speeds_);
  values.launchColor = launchColor_;
  values.pages = ReadChecklist(pages_);
  return values;
}

// Fits the dialog to the selected command, at the start and after each change of command. The
// typed text, animation, effect, speed, colour and checklist are left alone, so they survive a
// change of command; the name and image do not.
void ScriptCmd::UpdateParameterWidgets() {
  const ParameterKind kind = ParameterKindOf(SelectedCommand());
  using K = ParameterKind;
  const bool named = kind == K::kPage || kind == K::kDock || kind == K::kGrid || kind == K::kCalendar ||
                     kind == K::kAgenda || kind == K::kGridImage || kind == K::kReloadItem;
  const bool typed = kind == K::kSoundFile || kind == K::kProgram || kind == K::kPhoneNumber || kind == K::kDelay ||
                     kind == K::kVibrate;
  Show(names_, named);
  Show(text_, typed);
  Show(browse_, kind == K::kSoundFile || kind == K::kProgram);
  Show(pages_, kind == K::kPageList);
  Show(up_, kind == K::kPageList);
  Show(down_, kind == K::kPageList);
  // One label serves two lists: it stands for the images with a grid image and for the animations
  // with a page. Its text is set to match below.
  Show(animationLabel_, kind == K::kPage || kind == K::kGridImage);
  Show(animations_, kind == K::kPage || kind == K::kPageBack);
  Show(effects_, kind == K::kDock);
  Show(speedLabel_, kind == K::kDock);
  Show(speeds_, kind == K::kDock);
  Show(color_, kind == K::kLaunchColor);
  Show(images_, kind == K::kGridImage);
  SetText(label_, ParameterLabel(kind));
  SetText(animationLabel_, kind == K::kGridImage ? u"Name of Image:" : u"Animation:");

  // Names of one kind mean nothing to the next, so both lists are emptied even when the new kind
  // refills neither.
  SendMessage(names_, CB_RESETCONTENT, 0, 0);
  SendMessage(images_, CB_RESETCONTENT, 0, 0);
  switch (kind) {
    case K::kPage: AddNames(names_, pageNames); break;
    case K::kDock: AddNames(names_, dockNames); break;
    case K::kGrid: AddNames(names_, gridNames); break;
    case K::kCalendar: AddNames(names_, calendarNames); break;
    case K::kAgenda: AddNames(names_, agendaNames); break;
    case K::kGridImage:
      AddNames(names_, gridNames);
      AddNames(images_, imageNames);
      break;
    case K::kReloadItem:
      // The data is the index into `items`, which is what ShowValues looks for when it selects the
      // decoded item.
      for (std::size_t i = 0; i < items.size(); ++i) AddEntry(names_, items[i].text, static_cast<LPARAM>(i));
      break;
    default: break;
  }
}

// The button is shown only for sounds and programs, so whatever is not a sound is browsed for as a
// program.
void ScriptCmd::Browse() {
  const bool sound = ParameterKindOf(SelectedCommand()) == ParameterKind::kSoundFile;
  std::array<WCHAR, kBrowseCapacity> path{};
  BrowseRequest request;
  request.owner = hwnd;
  request.filter = sound ? u"Sound Files|*.wav|All Files|*.*" : u"Executables|*.exe;*.lnk|All Files|*.*";
  request.result = path.data();
  request.resultSize = kBrowseCapacity;
  request.rememberedFolder = sound ? u"Sounds" : u"Executables";
  request.offerInstalledPrograms = !sound;
  request.offerApplets = !sound;
  // The text field changes only when a file was chosen; otherwise it keeps what was typed.
  if (BrowseForFile(request)) SetWindowText(text_, path.data());
}

void ScriptCmd::OnCommand(WPARAM wParam, LPARAM) {
  const int control = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // Handled apart from the buttons, because notification codes are numbered separately for each
  // control class and mean something only together with their control.
  if (control == kScriptCmdCommandList) {
    if (code == CBN_SELCHANGE) UpdateParameterWidgets();
    return;
  }
  if (code != BN_CLICKED) return;
  switch (control) {
    case kScriptCmdBrowse: Browse(); break;
    case kScriptCmdMoveUp: MoveChecklistRow(pages_, -1); break;
    case kScriptCmdMoveDown: MoveChecklistRow(pages_, 1); break;
    case kScriptCmdColor: {
      // The picker starts from the current colour, and its choice is taken over only if it is
      // confirmed. It enters the argument when OnOK encodes the values.
      CColorDlg picker;
      picker.color = launchColor_;
      if (picker.DoModal(hwnd)) launchColor_ = picker.color;
      break;
    }
    default: break;
  }
}

LRESULT ScriptCmd::OnMessage(HWND, UINT message, WPARAM, LPARAM) {
  // The checklist is stretched with the dialog, so its column has to be fitted to the new width.
  if (message == WM_SIZE) FitChecklistColumn(pages_);
  return 0;
}

bool ScriptCmd::OnOK() {
  const std::int32_t chosen = SelectedCommand();
  // A hand-written step whose command this item is not offered stays as it was: -1 would turn it
  // into a label and split the script's sections.
  if (chosen < 0) return true;
  // The old argument is both the fallback passed in and the target. The encoder returns a separate
  // string, so the old text is still intact while it is being read.
  argument = EncodeParameters(chosen, ReadValues(), argument, items, dpiX);
  commandId = chosen;
  return true;
}
