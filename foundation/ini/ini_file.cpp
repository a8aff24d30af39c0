/*
 * Reads an ini file in one go, cuts its text into sections and entries in place, and answers
 * lookups by section and key. Load converts the bytes to wide characters, Parse writes zeros
 * behind names, keys and values, and Keep turns each into a view of that buffer or of a copy in
 * copies_. Views therefore last only until the next Load or Clear. Lookups run in file order,
 * ignore case and take the first match.
 */
#include "foundation/ini/ini_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// How the conversion renders the first byte of a UTF-8 byte-order mark.
constexpr WCHAR kByteOrderMarkStart = 0x00EF;

enum class ParseState { kLineStart, kSectionName, kComment, kKey, kValue };

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reading stored.data() as a C string relies on Keep, whose views end in a zero. A null name
// counts as the empty one, which matches the section for entries before the first header.
bool SameText(std::u16string_view stored, LPCWSTR wanted) {
  return _wcsicmp(stored.data(), wanted ? wanted : u"") == 0;
}

}  // namespace

IniFile::IniFile(LPCWSTR path, bool keep_text) : keep_text_(keep_text) {
  if (path) Load(path);
}

IniFile::~IniFile() { Clear(); }

void IniFile::Clear() {
  sections_.clear();
  copies_.clear();
  text_.clear();
  text_.shrink_to_fit();
}

bool IniFile::Load(LPCWSTR path) {
  // Taken before Clear, so a path that points into the old contents is still readable. Clear in
  // turn runs before the file is opened, so a failed load leaves nothing of the previous file.
  path_ = path ? path : u"";
  Clear();
  std::unique_ptr<std::FILE, FileCloser> file(_wfopen(path_.c_str(), u"rt"));
  if (!file) return false;
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return false;
  const long length = std::ftell(file.get());
  if (length < 0 || length > kMaxFileBytes || std::fseek(file.get(), 0, SEEK_SET) != 0) return false;
  const auto bytes_length = static_cast<std::size_t>(length);
  std::vector<char> bytes(bytes_length + 2, 0);
  // Text mode can fold line ends, so fewer bytes than the file length may arrive; the steps below
  // go by read.
  const std::size_t read = std::fread(bytes.data(), 1, bytes_length, file.get());
  file.reset();

  std::vector<WCHAR> text(read + 1, 0);
  std::size_t converted = mbstowcs(text.data(), bytes.data(), read);
  // Text that cannot be converted counts as empty, and Load still returns true.
  if (converted == static_cast<std::size_t>(-1) || converted > read) converted = 0;
  text[converted] = 0;
  Parse(text.data(), converted);
  // Moving the vector keeps its buffer, so the views made by Parse stay valid. Without keep_text_
  // the buffer ends with this function and the views point to copies.
  if (keep_text_) text_ = std::move(text);
  return true;
}

void IniFile::Parse(WCHAR* text, std::size_t length) {
  ParseState state = ParseState::kLineStart;
  IniSection* current = nullptr;
  WCHAR* name = nullptr;
  WCHAR* key = nullptr;
  WCHAR* value = nullptr;
  for (std::size_t i = 0; i < length; ++i) {
    if (state == ParseState::kLineStart) {
      if (text[i] == kByteOrderMarkStart) {
        while (i < length && text[i] != u'[') ++i;
        if (i == length) break;
      }
      if (text[i] == u'[') {
        state = ParseState::kSectionName;
        name = text + i + 1;
        continue;
      }
      if (text[i] == u';') {
        state = ParseState::kComment;
        continue;
      }
    } else if (state == ParseState::kSectionName && text[i] == u']') {
      text[i] = 0;
      // Adding a section may move the earlier ones, so current is set anew each time. Parsing goes
      // on right behind the bracket: [a] k=1 puts k into a.
      current = &AddSection(name);
      state = ParseState::kLineStart;
      continue;
    }

    const WCHAR c = text[i];
    const bool last = i + 1 == length;
    if (c == u'\r' || c == u'\n' || last) {
      if (state == ParseState::kValue) {
        // The file's last character belongs to the value; the buffer's own terminator ends it.
        if (!last) text[i] = 0;
        key = CleanLine(key);
        value = CleanLine(value);
        if (*key) {
          // text + length is the terminating zero, so these entries go into a section with an
          // empty name.
          if (!current) current = &AddSection(text + length);
          AddEntry(*current, key, value);
        }
      }
      state = ParseState::kLineStart;
    } else if (state == ParseState::kLineStart) {
      key = text + i;
      state = ParseState::kKey;
    } else if (state == ParseState::kKey && c == u'=') {
      text[i] = 0;
      value = text + i + 1;
      state = ParseState::kValue;
    }
  }
}

// Cuts a comment and the outer spaces in place. A '#' inside quotes starts no comment, and the
// quotes stay: "a#b" # note becomes "a#b".
WCHAR* IniFile::CleanLine(WCHAR* text) {
  bool quoted = false;
  WCHAR* end = text;
  for (; *end; ++end) {
    if (*end == u'"') quoted = !quoted;
    else if (*end == u'#' && !quoted) break;
  }
  *end = 0;
  while (end > text && (end[-1] == u'\n' || end[-1] == u'\r' || end[-1] == u' ')) *--end = 0;
  while (*text == u' ') ++text;
  return text;
}

std::u16string_view IniFile::Keep(WCHAR* text) {
  if (keep_text_) return std::u16string_view(text);
  return copies_.emplace_back(text);
}

IniSection& IniFile::AddSection(WCHAR* name) {
  return sections_.emplace_back(IniSection{Keep(name), {}});
}

void IniFile::AddEntry(IniSection& section, WCHAR* key, WCHAR* value) {
  const std::u16string_view kept_key = Keep(key);
  section.entries.push_back(IniEntry{kept_key, Keep(value)});
}

const IniSection* IniFile::FindSection(LPCWSTR name) const {
  for (const IniSection& section : sections_)
    if (SameText(section.name, name)) return &section;
  return nullptr;
}

// A second section of the same name is not searched, even if only that one has the key.
const IniEntry* IniFile::FindEntry(LPCWSTR section, LPCWSTR key) const {
  const IniSection* found = FindSection(section);
  if (!found) return nullptr;
  for (const IniEntry& entry : found->entries)
    if (SameText(entry.key, key)) return &entry;
  return nullptr;
}

// The size includes the terminator: at size 4, hello becomes hel. The buffer is zeroed before the
// fallback is read, so the fallback must not lie inside it.
LPWSTR IniFile::GetString(LPCWSTR section, LPCWSTR key, LPWSTR buffer, int size, LPCWSTR fallback) const {
  if (!buffer || size <= 0) return buffer;
  const auto room = static_cast<std::size_t>(size);
  std::fill(buffer, buffer + room, WCHAR{0});
  const IniEntry* entry = FindEntry(section, key);
  const std::u16string_view text = entry ? entry->value : std::u16string_view(fallback ? fallback : u"");
  const std::size_t count = std::min(text.size(), room - 1);
  std::copy_n(text.data(), count, buffer);
  return buffer;
}

int IniFile::GetInt(LPCWSTR section, LPCWSTR key, int fallback) const {
  const IniEntry* entry = FindEntry(section, key);
  // The fallback serves only a missing entry; a value that does not begin with a number gives 0.
  return entry ? _wtoi(entry->value.data()) : fallback;
}

bool IniFile::HasSection(LPCWSTR name) const { return FindSection(name) != nullptr; }
