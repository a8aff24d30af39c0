// A device program that opens "TST0:" and ends without closing it.
#include "ce/winmain.h"
#include "windows.h"

namespace {

int WINAPI ClientMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  const HANDLE device = CreateFile(u"TST0:", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  return device == INVALID_HANDLE_VALUE ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ClientMain); }
