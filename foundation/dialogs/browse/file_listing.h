// What the file picker lists for a file type, and the text rules of its navigation: the filter's
// named types, a folder's entries, the folder "Up" leads to and the folder's title.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

struct FileType {
  std::u16string name;
  std::u16string patterns;  // "*.bmp;*.jpg"
};

struct ListedFile {
  std::u16string path;
  DWORD attributes = 0;
};

// "Images|*.bmp;*.jpg|All Files|*.*" as its named types; a name without patterns is dropped.
std::vector<FileType> ParseFilter(std::u16string_view filter);
// The folder's visible subfolders, then its files matching any of the ";"-separated patterns
// (hidden files too; a file matching two patterns is listed twice); folders first, then by full
// path without regard to case.
std::vector<ListedFile> ListFolder(std::u16string_view folder, std::u16string_view patterns);
// The parent of `folder`, "\" at the top.
std::u16string UpFolder(std::u16string_view folder);
// The folder's last name; "My Device" for the root.
std::u16string FolderTitle(std::u16string_view folder);
