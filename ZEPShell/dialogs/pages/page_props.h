// PageProps ("Page Properties"): one page's name, d-pad mode, key lock, menu and tab flags, and
// the rows that open its soft keys, pinned items, gestures and page order. Those work on copies
// held here; only this dialog's OK renames the page, stores everything, saves "page.dat" and the
// six script files and applies the soft keys and the key lock. Cancel leaves the page as it was.
#pragma once

#include <string>

#include "dialogs/pages/page_scripts.h"
#include "dialogs/pages/soft_keys.h"
#include "engine/serial/serializer.h"
#include "foundation/dialogs/list/list_dialog.h"

class Page;
class PageManager;

enum PagePropsRow : int {
  kPagePropsName = 100,
  kPagePropsDpad = 200,
  kPagePropsKeyLock = 300,
  kPagePropsHideMenu = 400,
  kPagePropsSoftKeys = 500,
  kPagePropsPinnedItems = 600,
  kPagePropsGestures = 700,
  kPagePropsPageOrder = 800,
  kPagePropsShowTabs = 900,
};

// Why `name` cannot be given to `page`: an empty name, another page's name (in any case) or one of
// the characters page names never hold; empty when it can be.
std::u16string PageNameProblem(const std::u16string& name, const Page& page, const PageManager* manager);

class PageProps final : public LDialog {
 public:
  // `manager` holds the page and its neighbours; none for a page read on its own.
  PageProps(Page& page, PageManager* manager);

  // The working copies the sub-dialogs edit.
  bool showSoftKeys = false;
  SoftKeySetting leftSoftKey;
  SoftKeySetting rightSoftKey;
  StringList hiddenPinnedIds;
  std::u16string previousPage;
  std::u16string nextPage;
  bool slideBetweenPages = false;
  GestureScripts gestures;

 protected:
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  void EditSoftKeys();
  void EditPinnedItems();
  void EditGestures();
  void EditPageOrder();
  // Every field into the page, then "page.dat" and the scripts.
  void Store();

  Page& page_;
  PageManager* manager_;
};
