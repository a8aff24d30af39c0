// The "Installed Apps" source of the file picker: every program shortcut below the Start Menu.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

struct InstalledProgram {
  std::u16string path;  // the full path of the file below the Start Menu
  std::u16string name;  // the shell's display name, the sort key
  DWORD attributes = 0;
};

// Walks the Start Menu folder and its subfolders, hidden entries skipped, and sorts the files by
// display name without regard to case. The walk stays in the device: links are never followed,
// and folders deeper than kProgramFolderDepth are not entered.
std::vector<InstalledProgram> CollectInstalledPrograms();

inline constexpr int kProgramFolderDepth = 16;
