// A resource's type or name as the .res and templates store it: an ordinal (0xFFFF then the
// number) or a zero-terminated UTF-16 string.
#pragma once

#include <string>

#include "ce/types.h"
#include "resources/byte_reader.h"

namespace ce::resources {

struct ResourceId {
  WORD ordinal = 0;       // non-zero for an ordinal
  std::u16string name;    // otherwise the name

  bool IsOrdinal() const { return ordinal != 0; }
  bool empty() const { return ordinal == 0 && name.empty(); }
  // An API argument: MAKEINTRESOURCE(n), "#n", or a name compared without case.
  bool Matches(LPCWSTR id) const;
  // The id as an API argument; valid while this record lives.
  LPCWSTR AsArgument() const;
};

// Reads the 0xFFFF-ordinal-or-string form.
ResourceId ReadResourceId(ByteReader& reader);

}  // namespace ce::resources
