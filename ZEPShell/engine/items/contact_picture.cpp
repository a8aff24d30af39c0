/*
 * Passes picture requests on to the registered reader, copied once so that the null test and the
 * call use the same pointer.
 */
#include "engine/items/contact_picture.h"

#include <atomic>

namespace {

std::atomic<ContactPictureReader> g_reader{nullptr};

}  // namespace

void SetContactPictureReader(ContactPictureReader reader) { g_reader = reader; }

HBITMAP LoadContactPicture(std::int32_t oid) {
  const ContactPictureReader reader = g_reader;
  return reader ? reader(oid) : nullptr;
}
