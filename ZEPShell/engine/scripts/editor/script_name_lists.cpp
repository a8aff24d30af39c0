/*
 * Holds one shared set of name sources in a function-local static, so a read before any set finds
 * empty lists.
 */
#include "engine/scripts/editor/script_name_lists.h"

#include <utility>

namespace {

ScriptNameLists& Lists() {
  static ScriptNameLists lists;
  return lists;
}

}  // namespace

void SetScriptNameLists(ScriptNameLists lists) { Lists() = std::move(lists); }

const ScriptNameLists& GetScriptNameLists() { return Lists(); }

void AppendNames(const std::function<void(StringList&)>& source, StringList& out) {
  if (source) source(out);
}
