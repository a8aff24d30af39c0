// Storage cards of the emulated device. A card is a folder in the device's root marked TEMPORARY
// (as the device's shell tells cards from folders) that carries a capacity of its own: the volume
// that holds it has that many bytes in all, and as many free as the files on it leave (never
// fewer than none). Inserting makes the folder, or gives a card's capacity to a TEMPORARY-less or
// capacity-less root folder of that name; removing takes the folder out of the root and keeps it
// whole in <device>/cards/ until a card of that name is inserted again, with its files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace ce {

enum class CardChange {
  kDone,
  kBadName,     // not one valid name of a root folder
  kAlreadyIn,   // insert: a card of that name is in
  kNameTaken,   // a file stands in the root under the name, or a root folder and a kept card both have it
  kNotFound,    // remove: nothing of that name in the root
  kNotACard,    // remove: the root entry is not a card
  kFailed,      // the host refused
};

CardChange InsertStorageCard(std::u16string_view name, std::uint64_t capacity);
CardChange RemoveStorageCard(std::u16string_view name);

struct CardSpace {
  std::uint64_t total = 0;
  std::uint64_t free = 0;
};

// The space of the card that holds a host path inside <device>/fs; nullopt when the path is on
// no card with a capacity (the root itself, a plain folder).
std::optional<CardSpace> CardSpaceOf(const std::filesystem::path& host_path);

}  // namespace ce
