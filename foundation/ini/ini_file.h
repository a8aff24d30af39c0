// IniFile: a small INI-style text file (8-bit, the device's code page) read whole into memory and
// looked up by section and key, ignoring letter case. Only the first section of a name is
// searched, and within it the first entry of a key wins.
//
// Lines: "[name]" starts a section (the name untrimmed; text after "]" counts as a new line);
// ";" at a line's start makes a comment; "key = value" is an entry, with "#" outside double
// quotes ending it and blanks around both parts removed (tabs stay). Lines without "=" and
// empty keys are skipped; entries before the first header go into a section with an empty name.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

// Names, keys and values are NUL-terminated views into the object's own storage.
struct IniEntry {
  std::u16string_view key;
  std::u16string_view value;
};

struct IniSection {
  std::u16string_view name;
  std::vector<IniEntry> entries;
};

class IniFile {
 public:
  // With `keep_text` the strings are views into the kept file text (one allocation for the whole
  // file); otherwise each is a copy and the text goes once parsed.
  explicit IniFile(LPCWSTR path = nullptr, bool keep_text = false);
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // False when the file cannot be opened or is too large; the object is then empty.
  bool Load(LPCWSTR path);

  // The value, or `fallback`, in `buffer` of `size` characters: zeroed first, then at most
  // size - 1 characters and the terminator. A size of 0 leaves the buffer alone.
  LPWSTR GetString(LPCWSTR section, LPCWSTR key, LPWSTR buffer, int size, LPCWSTR fallback) const;
  // The value read as a decimal number (leading blanks, a sign, digits), or `fallback`.
  int GetInt(LPCWSTR section, LPCWSTR key, int fallback) const;
  bool HasSection(LPCWSTR name) const;
  // In file order.
  const std::vector<IniSection>& GetSections() const { return sections_; }
  const std::u16string& GetPath() const { return path_; }

  // Files above this size are refused.
  static constexpr long kMaxFileBytes = 16 * 1024 * 1024;

 private:
  void Parse(WCHAR* text, std::size_t length);
  IniSection& AddSection(WCHAR* name);
  void AddEntry(IniSection& section, WCHAR* key, WCHAR* value);
  // Cuts a "#" comment outside double quotes, then trailing LF, CR and spaces; answers the text
  // after its leading spaces.
  static WCHAR* CleanLine(WCHAR* text);
  void Clear();

  std::u16string_view Keep(WCHAR* text);
  const IniSection* FindSection(LPCWSTR name) const;
  const IniEntry* FindEntry(LPCWSTR section, LPCWSTR key) const;

  std::u16string path_;
  std::vector<IniSection> sections_;
  bool keep_text_;
  std::vector<WCHAR> text_;             // the converted file, kept in keep-text mode
  std::deque<std::u16string> copies_;   // the strings in copy mode (a deque keeps them in place)
};
