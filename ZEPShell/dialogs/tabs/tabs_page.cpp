/*
 * Copies the tab bar's paths, fonts and tabs, and the manager's three flags, into a dialog when it
 * opens, and writes them back on OK. In between, the command rows hand those copies to nested
 * dialogs and take the result only when the nested dialog is confirmed, so the global bar stays as
 * it was until OnOK. Tabs cross over as plain TabSetting values on the way in and as newly made
 * TabEntry records on the way out.
 */
#include "dialogs/tabs/tabs_page.h"

#include <memory>
#include <utility>
#include <vector>

#include "dialogs/tabs/tab_img_dlg.h"
#include "dialogs/tabs/tab_pages.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/tab_bar_record.h"
#include "engine/tabbar/tab_bar.h"
#include "foundation/dialogs/pickers/font_dlg.h"

namespace {

TabSetting SettingOf(const TabEntry& entry) {
  return TabSetting{entry.pageName, entry.unselectedIconPath, entry.selectedIconPath, entry.previewImagePath,
                    entry.notifierKind};
}

// Fills only what a TabSetting holds; the entry's other members keep their defaults, so a count or
// subscription of the old record is not carried over.
std::unique_ptr<TabEntry> EntryOf(const TabSetting& tab) {
  auto entry = std::make_unique<TabEntry>();
  entry->pageName = tab.pageName;
  entry->unselectedIconPath = tab.unselectedImage;
  entry->previewImagePath = tab.previewImage;
  entry->selectedIconPath = tab.selectedImage;
  entry->notifierKind = tab.notifier;
  return entry;
}

}  // namespace

TabsPage::TabsPage(PageManager* manager) : LDialog(u"Tabs"), manager_(manager) {
  AddRow(kTabsDisplayBar, u"Display tab bar", kRowCheck);
  AddRow(kTabsDisplayAtTop, u"Display at top", kRowCheck);
  AddRow(kTabsDisplayPreview, u"Display preview", kRowCheck);
  AddRow(kTabsBarImages, u"Bar Images", kRowButton);
  AddRow(kTabsPages, u"Pages", kRowButton);
  AddRow(kTabsNotifierFont, u"Notifier Font", kRowButton);
  AddRow(kTabsPreviewFont, u"Preview Font", kRowButton);
}

void TabsPage::OnInitDialog() {
  LDialog::OnInitDialog();
  if (manager_) {
    SetCheck(kTabsDisplayBar, manager_->tabBarShown);
    // The flag is stored the other way round: 0 checks the row, any other value clears it, and
    // OnOK writes back just 0 or 1.
    SetCheck(kTabsDisplayAtTop, manager_->tabBarAtBottom == 0);
    SetCheck(kTabsDisplayPreview, manager_->tabBarPreview);
  }
  const TabBar& bar = GetTabBar();
  backgroundImage = bar.backgroundPath;
  selectedImage = bar.highlightPath;
  notifierImage = bar.badgePath;
  notifierFont = bar.notifierFont;
  previewFont = bar.previewFont;
  tabs.clear();
  for (const auto& entry : bar.tabs) tabs.push_back(SettingOf(*entry));
  InvalidateRect(list, nullptr, FALSE);
}

void TabsPage::OnCommand(WPARAM wParam, LPARAM) {
  // A non-zero high word is a notification other than a plain click, so it opens nothing.
  if (HIWORD(wParam) != 0) return;
  switch (LOWORD(wParam)) {
    case kTabsBarImages: EditBarImages(); break;
    case kTabsPages: EditTabs(); break;
    case kTabsNotifierFont: EditFont(notifierFont); break;
    case kTabsPreviewFont: EditFont(previewFont); break;
    default: break;
  }
}

void TabsPage::EditBarImages() {
  TabImgDlg dialog;
  dialog.background = backgroundImage;
  dialog.selected = selectedImage;
  dialog.notifier = notifierImage;
  if (!dialog.DoModal(hwnd)) return;
  backgroundImage = dialog.background;
  selectedImage = dialog.selected;
  notifierImage = dialog.notifier;
}

void TabsPage::EditTabs() {
  TabPages dialog;
  dialog.SetTabs(tabs);
  if (dialog.DoModal(hwnd)) dialog.GetTabs(tabs);
}

void TabsPage::EditFont(Font& font) {
  CFontDlg picker;
  picker.SetFont(font);
  if (picker.DoModal(hwnd)) picker.GetFont(font);
}

bool TabsPage::OnOK() {
  if (manager_) {
    manager_->tabBarShown = GetCheck(kTabsDisplayBar);
    manager_->tabBarAtBottom = GetCheck(kTabsDisplayAtTop) ? 0 : 1;
    manager_->tabBarPreview = GetCheck(kTabsDisplayPreview);
  }
  std::vector<std::unique_ptr<TabEntry>> entries;
  for (const TabSetting& tab : tabs) entries.push_back(EntryOf(tab));
  // The new entries are handed over here; `entries` must not be used afterwards.
  ReplaceTabBarTabs(std::move(entries));
  TabBar& bar = GetTabBar();
  bar.backgroundPath = backgroundImage;
  bar.highlightPath = selectedImage;
  bar.badgePath = notifierImage;
  bar.notifierFont = notifierFont;
  bar.previewFont = previewFont;
  return true;
}
