// Check box rows of the settings pages that show one program option each and store it back.
#pragma once

#include <span>
#include <string_view>

#include "engine/settings/program_settings.h"
#include "foundation/dialogs/list/list_dialog.h"

struct OptionCheckRow {
  int id;
  std::u16string_view label;
  bool ProgramSettings::*option;
};

// Adds the rows in their order, each checked as its option is.
void AddOptionCheckRows(LDialog& page, std::span<const OptionCheckRow> rows, const ProgramSettings& from);
void StoreOptionCheckRows(const LDialog& page, std::span<const OptionCheckRow> rows, ProgramSettings& into);
