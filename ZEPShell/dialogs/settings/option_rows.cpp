/*
 * Copies bools between check rows and the settings through each row's member pointer, so one table
 * serves both directions; add the rows before storing them.
 */
#include "dialogs/settings/option_rows.h"

#include <string>

void AddOptionCheckRows(LDialog& page, std::span<const OptionCheckRow> rows, const ProgramSettings& from) {
  for (const OptionCheckRow& row : rows) {
    page.AddRow(row.id, std::u16string(row.label), kRowCheck);
    page.SetCheck(row.id, from.*row.option);
  }
}

void StoreOptionCheckRows(const LDialog& page, std::span<const OptionCheckRow> rows, ProgramSettings& into) {
  for (const OptionCheckRow& row : rows) into.*row.option = page.GetCheck(row.id);
}
