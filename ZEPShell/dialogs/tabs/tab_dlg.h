// TabDlg: one tab of the tab bar: the page it opens, its three pictures and its notifier badge.
// OK needs a chosen page and an unselected picture that exists; the other two pictures are
// optional and not checked.
#pragma once

#include "dialogs/tabs/tab_setting.h"
#include "engine/serial/serializer.h"
#include "foundation/dialogs/list/list_dialog.h"

enum TabDlgRow : int {
  kTabPage = 100,
  kTabUnselectedImage = 200,
  kTabSelectedImage = 300,
  kTabPreviewImage = 400,
  kTabNotifier = 500,
};

class TabDlg final : public LDialog {
 public:
  // The page options are `pages`, in their order (the page manager's when it runs).
  explicit TabDlg(StringList pages);

  // Shown at the start; what OK stored.
  TabSetting tab;

 protected:
  void OnInitDialog() override;
  bool OnOK() override;

 private:
  StringList pages_;
};
