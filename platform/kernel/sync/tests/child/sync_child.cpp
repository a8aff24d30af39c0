// A second process of the test device: it does one thing with a named object and reports on
// stdout, one line per step, so the test can follow it.
#include <unistd.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Widens byte by byte, which is right for ASCII names only.
std::u16string Wide(std::string_view text) { return std::u16string(text.begin(), text.end()); }

void Say(const char* line) {
  std::printf("%s\n", line);
  // Output to a pipe is buffered in blocks, so without the flush the test would not see a line
  // while the child stays alive.
  std::fflush(stdout);
}

[[noreturn]] void StayUntilKilled() {
  // pause returns after a handled signal, hence the loop.
  for (;;) ::pause();
}

// Has to be called straight after the Create call, before another call changes the last error.
const char* Existence() { return GetLastError() == ERROR_ALREADY_EXISTS ? "exists" : "new"; }

// Never releases the mutex, so killing the child leaves it with a dead owner.
int HoldMutex(const std::u16string& name) {
  HANDLE mutex = CreateMutex(nullptr, FALSE, name.c_str());
  if (!mutex || WaitForSingleObject(mutex, 10000) != WAIT_OBJECT_0) return 1;
  Say("owned");
  StayUntilKilled();
}

int CreateAndSetEvent(const std::u16string& name) {
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, name.c_str());
  if (!event) return 1;
  Say(Existence());
  return SetEvent(event) ? 0 : 1;
}

// Prints whether the mapping existed and the number it held, then stores `value` in it.
int WriteMapping(const std::u16string& name, DWORD value, bool stay) {
  HANDLE mapping =
      CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name.c_str());
  if (!mapping) return 1;
  // Taken before MapViewOfFile, which may set the last error itself.
  const char* existence = Existence();
  auto* view = static_cast<DWORD*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  if (!view) return 1;
  std::printf("%s %u\n", existence, *view);
  std::fflush(stdout);
  *view = value;
  Say("written");
  // Staying keeps the handle and view open, so the object lives on until the child is killed.
  if (stay) StayUntilKilled();
  return 0;
}

MSGQUEUEOPTIONS QueueOptions(bool reader) {
  // At most 20 messages of up to 10000 bytes; ReadQueue's buffer has room for the largest.
  return MSGQUEUEOPTIONS{sizeof(MSGQUEUEOPTIONS), MSGQUEUE_NOPRECOMMIT, 20, 10000,
                         reader ? TRUE : FALSE};
}

int WriteQueue(const std::u16string& name, std::string_view text) {
  auto options = QueueOptions(false);
  HANDLE queue = CreateMsgQueue(name.c_str(), &options);
  if (!queue) return 1;
  std::string message(text);
  // Exit code 2 tells a failed write from a queue that did not open, which gives 1.
  return WriteMsgQueue(queue, message.data(), static_cast<DWORD>(message.size()), 10000, 0) ? 0 : 2;
}

int ReadQueue(const std::u16string& name) {
  auto options = QueueOptions(true);
  HANDLE queue = CreateMsgQueue(name.c_str(), &options);
  if (!queue) return 1;
  Say("reading");
  char buffer[10000];
  DWORD read = 0;
  DWORD flags = 0;
  if (!ReadMsgQueue(queue, buffer, sizeof buffer, &read, 10000, &flags)) return 2;
  // The message has no terminator, so the precision limits what is printed.
  std::printf("%.*s\n", static_cast<int>(read), buffer);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 64;
  const std::string_view command = argv[1];
  const std::u16string name = Wide(argv[2]);
  if (command == "hold-mutex") return HoldMutex(name);
  if (command == "create-event") return CreateAndSetEvent(name);
  // Five words: program, command, name, value and whether to stay. With fewer, the command ends in
  // exit code 64.
  if (command == "write-mapping" && argc >= 5)
    return WriteMapping(name, static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)),
                        std::strcmp(argv[4], "stay") == 0);
  if (command == "write-queue" && argc >= 4) return WriteQueue(name, argv[3]);
  if (command == "read-queue") return ReadQueue(name);
  return 64;
}
