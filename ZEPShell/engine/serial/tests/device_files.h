// Small helpers that put files on the test device and read them back as bytes.
#pragma once

#include <cstdio>
#include <string>

#include <windows.h>

#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "wire_bytes.h"

inline void PutFile(const std::u16string& path, const Bytes& bytes) {
  CreateFolderPath(GetParentFolder(path));
  FILE* file = _wfopen(path.c_str(), u"wb");
  ASSERT_NE(file, nullptr);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

inline Bytes FileBytes(const std::u16string& path) {
  Bytes bytes;
  FILE* file = _wfopen(path.c_str(), u"rb");
  if (!file) return bytes;
  for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
  std::fclose(file);
  return bytes;
}
