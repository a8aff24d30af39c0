// TabImgDlg: the three pictures of the tab bar itself. OK needs all three paths; whether the files
// exist is not asked.
#pragma once

#include <string>

#include "foundation/dialogs/list/list_dialog.h"

enum TabImgDlgRow : int {
  kTabImgBackground = 100,
  kTabImgSelected = 200,
  kTabImgNotifier = 300,
};

class TabImgDlg final : public LDialog {
 public:
  TabImgDlg();

  std::u16string background;
  std::u16string selected;
  std::u16string notifier;

 protected:
  void OnInitDialog() override;
  bool OnOK() override;
};
