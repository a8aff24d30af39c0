/*
 * Edits one page through copies: the constructor takes them from the page's record and script
 * files, the row buttons hand them to sub-dialogs, and a sub-dialog's OK brings the results back.
 * OnOK checks the name, renames the page, calls Store and then passes the soft keys and the key
 * lock to the program. That order matters, as Store writes into the page's folder and the key lock
 * is read from the record Store has filled.
 */
#include "dialogs/pages/page_props.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "dialogs/pages/hide_items.h"
#include "dialogs/pages/page_pages.h"
#include "engine/pages/page.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/pinned_items.h"
#include "engine/scripts/script_file.h"
#include "engine/shell/program.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/files/path_text.h"
#include "foundation/text/string_helpers.h"

namespace {

// The characters a page name never holds, as the refusal lists them.
constexpr std::u16string_view kRefusedNameCharacters = u",\\/:*\"<>|";

// The position here is the number kept in dpadMode, 1 being "Navigate Pages", so reordering would
// change what stored pages mean.
constexpr std::array<std::u16string_view, 3> kDpadOptions = {u"Navigate Items", u"Navigate Pages", u"Do Nothing"};

// The page's script files: a soft key's steps, or a gesture's.
std::u16string ScriptPath(Page& page, std::u16string_view name) {
  // The folder is asked for at each call, so a path built after a rename uses the folder the page
  // has then.
  return AddBackslash(page.GetFolder()) + std::u16string(name);
}

void ShowError(HWND owner, const std::u16string& message) {
  foundation::dialogs::ModalMessageBox(owner, message.c_str(), u"Error", MB_OK | MB_ICONERROR);
}

}  // namespace

// The checks run in order and the first problem found is returned. Without a manager the search
// for a page of the same name is skipped.
std::u16string PageNameProblem(const std::u16string& name, const Page& page, const PageManager* manager) {
  if (name.empty()) return u"You must specify a name for the page";
  if (manager) {
    const Page* found = manager->FindPageByName(name);
    // Finding the page itself is no clash, so its own name may be kept or changed in case only.
    if (found && found != &page) return u"There is already a page with that name";
  }
  if (name.find_first_of(kRefusedNameCharacters) != std::u16string::npos) {
    std::u16string listed;
    for (const char16_t c : kRefusedNameCharacters) {
      if (!listed.empty()) listed += u' ';
      listed += c;
    }
    std::u16string message;
    FormatText(message, u"A page name cannot have the following characters:\n%s", listed.c_str());
    return message;
  }
  return {};
}

PageProps::PageProps(Page& page, PageManager* manager)
    : LDialog(u"Page Properties"), page_(page), manager_(manager) {
  // Captions and flags come from the record, but the six scripts from files of their own.
  const PageRecord& record = page.record;
  showSoftKeys = record.softKeysShown;
  leftSoftKey.caption = record.leftSoftKey;
  rightSoftKey.caption = record.rightSoftKey;
  ReadScriptFile(ScriptPath(page, u"left.script"), leftSoftKey.script);
  ReadScriptFile(ScriptPath(page, u"right.script"), rightSoftKey.script);
  hiddenPinnedIds = record.hiddenPinnedIds;
  previousPage = record.previousPageName;
  nextPage = record.nextPageName;
  slideBetweenPages = record.slideBetweenPages;
  ReadScriptFile(ScriptPath(page, u"g_up.script"), gestures.up);
  ReadScriptFile(ScriptPath(page, u"g_down.script"), gestures.down);
  ReadScriptFile(ScriptPath(page, u"g_right.script"), gestures.right);
  ReadScriptFile(ScriptPath(page, u"g_left.script"), gestures.left);

  AddRow(kPagePropsName, u"Page Name", kRowText);
  SetText(kPagePropsName, page.GetName());
  AddRow(kPagePropsDpad, u"D-Pad Support", kRowChoice);
  for (std::size_t i = 0; i < kDpadOptions.size(); ++i) {
    AddOption(kPagePropsDpad, std::u16string(kDpadOptions[i]), static_cast<int>(i));
  }
  SetChoiceIndex(kPagePropsDpad, record.dpadMode);
  AddRow(kPagePropsKeyLock, u"Lock hardware keys", kRowCheck);
  SetCheck(kPagePropsKeyLock, record.lockHardwareKeys);
  AddRow(kPagePropsHideMenu, u"Hide the non-Author Mode menu", kRowCheck);
  SetCheck(kPagePropsHideMenu, record.hideMenu);
  AddRow(kPagePropsShowTabs, u"Show tabs on this page", kRowCheck);
  // The row asks the opposite of the stored flag; Store turns it round again.
  SetCheck(kPagePropsShowTabs, !record.hideTabBar);
  AddRow(kPagePropsSoftKeys, u"SoftKeys", kRowButton);
  AddRow(kPagePropsPinnedItems, u"Pinned Items", kRowButton);
  AddRow(kPagePropsGestures, u"Gestures", kRowButton);
  AddRow(kPagePropsPageOrder, u"Page Order", kRowButton);
}

