/*
 * Packs a theme into one file through a single shared writer that holds the output file, the
 * current position, the directory and the lists of pictures and sounds. OpenThemeFile reserves the
 * header, the Write functions append blobs and note where each one lies, and FinishThemeFile adds
 * the collected files and the directory before it fills in the header. Records are serialized
 * twice, first for their size and then for their bytes. A failed write is remembered instead of
 * reported at once, so only the result of FinishThemeFile tells whether the export worked.
 */
#include "engine/export/theme_file_writer.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include <windows.h>

#include "engine/export/export_serializers.h"
#include "engine/export/script_rewrite.h"
#include "engine/export/weather_folders.h"
#include "engine/items/item.h"
#include "engine/scripts/script_file.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/path_text.h"
#include "foundation/files/replacing_file.h"
#include "foundation/handles/unique_handle.h"
#include "foundation/images/file_bytes.h"

namespace {

constexpr std::u16string_view kFolderName = u"%s\\";
// Offsets and sizes in the directory are 32 bits: a theme file stops there.
constexpr std::uint64_t kMaxThemeFileSize = std::numeric_limits<std::uint32_t>::max();

// Low byte first: kThemeFileMagic, 0x4A4B, goes out as 4B 4A, which reads "KJ" in the file.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

// The fields take 2 + 2 + 4 + 4 = 12 bytes, which must stay equal to kThemeFileHeaderSize.
std::vector<std::uint8_t> Header(std::uint32_t count) {
  std::vector<std::uint8_t> header;
  PutU16(header, kThemeFileMagic);
  PutU16(header, 0);
  PutU32(header, kThemeFileVersion);
  PutU32(header, count);
  return header;
}

// Where a path of the theme goes: the shared "[Path]\" and "[Path2]\" markers stand for the
// theme folder in scripts of an imported theme.
std::u16string ExpandMarkers(const std::u16string& path, const std::u16string& base) {
  // Only a marker at the very start counts, with exact case, and at most one is replaced; a path
  // without one comes back unchanged.
  for (const auto marker : {kPathMarker, kPath2Marker}) {
    if (path.starts_with(marker)) return base + path.substr(marker.size());
  }
  return path;
}

// The export in progress: the output file, the base path and what the blobs have collected.
class ThemeFileWriter {
 public:
  bool Open(const std::u16string& path) {
    // A second Open during an export is refused before anything is touched, so the running export
    // keeps its file and lists.
    if (file_) return false;
    foundation::RemoveReplaceLeftovers(GetParentFolder(path), false);
    file_ = std::make_unique<foundation::ReplacingFile>(path);
    if (!file_->is_open()) {
      file_.reset();
      return false;
    }
    base_ = GetThemeFolder();
    position_ = 0;
    failed_ = false;
    // Holds the place of the real header, since the entry count is not known yet. The first blob
    // therefore starts at offset 12, and Finish overwrites these bytes with a header of the same
    // size.
    Append(Header(0));
    return true;
  }

  bool IsOpen() const { return static_cast<bool>(file_); }
  const std::u16string& Base() const { return base_; }
  std::uint64_t Position() const { return position_; }

  void Append(const void* bytes, std::uint64_t size) {
    // After one failure every later Append does nothing and the position stays put, so callers
    // need not check each write.
    if (failed_ || size == 0) return;
    // Summed in 64 bits, so the total cannot wrap before it is compared with the 32-bit limit.
    if (position_ + size > kMaxThemeFileSize) {
      failed_ = true;
      return;
    }
    if (!file_->Write(std::span(static_cast<const std::byte*>(bytes), static_cast<std::size_t>(size)))) {
      failed_ = true;
      return;
    }
    position_ += size;
  }
  void Append(const std::vector<std::uint8_t>& bytes) { Append(bytes.data(), bytes.size()); }

  void AddEntry(std::u16string name, std::uint64_t size, std::uint64_t offset) {
    // Leaves room for a terminating zero: a name of 300 units is cut to 259, and Finish fills the
    // last of the 260 units with 0.
    if (name.size() >= kThemeEntryNameUnits) name.resize(kThemeEntryNameUnits - 1);
    directory_.push_back(ThemeFileEntry{std::move(name), static_cast<std::uint32_t>(size),
                                        static_cast<std::uint32_t>(offset)});
  }

