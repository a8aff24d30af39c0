// The themes the list window shows: the theme folders in the installation's themes folder and
// those device scans have found, sorted by name, with the portrait and landscape themes marked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "themes/theme_settings.h"

namespace zepskins {

struct ThemeEntry {
  std::u16string name;    // the folder's own name
  std::u16string folder;  // full path, no trailing backslash
  bool marked = false;    // the portrait or the landscape theme
};

class ThemeCatalogue {
 public:
  ThemeCatalogue(std::u16string themes_folder, CurrentThemes current);

  const std::vector<ThemeEntry>& entries() const { return entries_; }
  const CurrentThemes& current() const { return current_; }
  bool IsPortrait(const ThemeEntry& entry) const;

  // Lists the themes folder, then the known folders of the registry (dropping those that are no
  // longer themes or are already listed, and saving what is left), and sorts by name.
  void Load();

  // Searches the whole device breadth first for theme folders not listed yet, without looking
  // inside the themes it finds; adds them to the known folders, saves them and gives their count.
  int ScanDevice();

  // Makes entry `index` the portrait or the landscape theme. Nothing happens when there is no
  // such entry or it is already marked (one theme cannot serve both shapes). Changes nothing on
  // disk or in the registry.
  void SetActive(int index, bool portrait);

  // Appends the theme `name` in `parent` unless it is not a theme folder or is already listed.
  bool AddThemeIfValid(std::u16string_view parent, std::u16string_view name);

 private:
  bool IsCurrent(std::u16string_view folder) const;

  std::u16string themes_folder_;
  CurrentThemes current_;
  std::vector<ThemeEntry> entries_;
  std::vector<std::u16string> known_folders_;
};

// Whether two folder paths are the same, ignoring case.
bool SameFolder(std::u16string_view a, std::u16string_view b);

}  // namespace zepskins
