/*
 * Passes contact requests on to two registered functions, copying each atomic pointer once so that
 * the null test and the call use the same value.
 */
#include "engine/items/contact_card.h"

#include <atomic>

namespace {

std::atomic<ContactNameReader> g_name{nullptr};
std::atomic<ContactCardOpener> g_open{nullptr};

}  // namespace

void SetContactCard(ContactNameReader name, ContactCardOpener open) {
  g_name = name;
  g_open = open;
}

std::u16string ContactDisplayName(std::int32_t oid) {
  const ContactNameReader reader = g_name;
  return reader ? reader(oid) : std::u16string();
}

void OpenContactCard(std::int32_t oid) {
  if (const ContactCardOpener open = g_open) open(oid);
}
