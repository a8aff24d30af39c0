/*
 * Finds a section by name in an ELF file and copies its bytes out. The path goes from file header
 * to section table to name table to the wanted section, and the offsets and sizes found there are
 * compared with the file's length before they size a buffer or a read.
 */
#include "resources/elf_section.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <string_view>

namespace ce::resources {
namespace {

// Sections larger than this are no resource block.
constexpr std::uint64_t kMaxSection = 64u << 20;
constexpr std::uint16_t kMaxSections = 4096;

// A short read counts as failure. The stream then stays in its failed state, so callers give up at
// the first false.
bool ReadAt(std::ifstream& file, std::uint64_t offset, void* out, std::size_t size) {
  file.seekg(static_cast<std::streamoff>(offset));
  file.read(static_cast<char*>(out), static_cast<std::streamsize>(size));
  return static_cast<std::size_t>(file.gcount()) == size;
}

}  // namespace

bool ReadElfSection(const std::filesystem::path& path, const char* name, std::vector<std::uint8_t>& out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  file.seekg(0, std::ios::end);
  const auto file_size = static_cast<std::uint64_t>(file.tellg());
  Elf64_Ehdr header{};
  if (!ReadAt(file, 0, &header, sizeof header)) return false;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_shentsize != sizeof(Elf64_Shdr) ||
      header.e_shnum > kMaxSections || header.e_shstrndx >= header.e_shnum)
    return false;
  // Subtracting from file_size, once e_shoff is known to fit, avoids the overflow that adding
  // offset and size could cause.
  if (header.e_shoff > file_size || header.e_shnum * sizeof(Elf64_Shdr) > file_size - header.e_shoff)
    return false;
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  if (!ReadAt(file, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr))) return false;
  const Elf64_Shdr& names = sections[header.e_shstrndx];
  if (names.sh_offset > file_size || names.sh_size > file_size - names.sh_offset || names.sh_size > kMaxSection)
    return false;
  // The extra zero ends a last name that lacks its own terminator, so the string_view below stops
  // inside the table.
  std::vector<char> name_table(names.sh_size + 1, '\0');
  if (!ReadAt(file, names.sh_offset, name_table.data(), names.sh_size)) return false;
  const std::string_view wanted(name);
  for (const Elf64_Shdr& section : sections) {
    if (section.sh_name >= names.sh_size) continue;
    if (std::string_view(name_table.data() + section.sh_name) != wanted) continue;
    // SHT_NOBITS sections occupy no bytes in the file. The first section with the name decides: a
    // bad range ends the search.
    if (section.sh_type == SHT_NOBITS || section.sh_offset > file_size ||
        section.sh_size > file_size - section.sh_offset || section.sh_size > kMaxSection)
      return false;
    out.resize(section.sh_size);
    return ReadAt(file, section.sh_offset, out.data(), out.size());
  }
  return false;
}

}  // namespace ce::resources
