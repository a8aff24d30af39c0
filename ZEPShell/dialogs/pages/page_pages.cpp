/*
 * Offers the same page names in two choice rows and hands back the chosen texts on OK.
 */
#include "dialogs/pages/page_pages.h"

#include <utility>

PagePages::PagePages(const StringList& pageNames, const std::u16string& current, std::u16string previousAtStart,
                     std::u16string nextAtStart)
    : LDialog(u"Page Order"), previous(std::move(previousAtStart)), next(std::move(nextAtStart)) {
  AddRow(kPagePagesPrevious, u"Previous Page", kRowChoice);
  AddRow(kPagePagesNext, u"Next Page", kRowChoice);
  int value = 0;
  for (const std::u16string& name : pageNames) {
    // The value grows only for names that are added: with pages A, B and C and B current, A gets 0
    // and C gets 1.
    if (name == current) continue;
    AddOption(kPagePagesPrevious, name, value);
    AddOption(kPagePagesNext, name, value);
    ++value;
  }
  SortOptions(kPagePagesPrevious, true);
  SortOptions(kPagePagesNext, true);
  // Selecting goes by text, after the sorting has settled the places of the options.
  SelectChoiceText(kPagePagesPrevious, previous);
  SelectChoiceText(kPagePagesNext, next);
}

bool PagePages::OnOK() {
  previous = GetOptionText(kPagePagesPrevious, GetChoiceIndex(kPagePagesPrevious));
  next = GetOptionText(kPagePagesNext, GetChoiceIndex(kPagePagesNext));
  return true;
}
