// Builds theme files for tests, valid or hostile, byte by byte as the theme writer lays them out:
// the header, the entries' data one after another from offset 12, then the directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zepskins::testing {

class ThemeFileBuilder {
 public:
  // An entry whose data is appended to the file and whose directory record points at it.
  ThemeFileBuilder& Add(const std::u16string& name, const std::string& data) {
    records_.push_back(Record{name, static_cast<std::uint32_t>(data.size()),
                              static_cast<std::uint32_t>(kHeaderSize + blobs_.size()), true});
    blobs_ += data;
    return *this;
  }
  // A directory record with any offset and size; no data is added.
  ThemeFileBuilder& AddRecord(const std::u16string& name, std::uint32_t offset, std::uint32_t size) {
    records_.push_back(Record{name, size, offset, true});
    return *this;
  }
  // A record whose name fills all 260 units without a terminating zero.
  ThemeFileBuilder& AddUnterminated(const std::u16string& prefix, const std::string& data) {
    std::u16string name = prefix;
    name.resize(kNameUnits, u'x');
    Add(name, data);
    records_.back().terminated = false;
    return *this;
  }
  ThemeFileBuilder& Magic(std::uint16_t magic) { magic_ = magic; return *this; }
  ThemeFileBuilder& Reserved(std::uint16_t reserved) { reserved_ = reserved; return *this; }
  ThemeFileBuilder& Version(std::uint32_t version) { version_ = version; return *this; }
  // The count written into the header instead of the number of records.
  ThemeFileBuilder& Count(std::uint32_t count) { count_ = count; has_count_ = true; return *this; }

  // The offset the next `Add` places its data at.
  std::uint32_t NextOffset() const { return static_cast<std::uint32_t>(kHeaderSize + blobs_.size()); }

  std::string Build() const {
    std::string file;
    Put16(file, magic_);
    Put16(file, reserved_);
    Put32(file, version_);
    Put32(file, has_count_ ? count_ : static_cast<std::uint32_t>(records_.size()));
    file += blobs_;
    for (const Record& record : records_) {
      for (std::size_t i = 0; i < kNameUnits; ++i) {
        const bool inside = i < record.name.size();
        Put16(file, inside ? record.name[i] : 0);
      }
      if (record.terminated && record.name.size() >= kNameUnits) file[file.size() - 2] = file[file.size() - 1] = 0;
      Put32(file, record.size);
      Put32(file, record.offset);
    }
    return file;
  }

 private:
  static constexpr std::size_t kHeaderSize = 12;
  static constexpr std::size_t kNameUnits = 260;

  struct Record {
    std::u16string name;
    std::uint32_t size;
    std::uint32_t offset;
    bool terminated;
  };

  static void Put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
  }
  static void Put32(std::string& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
  }

  std::uint16_t magic_ = 0x4A4B;
  std::uint16_t reserved_ = 0;
  std::uint32_t version_ = 1;
  std::uint32_t count_ = 0;
  bool has_count_ = false;
  std::vector<Record> records_;
  std::string blobs_;
};

}  // namespace zepskins::testing
