// The folder in which a page keeps the files of the items it is working on: the page folder, or,
// while it works inside a dock, that dock's "Dock_" folder below it.
#pragma once

#include <string>
#include <string_view>

// `dockName` is the name of the dock the page works inside, empty when none.
std::u16string ItemFolderFor(std::u16string_view pageFolder, std::u16string_view dockName);