  // The entry name of a file of the theme: "%s\" and its path inside the theme folder.
  std::u16string NameOf(const std::u16string& path) const {
    // The comparison ignores case, as Windows file names do. With the base "\Skin\", the path
    // "\skin\Page_A\3.item" becomes "%s\Page_A\3.item"; a path outside the base keeps its full
    // text as the entry name.
    if (!base_.empty() && path.size() >= base_.size() && _wcsnicmp(path.c_str(), base_.c_str(), base_.size()) == 0) {
      return std::u16string(kFolderName) + path.substr(base_.size());
    }
    return path;
  }

  // Appends the whole file as a blob of that name; a file that does not open is left out.
  void AppendFile(const std::u16string& path, std::u16string name) {
    const auto bytes = ReadFileBytes(path.c_str(), kMaxThemeFileSize);
    if (!bytes) return;
    // Taken before Append, which moves the position past the blob.
    const std::uint64_t offset = position_;
    Append(*bytes);
    AddEntry(std::move(name), bytes->size(), offset);
  }

  void AppendWeatherFolder(const std::u16string& folder) {
    // An empty folder would turn the search pattern below into "\*.*", the root of the device.
    if (folder.empty()) return;
    const std::u16string stripped = StripTrailingBackslash(folder);
    const std::u16string prefix = ExportedWeatherFolder(folder) + u"\\";
    WIN32_FIND_DATA found{};
    const foundation::UniqueFind find(FindFirstFile((stripped + u"\\*.*").c_str(), &found));
    if (!find) return;
    do {
      // Subfolders are not entered; this also passes over "." and "..".
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      AppendFile(stripped + u"\\" + found.cFileName, prefix + found.cFileName);
    } while (FindNextFile(find.get(), &found));
  }

  bool Finish() {
    if (!file_) return false;
    // The collected files go in only now, because any object, item or script written earlier could
    // still add to the lists.
    for (const auto& image : images_) AppendFile(image, std::u16string(kFolderName) + u"_Images\\" + GetFileName(image));
    const ProgramSettings& settings = Settings();
    for (const auto* folder : {&settings.weatherIconPath, &settings.weatherSmallIconPath,
                               &settings.weatherMediumIconPath}) {
      AppendWeatherFolder(*folder);
    }
    for (const auto& sound : sounds_) {
      // The marker has to become a real folder before the file can be read; the entry name then
      // keeps only the file name.
      const std::u16string path = ExpandMarkers(sound, base_);
      AppendFile(path, std::u16string(kFolderName) + u"_Sounds\\" + GetFileName(path));
    }
    std::vector<std::uint8_t> directory;
    directory.reserve(directory_.size() * kThemeEntrySize);
    for (const auto& entry : directory_) {
      // Names are padded with zeros to a fixed 260 units, so an entry takes 260 * 2 + 4 + 4 = 528
      // bytes, the value of kThemeEntrySize. The size comes before the offset.
      for (std::size_t i = 0; i < kThemeEntryNameUnits; ++i) PutU16(directory, i < entry.name.size() ? entry.name[i] : 0);
      PutU32(directory, entry.size);
      PutU32(directory, entry.offset);
    }
    // The directory has no entry of its own. Being last and of fixed-size entries, it can be found
    // from the end: with 3 entries it starts 1584 bytes before the end of the file.
    Append(directory);
    // SetFilePointer returns the new position, so anything but 0 means that the header would land
    // in the wrong place.
    if (SetFilePointer(file_->handle(), 0, nullptr, FILE_BEGIN) != 0) failed_ = true;
    // The header overwrites bytes already counted. Without this reset, a file within 12 bytes of
    // the size limit would fail the check in Append.
    position_ = 0;
    Append(Header(static_cast<std::uint32_t>(directory_.size())));
    // Commit is reached only when no write failed.
    const bool done = !failed_ && file_->Commit();
    // Closes the export whatever the outcome: IsOpen turns false, the Write functions do nothing
    // and the next Open is accepted.
    file_.reset();
    Clear();
    return done;
  }

