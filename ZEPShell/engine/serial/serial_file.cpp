/*
 * Frames a record's payload with length words and moves it between memory and disk. A save runs
 * the caller's visit once to count and once to fill a buffer of that size, with a third pass if
 * the buffer proved too small, and then replaces the file with the framed bytes. A load checks the
 * file's size and the length word before it makes a buffer, and LoadDatFile runs the visit over
 * the bytes read. The visit must therefore walk the same fields in the same order on each pass.
 */
#include "engine/serial/serial_file.h"

#include <cstdio>
#include <memory>

#include <windows.h>

#include "engine/serial/serial_reader.h"
#include "engine/serial/serial_sizer.h"
#include "engine/serial/serial_writer.h"
#include "foundation/files/replacing_file.h"

namespace {

// Closes the file on every early return; unique_ptr does not call it for the null of a failed
// open.
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<FILE, FileCloser>;

UniqueFile Open(const std::u16string& path, const char16_t* mode) {
  return UniqueFile(_wfopen(path.c_str(), mode));
}

// Lowest byte first, whatever the processor's own order: 258 becomes 02 01 00 00.
void AppendWord(SerialBytes& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>((bits >> (8 * i)) & 0xFF));
}

std::optional<std::int32_t> ReadWord(FILE* file) {
  unsigned char bytes[4];
  if (std::fread(bytes, 1, 4, file) != 4) return std::nullopt;
  // The top byte is made unsigned before its shift, because 0x80 or more shifted by 24 as an int
  // would run into the sign bit.
  const std::uint32_t bits = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  return static_cast<std::int32_t>(bits);
}

std::int64_t FileSize(FILE* file) {
  // A failed seek or tell gives -1, which RecordFileSize handles like an empty file.
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file);
  // Back to byte 0, where the first ReadWord has to start.
  std::rewind(file);
  return size;
}

// A file that is there but holds no whole record goes in the device log: a lost save is seen.
void ReportDamaged(const std::u16string& path, std::u16string_view what) {
  OutputDebugString((std::u16string(what) + u" record file: " + path).c_str());
}

// The length word and the payload after it; the length is checked against the file's size
// before any buffer is made. A file cut short gives the bytes it holds, and is reported.
std::optional<SerialBytes> ReadPayload(FILE* file, std::int64_t fileSize, const std::u16string& path) {
  const auto length = ReadWord(file);
  // This bounds the allocation and does not prove an exact fit, as the file's size includes the
  // header words. In a ".dat" file of 10 bytes a length of 8 passes, but only 6 bytes follow the
  // word; the short read below then reports the file and keeps those 6.
  if (!length || *length < 0 || *length > fileSize) {
    ReportDamaged(path, u"skipped damaged");
    return std::nullopt;
  }
  SerialBytes payload(static_cast<std::size_t>(*length));
  if (!payload.empty()) {
    const std::size_t read = std::fread(payload.data(), 1, payload.size(), file);
    if (read != payload.size()) ReportDamaged(path, u"read cut");
    // Without this the zeros of the unread tail would pass for stored data; cut to size, the
    // payload makes the reader fail at its true end.
    payload.resize(read);
  }
  return payload;
}

// The file's size; an empty file is reported and gives none.
std::optional<std::int64_t> RecordFileSize(FILE* file, const std::u16string& path) {
  const std::int64_t size = FileSize(file);
  if (size > 0) return size;
  ReportDamaged(path, u"skipped empty");
  return std::nullopt;
}

bool WriteFramed(const std::u16string& path, const SerialBytes& framed) {
  return foundation::ReplaceFileContents(path, framed);
}

}  // namespace

SerialBytes BuildPayload(const SerializeVisit& visit, const std::u16string& basePath) {
  SerialSizer sizer;
  visit(&sizer);
  SerialBytes payload(static_cast<std::size_t>(sizer.count));
  SerialWriter writer(payload.data(), sizer.count, basePath);
  visit(&writer);
  // The marker has 7 characters, so under a base path of 4 each marked string grows by 3
  // characters, or 6 bytes, beyond the sizer's count. The failed writer has gone on counting to
  // the end of the visit, so Required() is the full size for the second try.
  if (writer.Failed()) {
    payload.assign(static_cast<std::size_t>(writer.Required()), std::byte{0});
    SerialWriter again(payload.data(), writer.Required(), basePath);
    visit(&again);
  }
  return payload;
}

bool WriteDatFile(const std::u16string& path, const SerializeVisit& visit, const std::u16string& basePath) {
  const SerialBytes payload = BuildPayload(visit, basePath);
  SerialBytes framed;
  framed.reserve(4 + payload.size());
  // The length is the payload's final size, after any growth, and leaves out the word itself.
  AppendWord(framed, static_cast<std::int32_t>(payload.size()));
  framed.insert(framed.end(), payload.begin(), payload.end());
  return WriteFramed(path, framed);
}

bool WriteItemFile(const std::u16string& path, std::int32_t typeId, const SerializeVisit& visit,
                   const std::u16string& basePath) {
  const SerialBytes payload = BuildPayload(visit, basePath);
  SerialBytes framed;
  framed.reserve(8 + payload.size());
  AppendWord(framed, typeId);
  AppendWord(framed, static_cast<std::int32_t>(payload.size()));
  framed.insert(framed.end(), payload.begin(), payload.end());
  return WriteFramed(path, framed);
}

std::optional<SerialBytes> ReadDatPayload(const std::u16string& path) {
  UniqueFile file = Open(path, u"rb");
  if (!file) return std::nullopt;
  const auto size = RecordFileSize(file.get(), path);
  if (!size) return std::nullopt;
  return ReadPayload(file.get(), *size, path);
}

std::optional<ItemRecord> ReadItemRecord(const std::u16string& path) {
  UniqueFile file = Open(path, u"rb");
  if (!file) return std::nullopt;
  const auto size = RecordFileSize(file.get(), path);
  if (!size) return std::nullopt;
  const auto typeId = ReadWord(file.get());
  // Only a file of one to three bytes ends up here, or one whose read fails.
  if (!typeId) {
    ReportDamaged(path, u"skipped damaged");
    return std::nullopt;
  }
  auto payload = ReadPayload(file.get(), *size, path);
  if (!payload) return std::nullopt;
  return ItemRecord{*typeId, std::move(*payload)};
}

bool LoadDatFile(const std::u16string& path, const SerializeVisit& visit, const std::u16string& basePath,
                 bool clearType) {
  const auto payload = ReadDatPayload(path);
  if (!payload) return false;
  // The reader points into `payload`, which must stay alive and unchanged until the visit is over.
  SerialReader reader(payload->data(), static_cast<std::int64_t>(payload->size()), basePath);
  // Has to be set before the visit, since fonts are created again while it runs.
  reader.clearType = clearType;
  visit(&reader);
  // True means that a payload was found, even if it was too short for all the fields.
  return true;
}
