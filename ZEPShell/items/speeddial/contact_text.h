// ContactText: the speed dial's "Text" sub-dialog: whether the name shows, the name, where it sits
// and its font. It edits the record it is given, on OK only; the font picker edits the record's
// font at once.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/dialogs/list/list_dialog.h"
#include "foundation/fonts/font.h"

struct ContactNameSettings {
  bool showName = false;
  std::u16string name;
  std::int32_t position = 3;
  Font font;
};

enum ContactTextRow : int {
  kContactTextShow = 100,
  kContactTextName = 200,
  kContactTextAlignment = 300,
  kContactTextFont = 400,
};

class ContactText final : public LDialog {
 public:
  explicit ContactText(ContactNameSettings& settings);

  void EnableRows();
  void Store();

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  ContactNameSettings& settings_;
};
