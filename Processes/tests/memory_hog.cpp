// A device program for the tests: holds as many megabytes as its command line names, every page
// touched, until it is ended.
#include <cstring>
#include <vector>

#include <windows.h>

#include "ce/winmain.h"

namespace {

std::size_t Megabytes(LPCWSTR text) {
  std::size_t value = 0;
  for (; text && *text >= u'0' && *text <= u'9'; ++text) value = value * 10 + static_cast<std::size_t>(*text - u'0');
  return value;
}

int HogMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
  std::vector<char> held(Megabytes(commandLine) << 20);
  std::memset(held.data(), 0x5A, held.size());
  for (;;) Sleep(INFINITE);
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, HogMain); }
