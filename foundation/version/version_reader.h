// CVersionReader: the version resource of a module's file (its fixed file version and its
// version strings) and the file's last-write time, read once when the reader is made.
#pragma once

#include <vector>

#include <windows.h>

// The longest name GetString looks up.
inline constexpr int kMaxVersionStringName = 230;

class CVersionReader {
 public:
  explicit CVersionReader(HMODULE module);
  virtual ~CVersionReader() = default;
  CVersionReader(const CVersionReader&) = delete;
  CVersionReader& operator=(const CVersionReader&) = delete;

  // The version string `name` ("SpecialBuild", ...) of the first translation that has it; null
  // when none has it, when the file has no version resource or when the name is longer than
  // kMaxVersionStringName. The text lives in versionData.
  LPCWSTR GetString(LPCWSTR name) const;

  // The file's whole version resource; empty when it has none.
  std::vector<BYTE> versionData;
  // The fixed file version: the high and low words of its most significant half, then of its
  // least significant half; all 0 without a version resource or fixed part.
  int major = 0;
  int minor = 0;
  int build = 0;
  int revision = 0;
  // The file's last-write time in local time; zero when the file cannot be opened.
  FILETIME fileTime{};

 private:
  void ReadVersion(LPCWSTR path);
  void ReadFileTime(LPCWSTR path);
  // The value at `subBlock` and its length as VerQueryValue gives them; null when missing.
  const void* Query(LPCWSTR subBlock, UINT& length) const;
};
