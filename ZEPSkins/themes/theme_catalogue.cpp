/*
 * Keeps the list of themes and which of them are current. Every theme enters through
 * AddThemeIfValid, which checks the folder, refuses duplicates and sets the mark. Load rebuilds
 * and sorts the list, while ScanDevice only appends to it, so a caller must Load again after a
 * scan to have it sorted. SetActive changes the marks and the current themes in memory alone.
 */
#include "themes/theme_catalogue.h"

#include <algorithm>
#include <deque>

#include <windows.h>

#include "foundation/files/path_text.h"
#include "themes/theme_folders.h"

namespace zepskins {
namespace {

bool NameBefore(const ThemeEntry& a, const ThemeEntry& b) {
  return CompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.name.c_str(), static_cast<int>(a.name.size()),
                       b.name.c_str(), static_cast<int>(b.name.size())) == CSTR_LESS_THAN;
}

}  // namespace

bool SameFolder(std::u16string_view a, std::u16string_view b) {
  return CompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                       static_cast<int>(b.size())) == CSTR_EQUAL;
}

ThemeCatalogue::ThemeCatalogue(std::u16string themes_folder, CurrentThemes current)
    : themes_folder_(std::move(themes_folder)), current_(std::move(current)) {}

bool ThemeCatalogue::IsPortrait(const ThemeEntry& entry) const { return SameFolder(entry.folder, current_.portrait); }

bool ThemeCatalogue::IsCurrent(std::u16string_view folder) const {
  return SameFolder(folder, current_.portrait) || SameFolder(folder, current_.landscape);
}

bool ThemeCatalogue::AddThemeIfValid(std::u16string_view parent, std::u16string_view name) {
  std::u16string folder = AddBackslash(parent) + std::u16string(name);
  if (!IsThemeFolder(folder)) return false;
  const bool listed = std::any_of(entries_.begin(), entries_.end(),
                                  [&](const ThemeEntry& entry) { return SameFolder(entry.folder, folder); });
  if (listed) return false;
  // Worked out before the path is moved into the entry.
  const bool marked = IsCurrent(folder);
  entries_.push_back(ThemeEntry{std::u16string(name), std::move(folder), marked});
  return true;
}

void ThemeCatalogue::Load() {
  entries_.clear();
  // The themes folder goes first, so a known folder that also lies there is refused as a duplicate
  // and drops out of the saved list.
  ForEachSubfolder(themes_folder_, [&](const std::u16string& name) { AddThemeIfValid(themes_folder_, name); });
  known_folders_.clear();
  for (const std::u16string& stored : ReadKnownThemeFolders()) {
    const std::u16string path = StripTrailingBackslash(stored);
    const auto slash = path.rfind(u'\\');
    // "\Storage Card\Blue" splits into "\Storage Card" and "Blue".
    const std::u16string parent = slash == std::u16string::npos ? std::u16string() : path.substr(0, slash);
    const std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
    if (AddThemeIfValid(parent, name)) known_folders_.push_back(stored);
  }
  SaveKnownThemeFolders(known_folders_);
  std::stable_sort(entries_.begin(), entries_.end(), NameBefore);
}

int ThemeCatalogue::ScanDevice() {
  int found = 0;
  std::deque<std::u16string> queue{u"\\"};
  while (!queue.empty()) {
    const std::u16string folder = std::move(queue.front());
    queue.pop_front();
    ForEachSubfolder(folder, [&](const std::u16string& name) {
      std::u16string path = AddBackslash(folder) + name;
      // False means either a plain folder or a theme listed earlier, and both are searched
      // further. Only a newly found theme is not entered.
      if (AddThemeIfValid(folder, name)) {
        known_folders_.push_back(std::move(path));
        ++found;
      } else {
        queue.push_back(std::move(path));
      }
    });
  }
  SaveKnownThemeFolders(known_folders_);
  return found;
}

void ThemeCatalogue::SetActive(int index, bool portrait) {
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return;
  ThemeEntry& chosen = entries_[static_cast<std::size_t>(index)];
  if (chosen.marked) return;
  std::u16string& current = portrait ? current_.portrait : current_.landscape;
  // The old theme loses its mark before the chosen one gets its own, and the comparison needs the
  // old path, so `current` is replaced last.
  for (ThemeEntry& entry : entries_) {
    if (SameFolder(entry.folder, current)) entry.marked = false;
  }
  chosen.marked = true;
  current = chosen.folder;
}

}  // namespace zepskins
