/*
 * Offers the calendar programs as one choice row and keeps the chosen position as a plain number
 * in the running settings.
 */
#include "dialogs/settings/pim_page.h"

#include <array>
#include <string_view>

#include "engine/settings/program_settings.h"

namespace {

// In the order of their "PIM Type" numbers.
constexpr std::array<std::u16string_view, 4> kPimPrograms = {u"Pocket Outlook", u"Pocket Informant",
                                                              u"Agenda Fusion", u"Agenda One"};

}  // namespace

PIMPage::PIMPage() : LDialog(u"PIM Setup") {
  AddRow(kPimApplicationRow, u"PIM Application", kRowChoice);
  for (std::size_t i = 0; i < kPimPrograms.size(); ++i) {
    AddOption(kPimApplicationRow, std::u16string(kPimPrograms[i]), static_cast<int>(i));
  }
  // The stored number is the position in the name list, so 2 selects Agenda Fusion; reordering the
  // names would change what a saved number means.
  SetChoiceIndex(kPimApplicationRow, Settings().pimType);
}

bool PIMPage::OnOK() {
  Settings().pimType = GetChoiceIndex(kPimApplicationRow);
  return true;
}
