/*
 * Keeps the single shared table of dialog entries, created on first use.
 */
#include "engine/pages/page_dialogs.h"

PageDialogs& GetPageDialogs() {
  static PageDialogs dialogs;
  return dialogs;
}

