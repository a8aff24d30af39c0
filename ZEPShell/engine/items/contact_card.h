// A Pocket Outlook contact's name and card, for widgets that stand for one contact by its object
// id. The contacts live above the engine, so the program hands in both at start.
#pragma once

#include <cstdint>
#include <string>

using ContactNameReader = std::u16string (*)(std::int32_t oid);
using ContactCardOpener = void (*)(std::int32_t oid);

void SetContactCard(ContactNameReader name, ContactCardOpener open);
// Empty without a reader or without the contact.
std::u16string ContactDisplayName(std::int32_t oid);
// Opens the contact's card; nothing without an opener.
void OpenContactCard(std::int32_t oid);
