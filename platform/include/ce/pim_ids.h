// The identifiers of the device's object store that the PIM calls share: an item's OID and a
// property's id.
#pragma once

#include "ce/types.h"

using CEOID = DWORD;
// A property id carries its value's type in its low word.
using CEPROPID = DWORD;
