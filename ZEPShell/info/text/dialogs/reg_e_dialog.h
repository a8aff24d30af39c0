// RegEDialog: the registry text's output-format editor; "Insert Data" types the data keyword over
// the selection.
#pragma once

#include <string>

#include "info/text/dialogs/format_edit_dialog.h"

class RegEDialog : public FormatEditDialog {
 public:
  explicit RegEDialog(std::u16string text);

 protected:
  void Insert() override;
};
