// What a grid cell shows and does, apart from the grid: its picture (the target's system icon, a
// custom picture or a contact's picture), launching its target, its picture in an image item,
// hosted widgets read from their files, and the prompts a cell's filling and icon change use.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <windows.h>

#include "items/grid/grid.h"

class Container;
class ImageItem;

inline constexpr int kCustomizeIcon = 1;
inline constexpr int kUseDefaultIcon = 2;
// The page's item menu command for the hosted item's properties.
inline constexpr int kItemPropertiesCommand = 10000;

// The file number a widget cell's text names: only a plain decimal number names one.
std::optional<int> HostedItemNumber(const std::u16string& text);

// The name the shell gives a shortcut or bookmark target, or the text itself.
std::u16string GridCellLabel(const std::u16string& text);

// Loads the cell's icon handle or picture by the grid type and the default-icon flag; a contact
// cell with the default icon also takes the contact's current name as its text.
void BuildCellPicture(GridCell& cell, GridType type, bool smallIcons);

// A shortcut or bookmark cell's target: a folder opens in the file explorer, anything else runs.
void LaunchGridCell(GridType type, const std::u16string& text, std::int32_t contactId);

// A shortcut cell's picture, or a contact cell's "oid://" path, into the image item.
void ShowCellInImage(GridType type, const DibImage& picture, std::int32_t contactId, ImageItem& image);

// The hosted item of `folder` + `text` + ".item" owned by `owner`; null when the text is not a
// plain decimal number, the file is missing or unknown, or it holds a dock or a grid.
std::unique_ptr<Item> LoadHostedItem(const std::u16string& folder, const std::u16string& text, Container& owner);

// Runs the hosted item's properties dialog; true on OK.
bool RunHostedProperties(Item& item);

// The hold menu at (x, y) of the main window: kCustomizeIcon, kUseDefaultIcon or 0.
int AskIconChange(int x, int y);
// A picture file from the picker; none when cancelled.
std::optional<std::u16string> ChooseGridPicture();
// A launch target from the picker ("Executables"), or a favourite for bookmark grids.
std::optional<std::u16string> ChooseGridTarget(GridType type);
// A contact from the device's chooser: its object id and name; none when cancelled or failed.
struct ChosenContact {
  std::int32_t id = 0;
  std::u16string name;
};
std::optional<ChosenContact> ChooseGridContact();
// "Would you like to choose a custom icon?"
bool AskForCustomIcon();
