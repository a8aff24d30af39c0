// TabsPage: the "Tabs" settings page: whether and where the page tab bar shows, its preview, and
// through its command rows the bar's pictures, its list of tabs and its two fonts. The rows and
// the nested dialogs work on copies; OK hands them to the page manager and the tab bar at once.
#pragma once

#include <string>

#include "dialogs/tabs/tab_setting.h"
#include "foundation/dialogs/list/list_dialog.h"
#include "foundation/fonts/font.h"

class PageManager;

enum TabsPageRow : int {
  kTabsDisplayBar = 100,
  kTabsDisplayAtTop = 200,
  kTabsDisplayPreview = 300,
  kTabsBarImages = 400,
  kTabsPages = 500,
  kTabsNotifierFont = 600,
  kTabsPreviewFont = 700,
};

class TabsPage final : public LDialog {
 public:
  // The check boxes show and store `manager`'s tab bar flags; without one they start off and
  // store nothing there.
  explicit TabsPage(PageManager* manager);

  // Replaces the tab bar's tabs with the edited list (their pictures and badges come with the
  // bar's next layout) and gives it the edited pictures, fonts and preview flag; always true.
  bool OnOK() override;

  // The working copies the command rows edit.
  std::u16string backgroundImage;
  std::u16string selectedImage;
  std::u16string notifierImage;
  Font notifierFont;
  Font previewFont;
  TabSettings tabs;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void EditBarImages();
  void EditTabs();
  void EditFont(Font& font);

  PageManager* manager_;
};