  // Filled from outside the class, by NoteThemeImage and by the script export, and emptied when
  // Finish ends.
  std::vector<std::u16string> images_;
  std::vector<std::u16string> sounds_;

 private:
  void Clear() {
    directory_.clear();
    images_.clear();
    sounds_.clear();
  }

  std::unique_ptr<foundation::ReplacingFile> file_;
  std::u16string base_;
  std::uint64_t position_ = 0;
  bool failed_ = false;
  std::vector<ThemeFileEntry> directory_;
};

ThemeFileWriter& Writer() {
  static ThemeFileWriter writer;
  return writer;
}

// Serializes twice, to count and then into a buffer of that size; the blobs the second pass
// writes on its way (scripts, a dock's children) come before this one.
std::vector<std::uint8_t> ExportRecord(const std::function<void(ISerializer*)>& serialize) {
  const std::u16string& base = Writer().Base();
  ZEPSkins::SerialExportSizer sizer(base);
  serialize(&sizer);
  // A negative count would become an enormous size when converted, so it is raised to 0.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::int64_t>(sizer.count, 0)));
  ZEPSkins::SerialExporter exporter(bytes.data(), static_cast<std::int64_t>(bytes.size()), base);
  // Both passes must produce the same number of bytes, because the buffer has exactly the size
  // that the first one counted.
  serialize(&exporter);
  return bytes;
}

}  // namespace

bool OpenThemeFile(const std::u16string& path) { return Writer().Open(path); }

void WriteThemeObject(const std::u16string& path, std::unique_ptr<ISerialFunctor> functor) {
  ThemeFileWriter& writer = Writer();
  if (!writer.IsOpen() || !functor) return;
  const std::vector<std::uint8_t> bytes = ExportRecord([&](ISerializer* s) { functor->Invoke(s); });
  // Read only after ExportRecord, which may have appended other blobs. If the position was 12 and
  // a child's blob took 100 bytes, this one starts at 112.
  const std::uint64_t offset = writer.Position();
  std::vector<std::uint8_t> length;
  PutU32(length, static_cast<std::uint32_t>(bytes.size()));
  writer.Append(length);
  writer.Append(bytes);
  // The entry covers the length prefix as well: a record of 100 bytes stores the length 100 and
  // has an entry size of 104.
  writer.AddEntry(writer.NameOf(path), bytes.size() + 4, offset);
}

void WriteThemeItem(const std::u16string& path, Item* item) {
  ThemeFileWriter& writer = Writer();
  if (!writer.IsOpen() || !item) return;
  const std::vector<std::uint8_t> bytes = ExportRecord([&](ISerializer* s) { item->Serialize(s); });
  const std::uint64_t offset = writer.Position();
  std::vector<std::uint8_t> prefix;
  // The type id precedes the length, so the entry is 8 bytes larger than the record, while the
  // stored length counts the record alone.
  PutU32(prefix, static_cast<std::uint32_t>(item->typeId));
  PutU32(prefix, static_cast<std::uint32_t>(bytes.size()));
  writer.Append(prefix);
  writer.Append(bytes);
  writer.AddEntry(writer.NameOf(path), bytes.size() + 8, offset);
}

void WriteThemeEventsFile(const std::u16string& path) {
  ThemeFileWriter& writer = Writer();
  if (!writer.IsOpen()) return;
  Script script;
  ReadScriptFile(path, script);
  if (script.empty()) return;
  // Also adds the script's sounds to the list that Finish packs. The text is stored without a
  // length prefix, so the entry size is its only length.
  const std::string text = ExportScriptText(script, writer.sounds_);
  if (text.empty()) return;
  const std::uint64_t offset = writer.Position();
  writer.Append(text.data(), text.size());
  writer.AddEntry(writer.NameOf(path), text.size(), offset);
}

void NoteThemeImage(const std::u16string& path) {
  if (Writer().IsOpen()) Writer().images_.push_back(path);
}

bool FinishThemeFile() { return Writer().Finish(); }
