/*
 * Translates between item kinds, OID ranges and kind names. One table serves the lookups in both
 * directions, so a kind's base and name are stated in one place.
 */
#include "pim/store/pim_item.h"

#include <array>
#include <string_view>

namespace ce::pim {
namespace {

struct KindEntry {
  ItemKind kind;
  DWORD base;
  const char* name;
};

constexpr std::array kKinds = {
    KindEntry{ItemKind::kAppointment, 0x40000000, "appointment"},
    KindEntry{ItemKind::kTask, 0xC0000000, "task"},
    KindEntry{ItemKind::kContact, 0x10000000, "contact"},
};

const KindEntry& Entry(ItemKind kind) {
  for (const auto& entry : kKinds)
    if (entry.kind == kind) return entry;
  // A kind outside the table gets the appointment entry, so the reference is valid for whatever
  // value comes in.
  return kKinds[0];
}

}  // namespace

DWORD OidBase(ItemKind kind) { return Entry(kind).base; }

std::optional<ItemKind> KindOfOid(DWORD oid) {
  // A bare base such as 0x40000000 has number 0 and is no item's OID.
  if ((oid & kOidNumberMask) == 0) return std::nullopt;
  for (const auto& entry : kKinds)
    if ((oid & kOidKindMask) == entry.base) return entry.kind;
  return std::nullopt;
}

const char* KindName(ItemKind kind) { return Entry(kind).name; }

std::optional<ItemKind> KindFromName(std::string_view name) {
  for (const auto& entry : kKinds)
    if (name == entry.name) return entry.kind;
  return std::nullopt;
}

}  // namespace ce::pim
