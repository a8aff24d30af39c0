/*
 * Ties the items of a folder to numbered files. Loading lists the files, makes an object from each
 * record's type id and lets it read its own payload; saving runs the same Serialize with a writer.
 * The item's `fileNumber` links the two: -1 means it has no file yet, and once set, later saves go
 * to the same file.
 */
#include "engine/pages/item_files.h"

#include <algorithm>

#include <windows.h>

#include "engine/items/item.h"
#include "engine/items/item_factory.h"
#include "engine/serial/serial_file.h"
#include "engine/serial/serial_reader.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "foundation/handles/unique_handle.h"
#include "foundation/images/shared_pictures.h"
#include "foundation/text/string_helpers.h"

namespace {

std::u16string NumberedPath(const std::u16string& folder, int number, LPCWSTR extension) {
  std::u16string path;
  FormatText(path, u"%s%d%s", AddBackslash(folder).c_str(), number, extension);
  return path;
}

}  // namespace

std::u16string ItemFilePath(const std::u16string& folder, int number) {
  return NumberedPath(folder, number, u".item");
}

std::u16string ItemScriptPath(const std::u16string& folder, int number) {
  return NumberedPath(folder, number, u".script");
}

// Gaps are filled: with 0.item and 2.item present the result is 1. Nothing is reserved, so the
// caller must write the file before asking again, or two items would get the same number.
int FirstFreeItemNumber(const std::u16string& folder) {
  int number = 0;
  while (FileExistsW(ItemFilePath(folder, number).c_str())) ++number;
  return number;
}

// "12a.item" gives 12 and "x3.item" gives 0. A name without a dot is used whole, because `rfind`
// then returns npos.
int ItemNumberOfFileName(const std::u16string& name) {
  const std::size_t dot = name.rfind(u'.');
  const std::u16string stem = name.substr(0, dot);
  long long value = 0;
  for (const char16_t c : stem) {
    if (c < u'0' || c > u'9') break;
    value = value * 10 + (c - u'0');
    // Tested after each digit, so the 64-bit value cannot overflow however long the name is;
    // "2147483648.item" gives 0.
    if (value > 0x7FFFFFFF) return 0;
  }
  return static_cast<int>(value);
}

std::unique_ptr<Item> LoadItemFile(const std::u16string& path, Container* owner, int number, bool pinned,
                                   const ItemLoadHooks& hooks) {
  const auto record = ReadItemRecord(path);
  if (!record) return nullptr;
  std::unique_ptr<Item> item = ItemTypes().Create(record->typeId);
  if (!item) return nullptr;
  item->owner = owner;
  item->fileNumber = number;
  item->typeId = record->typeId;
  item->pinned = pinned;
  // Runs once the identity fields are set but before any of the payload is read, so the hook can
  // rely on them.
  if (hooks.beforeRead) hooks.beforeRead(*item);
  SerialReader reader(record->payload.data(), static_cast<std::int64_t>(record->payload.size()), GetThemeFolder());
  reader.clearType = Settings().clearType;
  item->Serialize(&reader);
  item->OnLoaded();
  if (hooks.afterRead) hooks.afterRead(*item);
  return item;
}

// Appends to `out` without clearing or sorting it. The file system's order says nothing about
// z-order, so a caller that needs it must run SortByZOrder afterwards.
void LoadItemsOfFolder(const std::u16string& folder, Container* owner, bool pinned, ItemList& out,
                       const ItemLoadHooks& hooks) {
  const std::u16string base = AddBackslash(folder);
  WIN32_FIND_DATA found{};
  foundation::UniqueFind find(FindFirstFile((base + u"*.item").c_str(), &found));
  if (!find) return;
  // Items of one folder mostly name the same few pictures.
  const SharedPictures::LookupScope pictures;
  // Counts this call's items apart from `out`, which may already hold others; skipped files do not
  // count.
  std::size_t loaded = 0;
  do {
    // A folder can match "*.item" too. In a do-while loop `continue` jumps to the condition, so
    // FindNextFile still advances.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    // Far more than a screen shows: a folder stuffed with items must not stall the desktop.
    if (loaded == kMaxItemsPerFolder) {
      std::u16string text;
      FormatText(text, u"skipped the items past the first %d of %s", static_cast<int>(kMaxItemsPerFolder),
                 folder.c_str());
      OutputDebugString(text.c_str());
      return;
    }
    const std::u16string name = found.cFileName;
    std::unique_ptr<Item> item = LoadItemFile(base + name, owner, ItemNumberOfFileName(name), pinned, hooks);
    if (!item) continue;
    out.push_back(std::move(item));
    ++loaded;
  } while (FindNextFile(find.get(), &found));
}

void SortByZOrder(ItemList& items) {
  std::stable_sort(items.begin(), items.end(),
                   [](const std::unique_ptr<Item>& a, const std::unique_ptr<Item>& b) { return a->zOrder < b->zOrder; });
}

void SaveItemInFolder(Item& item, const std::u16string& folder) {
  // The number stays in the item, so the next save overwrites this file instead of making another.
  if (item.fileNumber == -1) item.fileNumber = FirstFreeItemNumber(folder);
  const std::u16string path = ItemFilePath(folder, item.fileNumber);
  CreateFolderPath(GetParentFolder(path));
  WriteItemFile(path, item.typeId, [&item](ISerializer* s) { item.Serialize(s); }, GetThemeFolder());
}

// Closes gaps and ties in the z-orders: 0, 2, 5 becomes 0, 1, 2. Items that have a file keep its
// number, so only the contents change.
void RenumberAndSave(ItemList& items, const std::u16string& folder) {
  std::int32_t z = 0;
  for (auto& item : items) {
    item->zOrder = z++;
    SaveItemInFolder(*item, folder);
  }
}
