// The New menu extensions a device comes with: each registered under kNewMenuExtensionsKey (its
// text, and "Enabled" where the maker set it) and in the class table, where its item server starts
// the extension's program with "-new" and what it makes.
#pragma once

#include <span>

#include "ce/new_menu.h"

namespace ce::shell {

struct NewMenuExtension {
  CLSID clsid;
  const char16_t* clsid_text;
  const char16_t* text;
  const char16_t* program;
  const char16_t* what;
  int enabled;  // the "Enabled" value; -1 when the key has none
};

std::span<const NewMenuExtension> NewMenuExtensions();

// Registers the extensions that are missing under kNewMenuExtensionsKey; false when the registry
// cannot be written.
bool SeedNewMenuExtensions();

}  // namespace ce::shell
