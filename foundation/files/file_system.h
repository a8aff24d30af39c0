// Tests for files and folders, folder trees made in one call and sets of files deleted in one.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

// Whether the path names an existing entry that is not a folder. Stored targets may carry an icon
// or applet number after a "," or more data after a "|": the path is cut at its last "," and
// then at its last "|" (either only when it is not the first character) before the test.
bool FileExists(std::u16string_view path);
bool FileExistsW(LPCWSTR path);
// False for an empty path.
bool DirectoryExists(std::u16string_view path);
// Makes the folder and any missing folders above it. Failed steps are not reported: callers test
// afterwards when they need to.
void CreateFolderPath(std::u16string_view path);
// `pattern` is a folder, "\" and a mask ("*.*", "*.item"): deletes every matching file, and
// empties and removes every matching subfolder with the same mask. Files in use and folders that
// will not go are left. A pattern whose folder is the device's root (or empty) deletes nothing.
void DeleteFilesMatching(std::u16string_view pattern);
