/*
 * Loads the shell library for the length of one query and releases it whether or not the export
 * was found; a result of 0 from the query counts as success.
 */
#include "engine/shell/title_bar_item.h"

namespace {

inline constexpr WORD kItemRectOrdinal = 172;

using ItemRectQuery = LRESULT (*)(int item, RECT* rect);

}  // namespace

bool GetTitleBarItemRect(int item, RECT& out) {
  HMODULE shell = LoadLibrary(u"aygshell.dll");
  if (!shell) return false;
  bool found = false;
  // MAKEINTRESOURCE makes GetProcAddress look the function up by number instead of by name.
  if (auto query = reinterpret_cast<ItemRectQuery>(GetProcAddress(shell, MAKEINTRESOURCE(kItemRectOrdinal))))
    found = query(item, &out) == 0;
  FreeLibrary(shell);
  return found;
}
