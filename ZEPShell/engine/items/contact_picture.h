// The picture of a Pocket Outlook contact, for widgets that show one by its object id. The
// contacts live above the engine, so the program hands in their reader at start.
#pragma once

#include <cstdint>

#include <windows.h>

// Returns the contact's picture as a new bitmap the caller deletes, or null.
using ContactPictureReader = HBITMAP (*)(std::int32_t oid);

void SetContactPictureReader(ContactPictureReader reader);
// Null without a reader or without a picture.
HBITMAP LoadContactPicture(std::int32_t oid);
