// The theme file writer: packs the current theme into one ".zepskin" file. One export at a time
// runs between OpenThemeFile and FinishThemeFile; the objects, items and scripts of the theme are
// appended as blobs, then the pictures, weather icons and sounds they use, then the directory.
//
// The file: a 12-byte header ("KJ", 0, version 1, entry count), the blobs one after another, and
// the directory of 528-byte entries (name of 260 UTF-16 units, size, offset) at the end. Entry
// names begin with "%s\" (the target theme folder) or "[Path2]\" (the same folder, for the
// weather icons). Pictures are named by their file name alone, so two pictures of one name in
// different folders give two entries of that name and the later one is what the importer keeps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/serial/serial_functor.h"

class Item;

inline constexpr std::uint16_t kThemeFileMagic = 0x4A4B;  // "KJ"
inline constexpr std::uint32_t kThemeFileVersion = 1;
inline constexpr std::size_t kThemeFileHeaderSize = 12;
inline constexpr std::size_t kThemeEntryNameUnits = 260;
inline constexpr std::size_t kThemeEntrySize = 528;
inline constexpr std::u16string_view kThemeFileExtension = u".zepskin";

struct ThemeFileEntry {
  std::u16string name;  // at most 259 units
  std::uint32_t size = 0;
  std::uint32_t offset = 0;
};

// Starts a theme file that will take the place of `path` when finished; the base path of the
// export is the current theme folder. False when the file cannot be created or an export is
// already open.
bool OpenThemeFile(const std::u16string& path);

// Appends what the functor serializes as the blob of the ".dat" file `path`.
void WriteThemeObject(const std::u16string& path, std::unique_ptr<ISerialFunctor> functor);

// Appends the item's type id and serialized record as the blob of the ".item" file `path`.
void WriteThemeItem(const std::u16string& path, Item* item);

// Appends the script file `path`, its sounds rewritten to the theme's "_Sounds" folder, when it
// exists and has at least one step.
void WriteThemeEventsFile(const std::u16string& path);

// Notes a picture that the exported data refers to; FinishThemeFile packs it.
void NoteThemeImage(const std::u16string& path);

// Appends the pictures, the weather icon folders' files and the sounds, then the directory,
// writes the header and puts the file in place. False, with the file at the path as it was, when
// any write failed. The export is closed afterwards either way.
bool FinishThemeFile();
