// A second process for the registry's tests, on the device named by CE_DEVICE.
//   stamps <count>: for each line read on stdin, writes HKCU\Tests\Stamps "Stamp" = the monotonic
//                   clock in nanoseconds (8 bytes), and prints "ok".
//   loop <name>:    writes HKCU\Tests\Loop "<name>.<i>" = i and then "<name>" = i, for i = 0, 1, ...
//                   printing i after each pair is committed, until killed.
//   fill <name> <count>: writes <count> values "<name>.<i>" = i under HKCU\Tests\Fill, reading
//                   "Shared" back after each write.
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ce/registry.h"

namespace {

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

HKEY CreateKey(const char16_t* path) {
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, 0, 0, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    std::fprintf(stderr, "cannot create key\n");
    std::exit(2);
  }
  return key;
}

bool SetDword(HKEY key, const std::u16string& name, DWORD value) {
  return RegSetValueEx(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof(value)) == ERROR_SUCCESS;
}

int Stamps() {
  HKEY key = CreateKey(u"Tests\\Stamps");
  char line[64];
  while (std::fgets(line, sizeof(line), stdin)) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const std::int64_t stamp = static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    if (RegSetValueEx(key, u"Stamp", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&stamp),
                      sizeof(stamp)) != ERROR_SUCCESS)
      return 1;
    std::printf("ok\n");
    std::fflush(stdout);
  }
  RegCloseKey(key);
  return 0;
}

int Loop(const std::string& name) {
  HKEY key = CreateKey(u"Tests\\Loop");
  const std::u16string counter = Wide(name);
  for (DWORD i = 0;; ++i) {
    if (!SetDword(key, counter + u"." + Wide(std::to_string(i)), i) || !SetDword(key, counter, i))
      return 1;
    std::printf("%u\n", i);
    std::fflush(stdout);
  }
}

int Fill(const std::string& name, int count) {
  HKEY key = CreateKey(u"Tests\\Fill");
  for (int i = 0; i < count; ++i) {
    if (!SetDword(key, Wide(name + "." + std::to_string(i)), static_cast<DWORD>(i))) return 1;
    DWORD size = 0;
    const LONG read = RegQueryValueEx(key, u"Shared", nullptr, nullptr, nullptr, &size);
    if (read != ERROR_SUCCESS && read != ERROR_FILE_NOT_FOUND) return 1;
    if (!SetDword(key, u"Shared", static_cast<DWORD>(i))) return 1;
  }
  RegCloseKey(key);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "stamps") == 0) return Stamps();
  if (argc >= 3 && std::strcmp(argv[1], "loop") == 0) return Loop(argv[2]);
  if (argc >= 4 && std::strcmp(argv[1], "fill") == 0) return Fill(argv[2], std::atoi(argv[3]));
  std::fprintf(stderr, "usage: registry_test_child stamps | loop <name> | fill <name> <count>\n");
  return 2;
}
