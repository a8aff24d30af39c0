// A list view of page names with check boxes, as the page pickers show it: one column as wide as
// the list, rows with their check state, and a selected row moved up or down.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <windows.h>

using PageRow = std::pair<std::u16string, bool>;

// Turns on the check boxes and fits the column.
void PrepareChecklist(HWND list);
// The one column, left-aligned and as wide as the list's client area.
void FitChecklistColumn(HWND list);
// Replaces the rows.
void FillChecklist(HWND list, const std::vector<PageRow>& rows);
std::vector<PageRow> ReadChecklist(HWND list);
// Moves the selected row one place up (-1) or down (+1) with its text and check state; it stays
// selected and focused. Nothing at the list's end or without a selection.
void MoveChecklistRow(HWND list, int step);
