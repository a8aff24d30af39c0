/*
 * Drives the services API from a client process against a real services host and the test library,
 * then checks what the library recorded in the registry. The library runs in the host's process,
 * so registry values under "Test\TST" are the tests' view of its calls. One fixture activates
 * services on demand and deregisters them after each test; the other clears the registered
 * services, starts the host with "/boot" and waits for it to end. Both clear the old record first,
 * because a value left by an earlier test could satisfy a check. One test bypasses the API and
 * writes raw messages to the host's socket.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/device/device_root.h"
#include "kernel/core/unique_fd.h"
#include "service.h"
#include "service_records.h"
#include "services/service_protocol.h"
#include "windows.h"

namespace {

using namespace services_test;

// Has to stay equal to the definition in the test library, whose I/O control entry refuses other
// codes with ERROR_INVALID_PARAMETER.
constexpr DWORD kEcho = CTL_CODE(FILE_DEVICE_SERVICE, 1, METHOD_BUFFERED, FILE_ANY_ACCESS);

// Resolves the running executable instead of the working directory, so the built files are found
// wherever the tests are started from.
std::filesystem::path BuildFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

void InstallDeviceFiles() {
  // The static initializer copies the files once per test process, however many tests call this. A
  // failed copy throws, which leaves the static unset, and the next call tries again. Existing
  // files are overwritten so that a rebuilt library replaces the one from an earlier run.
  static const bool installed = [] {
    const auto windows = ce::DeviceFsRoot() / "Windows";
    std::filesystem::create_directories(windows);
    const auto copy = [&](const char* built, const char* device_name) {
      std::filesystem::copy_file(BuildFolder() / built, windows / device_name,
                                 std::filesystem::copy_options::overwrite_existing);
    };
    copy("coredll.dll", "coredll.dll");
    copy("services.exe", "services.exe");
    copy("tst_service.so", "tstsvc.dll");
    copy("tst_client", "tstclient.exe");
    return true;
  }();
  ASSERT_TRUE(installed);
}

// Waits (up to five seconds) for something another process does.
bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The condition is tested before the deadline, so one that already holds succeeds without
  // sleeping.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Fixture for services started on demand. Each test begins with an empty record and "Test Service"
// registered with context 0x1234. Handles obtained through Activate are deregistered at the end,
// even when an assertion ends the test early, so that "TST0:" is free for the next test.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallDeviceFiles();
    RegDeleteKey(HKEY_LOCAL_MACHINE, u"Test\\TST");
    ASSERT_TRUE(RegisterService(u"Test Service", u"tstsvc.dll", u"TST", 0x1234));
  }
  void TearDown() override {
    for (const HANDLE service : services_) DeregisterService(service);
  }
  // Remembers only successful activations. After a failure it makes no further call, so the caller
  // can still read the activation's error with GetLastError.
  HANDLE Activate(const char16_t* name) {
    const HANDLE service = ActivateService(name, 0);
    if (service) services_.push_back(service);
    return service;
  }
  // Call this before a test deregisters a service itself; otherwise TearDown would deregister the
  // same handle again.
  void Forget(HANDLE service) { std::erase(services_, service); }

  std::vector<HANDLE> services_;
};

TEST_F(ServicesTest, ActivatedServiceAnswersOpenIoControlAndClose) {
  const HANDLE service = Activate(u"Test Service");
  ASSERT_NE(service, nullptr) << GetLastError();
  EXPECT_EQ(Recorded(u"InitContext"), 0x1234u);

  const HANDLE device = CreateFile(u"TST0:", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(device, INVALID_HANDLE_VALUE) << GetLastError();
  // The access flags given to CreateFile have to reach the service's open entry unchanged.
  EXPECT_EQ(Recorded(u"OpenAccess"), GENERIC_READ | GENERIC_WRITE);

  BYTE in[] = {1, 2, 3, 4, 5};
  BYTE out[8] = {};
  DWORD returned = 0;
  ASSERT_TRUE(DeviceIoControl(device, kEcho, in, sizeof in, out, sizeof out, &returned, nullptr)) << GetLastError();
  EXPECT_EQ(returned, sizeof in);
  EXPECT_EQ(std::vector<BYTE>(out, out + returned), (std::vector<BYTE>{5, 4, 3, 2, 1}));

  ASSERT_TRUE(CloseHandle(device));
  // The library counts closes in its own memory, so a 1 here also depends on it having been loaded
  // afresh for this test.
  EXPECT_EQ(Recorded(u"Closes"), 1u);

  Forget(service);
  ASSERT_TRUE(DeregisterService(service));
  // Deinit receives the value Init returned, not the registered context: 0x1234 | 0x10000 =
  // 0x11234.
  EXPECT_EQ(Recorded(u"DeinitContext"), 0x11234u);
  // Deregistration waited for the thread that Init started before unloading the library.
  EXPECT_EQ(Recorded(u"ThreadEnded"), 1u);
}

TEST_F(ServicesTest, GetServiceHandleFindsTheRunningServiceByDeviceName) {
  // A failed lookup gives INVALID_HANDLE_VALUE, while a failed activation gives null, so the two
  // results need different checks.
  EXPECT_EQ(GetServiceHandle(const_cast<LPWSTR>(u"TST0:"), nullptr, nullptr), INVALID_HANDLE_VALUE);
  const HANDLE service = Activate(u"Test Service");
  ASSERT_NE(service, nullptr) << GetLastError();

  WCHAR library[32] = {};
  // The size is in characters, matching the 32 elements of the array, not its 64 bytes.
  DWORD size = 32;
  const HANDLE found = GetServiceHandle(const_cast<LPWSTR>(u"tst0:"), library, &size);
  ASSERT_NE(found, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::u16string(library), u"tstsvc.dll");
  EXPECT_EQ(GetServiceHandle(const_cast<LPWSTR>(u"TST1:"), nullptr, nullptr), INVALID_HANDLE_VALUE);

  // As the shell stops a service: look it up, then deregister what the lookup gave.
  Forget(service);
  ASSERT_TRUE(DeregisterService(found));
  EXPECT_EQ(Recorded(u"DeinitContext"), 0x11234u);
  EXPECT_EQ(GetServiceHandle(const_cast<LPWSTR>(u"TST0:"), nullptr, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFile(u"TST0:", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // The activation's handle and the looked-up one name the same service, so once one has been
  // deregistered the other no longer works.
  EXPECT_FALSE(DeregisterService(service));
}

TEST_F(ServicesTest, ActivationFailuresLeaveNoService) {
  // Each case fails for its own reason: BAD_Init returns 0, the library exports no entries for
  // NOP, missing.dll is never installed, and "T/T" is not accepted as a prefix. "Not Registered"
  // in the table below has no key at all.
  ASSERT_TRUE(RegisterService(u"Refusing", u"tstsvc.dll", u"BAD", 0));
  ASSERT_TRUE(RegisterService(u"No Entries", u"tstsvc.dll", u"NOP", 0));
  ASSERT_TRUE(RegisterService(u"No Library", u"missing.dll", u"MIS", 0));
  ASSERT_TRUE(RegisterService(u"Bad Prefix", u"tstsvc.dll", u"T/T", 0));
  const struct {
    const char16_t* name;
    DWORD error;
  } cases[] = {
      {u"Not Registered", ERROR_FILE_NOT_FOUND}, {u"Refusing", ERROR_DLL_INIT_FAILED},
      {u"No Entries", ERROR_PROC_NOT_FOUND},     {u"No Library", ERROR_MOD_NOT_FOUND},
      {u"Bad Prefix", ERROR_INVALID_DATA},
  };
  // A running service keeps the host up across the failures.
  ASSERT_NE(Activate(u"Test Service"), nullptr) << GetLastError();
  for (const auto& c : cases) {
    // Narrows the name one character at a time for the trace, which is enough for the ASCII names
    // used here.
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
    EXPECT_EQ(Activate(c.name), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(GetServiceHandle(const_cast<LPWSTR>(u"BAD0:"), nullptr, nullptr), INVALID_HANDLE_VALUE);

  // Key names match in any case, so this is the service already running.
  EXPECT_EQ(Activate(u"test service"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_ALREADY_RUNNING);
  // A different key, but RegisterService writes Index 0 each time, so the prefix "TST" yields the
  // device name "TST0:" again. That clash has its own error, distinct from activating the same key
  // twice.
  ASSERT_TRUE(RegisterService(u"Same Device", u"tstsvc.dll", u"TST", 0));
  EXPECT_EQ(Activate(u"Same Device"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
}

TEST_F(ServicesTest, IoControlReportsTheServicesRefusalAndBoundsBuffers) {
  ASSERT_NE(Activate(u"Test Service"), nullptr) << GetLastError();
  const HANDLE device = CreateFile(u"TST0:", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(device, INVALID_HANDLE_VALUE) << GetLastError();
  BYTE in[4] = {9, 8, 7, 6};
  BYTE out[2] = {};
  // Starts at a value no call here would give, so that the check for 0 shows a refused call resets
  // the count.
  DWORD returned = 99;
  // The service itself refuses this one: four input bytes cannot be echoed into two output bytes.
  EXPECT_FALSE(DeviceIoControl(device, kEcho, in, sizeof in, out, sizeof out, &returned, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(returned, 0u);
  // Adding 4 raises the function number in the control code by one, since it sits above the two
  // method bits. The service does not know that code.
  EXPECT_FALSE(DeviceIoControl(device, kEcho + 4, in, sizeof in, nullptr, 0, &returned, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // One byte over the limit, the smallest input that has to be refused for its size.
  std::vector<BYTE> huge(kCeMaxServiceIoBuffer + 1);
  EXPECT_FALSE(DeviceIoControl(device, kEcho, huge.data(), static_cast<DWORD>(huge.size()), nullptr, 0, &returned,
                               nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // A valid handle of another kind: the process is not a device.
  EXPECT_FALSE(DeviceIoControl(GetCurrentProcess(), kEcho, in, sizeof in, out, sizeof out, &returned, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  CloseHandle(device);
}

TEST_F(ServicesTest, DeregisteringClosesHandlesStillOpen) {
  const HANDLE service = Activate(u"Test Service");
  ASSERT_NE(service, nullptr) << GetLastError();
  const HANDLE device = CreateFile(u"TST0:", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(device, INVALID_HANDLE_VALUE) << GetLastError();
  Forget(service);
  ASSERT_TRUE(DeregisterService(service));
  // The client has not closed its handle yet, so this close was made on its behalf during
  // deregistration.
  EXPECT_EQ(Recorded(u"Closes"), 1u);
  BYTE in[1] = {1};
  BYTE out[1] = {};
  DWORD returned = 0;
  EXPECT_FALSE(DeviceIoControl(device, kEcho, in, 1, out, 1, &returned, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // The client's handle outlives the service. I/O on it fails, but it still has to be closed, and
  // closing it succeeds.
  EXPECT_TRUE(CloseHandle(device));
}

TEST_F(ServicesTest, AHandleLeftOpenByAnEndedProcessIsClosed) {
  ASSERT_NE(Activate(u"Test Service"), nullptr) << GetLastError();
  PROCESS_INFORMATION child{};
  ASSERT_TRUE(CreateProcess(u"\\Windows\\tstclient.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            nullptr, &child));
  ASSERT_EQ(WaitForSingleObject(child.hProcess, 10000), WAIT_OBJECT_0);
  DWORD exit_code = 99;
  GetExitCodeProcess(child.hProcess, &exit_code);
  // The client returns 1 when it could not open the device; without this check, the wait for a
  // close below would fail with no hint of the cause.
  EXPECT_EQ(exit_code, 0u);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  // The host notices the ended process in its own time, so the close is polled for.
  EXPECT_TRUE(WaitFor([] { return Recorded(u"Closes") == 1; }));
}

TEST_F(ServicesTest, TheHostEndsOnceNoServiceRunsAndStartsAgainOnDemand) {
  // Calls the API directly, as this test deregisters the service itself and TearDown need not know
  // of it.
  const HANDLE first = ActivateService(u"Test Service", 0);
  ASSERT_NE(first, nullptr) << GetLastError();
  ASSERT_TRUE(DeregisterService(first));
  // The disappearance of the socket file is taken as the sign that the host has ended.
  EXPECT_TRUE(WaitFor([] { return !std::filesystem::exists(ce::services::SocketPath()); }));
  EXPECT_EQ(GetServiceHandle(const_cast<LPWSTR>(u"TST0:"), nullptr, nullptr), INVALID_HANDLE_VALUE);
  ASSERT_NE(Activate(u"Test Service"), nullptr) << GetLastError();
  EXPECT_NE(GetServiceHandle(const_cast<LPWSTR>(u"TST0:"), nullptr, nullptr), INVALID_HANDLE_VALUE);
}

// A raw connection to the host's socket, as a faulty or hostile client would make.
ce::UniqueFd RawConnection() {
  // This only connects and does not start a host, so a service must already be running. On failure
  // the result is an empty descriptor.
  const std::string path = ce::services::SocketPath().string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ce::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
  return fd;
}

TEST_F(ServicesTest, MalformedRequestsAreRefusedWithoutCrashingTheHost) {
  ASSERT_NE(Activate(u"Test Service"), nullptr) << GetLastError();
  // A message is a four-byte payload length, a four-byte request number and the payload, low byte
  // first. In the lookup case the length is 8 and the request 3; the payload holds a text length
  // of 1, the two bytes of 'T' and two bytes too many.
  const std::vector<std::vector<std::uint8_t>> requests = {
      {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0},                // a payload far over the limit
      {0, 0, 0, 0, 99, 0, 0, 0},                           // an unknown request
      {4, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0, 0},          // activate: text longer than the payload
      {8, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 'T', 0, 1, 2},  // lookup: bytes after the text
      {0, 0, 0, 0, 5, 0, 0, 0},                            // ioctl without an open device
      {12, 0, 0, 0, 1, 0},                                 // a header cut short
  };
  for (const auto& request : requests) {
    const auto fd = RawConnection();
    ASSERT_TRUE(fd);
    // The host may close the connection early; MSG_NOSIGNAL makes that a failed send instead of a
    // signal that ends the test process. Closing the sending side next lets the host see that a
    // cut-short message has ended, while its reply can still be read.
    ASSERT_EQ(::send(fd.get(), request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
    ::shutdown(fd.get(), SHUT_WR);
    // Either a refusal or nothing; never a success.
    const auto reply = ce::services::ReceiveReply(fd.get());
    if (reply) {
      EXPECT_EQ(reply->result, 0u);
    }
  }
  {
    // An open device connection that then sends an oversized ioctl output request.
    const auto fd = RawConnection();
    ce::services::MessageWriter open;
    open.Text(u"TST0:");
    open.U32(GENERIC_READ);
    open.U32(0);
    ASSERT_TRUE(ce::services::SendRequest(fd.get(), ce::services::Request::kOpen, open.data()));
    const auto opened = ce::services::ReceiveReply(fd.get());
    // The open has to succeed first, or the request below would be refused merely for lacking an
    // open device, as in the list above.
    ASSERT_TRUE(opened && opened->result);
    ce::services::MessageWriter ioctl;
    ioctl.U32(kEcho);
    ioctl.Bytes({});
    // The message is well formed; only the output size it asks for, 0xFFFFFFFF bytes, is out of
    // bounds. A reply is therefore required here, unlike for the malformed messages.
    ioctl.U32(0xFFFFFFFF);
    ASSERT_TRUE(ce::services::SendRequest(fd.get(), ce::services::Request::kIoControl, ioctl.data()));
    const auto refused = ce::services::ReceiveReply(fd.get());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->result, 0u);
  }
  // The host still serves.
  const HANDLE device = CreateFile(u"TST0:", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(device, INVALID_HANDLE_VALUE) << GetLastError();
  BYTE in[2] = {1, 2};
  BYTE out[2] = {};
  DWORD returned = 0;
  EXPECT_TRUE(DeviceIoControl(device, kEcho, in, 2, out, 2, &returned, nullptr));
  EXPECT_EQ(out[0], 2);
  CloseHandle(device);
}

// The device's boot: "services.exe /boot" starts the services that have an "Order".
class BootServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallDeviceFiles();
    RegDeleteKey(HKEY_LOCAL_MACHINE, u"Test\\TST");
    // Only this test's services are registered.
    HKEY services = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Services", 0, KEY_READ, &services) == ERROR_SUCCESS) {
      // Index 0 is read each time because deleting a key moves the rest down; a rising index would
      // skip keys. Stopping at a failed deletion keeps the loop from meeting the same key forever.
      for (;;) {
        WCHAR name[MAX_REG_KEY_NAME + 1] = {};
        // Set again on each pass, since the call replaces it with the length of the name it
        // returned.
        DWORD length = MAX_REG_KEY_NAME + 1;
        if (RegEnumKeyEx(services, 0, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        if (RegDeleteKey(services, name) != ERROR_SUCCESS) break;
      }
      RegCloseKey(services);
    }
  }
  void TearDown() override {
    // The host ends only when no service runs, so the service goes first and the wait follows.
    // Only "TST0:" is looked up: a test that leaves a service running at another index would make
    // the wait below time out.
    if (const HANDLE running = GetServiceHandle(const_cast<LPWSTR>(u"TST0:"), nullptr, nullptr);
        running != INVALID_HANDLE_VALUE) {
      DeregisterService(running);
    }
    // Null when the test never started a host, or could not.
    if (host_.hProcess) {
      EXPECT_EQ(WaitForSingleObject(host_.hProcess, 5000), WAIT_OBJECT_0) << "the host did not end";
      CloseHandle(host_.hProcess);
      CloseHandle(host_.hThread);
    }
  }

  // A "TST" service at index `index`; without an order it is not a boot service.
  static void Register(const std::u16string& name, DWORD index, DWORD context, std::optional<DWORD> order,
                       std::optional<DWORD> keep) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, (u"Services\\" + name).c_str(), 0, nullptr, 0, 0, nullptr, &key,
                             &disposition),
              ERROR_SUCCESS);
    SetString(key, u"Dll", u"tstsvc.dll");
    SetString(key, u"Prefix", u"TST");
    SetDword(key, u"Index", index);
    SetDword(key, u"Context", context);
    // A missing value is a case of its own, so an absent option is left out of the key instead of
    // being written as 0.
    if (order) SetDword(key, u"Order", *order);
    if (keep) SetDword(key, u"Keep", *keep);
    RegCloseKey(key);
  }

  // Returns once the process exists, not once its services run, so tests have to wait for an
  // effect. Call it once per test: a second call would overwrite the handles that TearDown waits
  // on and closes.
  bool Boot() {
    WCHAR arguments[] = u"/boot";
    return CreateProcess(u"\\Windows\\services.exe", arguments, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         nullptr, &host_);
  }

  // The contexts of the Init calls in hexadecimal, each followed by a space, or empty when none
  // was recorded.
  static std::u16string InitOrder() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Test\\TST", 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    WCHAR text[256] = {};
    // Holds back one character so the text stays terminated whatever the stored value contains.
    DWORD size = sizeof text - sizeof(WCHAR);
    RegQueryValueEx(key, u"InitOrder", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    return text;
  }

  PROCESS_INFORMATION host_{};
};

TEST_F(BootServicesTest, BootStartsTheServicesWithAnOrderLowestFirstAndUnloadsThoseNotKept) {
  // Keys listed in another order than they start; "Later" has no "Keep" and so stays.
  Register(u"Later", 0, 0x22, 5, std::nullopt);
  // Order 2 comes before the 5 of "Later", so the contexts are recorded as "11 22 " although
  // "Later" was registered first.
  Register(u"First", 1, 0x11, 2, 0);
  Register(u"Not At Boot", 2, 0x33, std::nullopt, 1);
  ASSERT_TRUE(Boot()) << GetLastError();
  ASSERT_TRUE(WaitFor([] { return InitOrder() == u"11 22 "; }));

  // "First" (Keep 0) did its work in Init and is gone; "Later" runs.
  EXPECT_EQ(Recorded(u"DeinitContext"), 0x10011u);
  // Index 1 belongs to "First", already unloaded, and index 2 to "Not At Boot", which was never
  // started.
  EXPECT_EQ(GetServiceHandle(const_cast<LPWSTR>(u"TST1:"), nullptr, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetServiceHandle(const_cast<LPWSTR>(u"TST2:"), nullptr, nullptr), INVALID_HANDLE_VALUE);
  const HANDLE device = CreateFile(u"TST0:", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(device, INVALID_HANDLE_VALUE) << GetLastError();
  CloseHandle(device);
}

TEST_F(BootServicesTest, HostEndsAfterABootThatKeepsNoService) {
  Register(u"First", 1, 0x11, 1, 0);
  ASSERT_TRUE(Boot()) << GetLastError();
  // Nothing is deregistered here: the host has to end by itself. Waiting for that first also means
  // the record read below is final.
  EXPECT_EQ(WaitForSingleObject(host_.hProcess, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(InitOrder(), u"11 ");
  // The context 0x11 with the library's mark 0x10000 added, which shows that Deinit ran for the
  // service that was not kept.
  EXPECT_EQ(Recorded(u"DeinitContext"), 0x10011u);
}

}  // namespace