void PageProps::OnCommand(WPARAM wParam, LPARAM) {
  // The high word is the notification code, and 0 is a plain click.
  if (HIWORD(wParam) != 0) return;
  switch (LOWORD(wParam)) {
    case kPagePropsSoftKeys:
      EditSoftKeys();
      break;
    case kPagePropsPinnedItems:
      EditPinnedItems();
      break;
    case kPagePropsGestures:
      EditGestures();
      break;
    case kPagePropsPageOrder:
      EditPageOrder();
      break;
    default:
      break;
  }
}

void PageProps::EditSoftKeys() {
  SoftKeys dialog(showSoftKeys, leftSoftKey, rightSoftKey);
  // The three values change together on OK, or not at all.
  if (!dialog.DoModal(hwnd)) return;
  showSoftKeys = dialog.shown;
  leftSoftKey = dialog.left;
  rightSoftKey = dialog.right;
}

void PageProps::EditPinnedItems() {
  HideItems dialog(PinnedItems());
  // Set before DoModal, because the dialog ticks its rows from this list when it opens.
  dialog.hidden = hiddenPinnedIds;
  if (dialog.DoModal(hwnd)) hiddenPinnedIds = dialog.hidden;
}

void PageProps::EditGestures() {
  PageScripts dialog(slideBetweenPages, gestures);
  if (!dialog.DoModal(hwnd)) return;
  slideBetweenPages = dialog.slide;
  gestures = dialog.scripts;
}

void PageProps::EditPageOrder() {
  // Without a manager the list stays empty and the two rows offer no pages.
  StringList names;
  if (manager_) manager_->GetPageNames(names);
  // The page's present name is passed, not the text typed in the name row, since the manager still
  // lists the page under it.
  PagePages dialog(names, page_.GetName(), previousPage, nextPage);
  if (!dialog.DoModal(hwnd)) return;
  previousPage = dialog.previous;
  nextPage = dialog.next;
}

bool PageProps::OnOK() {
  const std::u16string name = GetText(kPagePropsName);
  // A refused name ends here with nothing renamed or stored.
  if (const std::u16string problem = PageNameProblem(name, page_, manager_); !problem.empty()) {
    ShowError(hwnd, problem);
    return false;
  }
  // The folder takes the name or nothing is stored: a page whose folder kept the old name would
  // lose what is saved into it next.
  if (!page_.Rename(name)) {
    ShowError(hwnd, u"The page cannot be given that name");
    return false;
  }
  Store();
  TheProgram().SetSoftKeys(showSoftKeys, leftSoftKey.caption, rightSoftKey.caption);
  TheProgram().SetKeyLock(page_.record.lockHardwareKeys);
  return true;
}

void PageProps::Store() {
  PageRecord& record = page_.record;
  // A negative index means no option is chosen, and the record keeps its mode.
  if (const int dpad = GetChoiceIndex(kPagePropsDpad); dpad >= 0) record.dpadMode = dpad;
  record.softKeysShown = showSoftKeys;
  record.leftSoftKey = leftSoftKey.caption;
  record.rightSoftKey = rightSoftKey.caption;
  record.hiddenPinnedIds = hiddenPinnedIds;
  record.lockHardwareKeys = GetCheck(kPagePropsKeyLock);
  record.hideMenu = GetCheck(kPagePropsHideMenu);
  record.hideTabBar = !GetCheck(kPagePropsShowTabs);
  record.slideBetweenPages = slideBetweenPages;
  record.previousPageName = previousPage;
  record.nextPageName = nextPage;
  // The record has to be complete before this call; the scripts are written separately after it.
  page_.SavePageFile();
  WriteScriptFile(ScriptPath(page_, u"left.script"), leftSoftKey.script);
  WriteScriptFile(ScriptPath(page_, u"right.script"), rightSoftKey.script);
  WriteScriptFile(ScriptPath(page_, u"g_up.script"), gestures.up);
  WriteScriptFile(ScriptPath(page_, u"g_down.script"), gestures.down);
  WriteScriptFile(ScriptPath(page_, u"g_right.script"), gestures.right);
  WriteScriptFile(ScriptPath(page_, u"g_left.script"), gestures.left);
}
