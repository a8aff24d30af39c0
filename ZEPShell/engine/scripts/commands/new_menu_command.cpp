/*
 * Offers the shell's New-menu extensions in a popup list and has the picked one create its item.
 * The entries are read afresh on each run, and the row number carries the choice back to its
 * entry, whose class id then names the COM server to load.
 */
#include <newmenu.h>
#include <windows.h>

#include <memory>

#include "engine/scripts/commands/new_menu_entries.h"
#include "engine/scripts/commands/script_handlers.h"
#include "engine/shell/shell_context.h"
#include "foundation/dialogs/menu/menu_list.h"

namespace {

struct MenuListDeleter {
  void operator()(MenuList* list) const { DestroyMenuList(list); }
};

struct ReleaseInterface {
  void operator()(IUnknown* object) const { object->Release(); }
};

// The chosen extension makes its new item; any failure ends quietly.
void CreateNewItem(const NewMenuEntry& entry, HWND owner) {
  CLSID clsid{};
  if (!SUCCEEDED(CLSIDFromString(entry.classId.c_str(), &clsid))) return;
  void* object = nullptr;
  if (!SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_INewMenuItemServer, &object)) || !object) return;
  // Owns the reference that CoCreateInstance handed out, so it is released on leaving, after the
  // server's call has returned.
  const std::unique_ptr<INewMenuItemServer, ReleaseInterface> server(static_cast<INewMenuItemServer*>(object));
  server->CreateNewItem(owner);
}

}  // namespace

// The shell's New menu as a popup list, shown even when no extension is enabled.
void NewMenuCommand(int, int, std::u16string&, std::int32_t) {
  const std::vector<NewMenuEntry> entries = ReadNewMenuEntries();
  const std::unique_ptr<MenuList, MenuListDeleter> menu(CreateMenuList());
  if (!menu) return;
  // Row ids are the index plus one: with three entries they are 1 to 3, so a result of 0 or 4 is
  // turned away below.
  for (std::size_t i = 0; i < entries.size(); ++i) AppendMenuEntry(menu.get(), 0, i + 1, entries[i].text.c_str());
  const HWND owner = GetMainWindow();
  const int chosen = RunMenuList(menu.get(), owner);
  if (chosen < 1 || static_cast<std::size_t>(chosen) > entries.size()) return;
  CreateNewItem(entries[static_cast<std::size_t>(chosen) - 1], owner);
}
