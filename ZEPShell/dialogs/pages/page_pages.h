// PagePages ("Page Order"): the pages a page names as the one before and the one after it, which
// the d-pad and the page commands go to. The options are the theme's other pages.
#pragma once

#include <string>

#include "engine/serial/serializer.h"
#include "foundation/dialogs/list/list_dialog.h"

enum PagePagesRow : int {
  kPagePagesPrevious = 100,
  kPagePagesNext = 200,
};

class PagePages final : public LDialog {
 public:
  // `pageNames` are the theme's pages; `current` (compared exactly) is left out of the options.
  // A stored name that is no option shows none.
  PagePages(const StringList& pageNames, const std::u16string& current, std::u16string previous,
            std::u16string next);

  // After OK: the chosen names, empty where none is chosen.
  std::u16string previous;
  std::u16string next;

 protected:
  bool OnOK() override;
};
