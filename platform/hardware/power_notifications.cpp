/*
 * Shares a table of queue registrations between processes as one file each. Create writes a file
 * and returns an object whose destructor removes it. A broadcast walks the folder, drops files
 * that are unreadable or whose process is gone, and writes one prebuilt record to the queue of
 * each entry that wants the message. No lock guards the table: a file gets its final name by a
 * rename, and names with a leading dot are still being written.
 */
#include "hardware/power_notifications.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "ce/power_manager.h"
#include "kernel/device/device_log.h"
#include "kernel/device/device_root.h"
#include "kernel/process/proc_files.h"
#include "kernel/sync/msg_queue.h"
#include "kernel/sync/named_object.h"
#include "kernel/text/convert.h"

namespace ce {
namespace {

constexpr std::uint32_t kRecordMagic = 0x31524E50;  // "PNR1"
constexpr std::size_t kMaxQueueName = 260;
constexpr std::size_t kMaxStateName = 32;

// Stored as raw bytes, followed by name_units UTF-16 units without a terminator. The fields fill
// 24 bytes with no padding; a change of layout needs a new magic, or older files would be misread.
struct RecordHeader {
  std::uint32_t magic;
  std::uint32_t classes;
  std::uint64_t start_time;
  std::int32_t pid;
  std::uint32_t name_units;
};

struct Registration {
  RecordHeader header;
  std::u16string queue_name;
};

std::filesystem::path TableDir() { return DeviceRunDir() / "power-notify"; }

std::optional<Registration> ReadRegistration(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  Registration entry{};
  if (!in.read(reinterpret_cast<char*>(&entry.header), sizeof entry.header)) return std::nullopt;
  // The count is bounded before the resize, so a damaged file cannot ask for a huge buffer. Names
  // of 1 to 260 units pass.
  if (entry.header.magic != kRecordMagic || entry.header.name_units == 0 ||
      entry.header.name_units > kMaxQueueName)
    return std::nullopt;
  entry.queue_name.resize(entry.header.name_units);
  if (!in.read(reinterpret_cast<char*>(entry.queue_name.data()),
               static_cast<std::streamsize>(entry.header.name_units * sizeof(char16_t))))
    return std::nullopt;
  return entry;
}

// A pid for which no start time is found counts as gone.
bool IsAlive(const RecordHeader& header) {
  const auto start = ProcessStartTime(header.pid);
  return start && *start == header.start_time;
}

// The record as the queue's reader sees it: the header, then the state's name with its
// terminator for a transition.
std::vector<std::uint8_t> BroadcastRecord(std::uint32_t message, std::uint32_t flags,
                                          std::u16string_view state_name) {
  std::u16string name;
  if (message == PBT_TRANSITION) name = std::u16string(state_name.substr(0, kMaxStateName)) + u'\0';
  // In bytes, with the terminator: the name "on" gives 3 units and so 6 bytes, and a name cut at
  // 32 units gives 66. Other messages give 0.
  const auto length = static_cast<std::uint32_t>(name.size() * sizeof(char16_t));
  std::vector<std::uint8_t> record(POWER_BROADCAST_HEADER_BYTES + length);
  const std::uint32_t header[] = {message, flags, length};
  std::memcpy(record.data(), header, sizeof header);
  if (length) std::memcpy(record.data() + POWER_BROADCAST_HEADER_BYTES, name.data(), length);
  return record;
}

// A queue that cannot be opened or written gives false, and the broadcast goes on to the next
// entry.
bool Deliver(std::u16string_view queue_name, const std::vector<std::uint8_t>& record) {
  auto opened = OpenNamedObject(NamedKind::kQueue, queue_name, HolderRole::kWriter, nullptr, nullptr);
  if (!opened) return false;
  auto end = MsgQueueEnd::Open(std::move(opened->reference), false);
  return end && end->Write(record.data(), static_cast<DWORD>(record.size()), 0, 0);
}

}  // namespace

std::shared_ptr<PowerNotifyRegistration> PowerNotifyRegistration::Create(
    std::u16string_view queue_name, std::uint32_t classes) {
  // Numbers the registrations of this process, so one process can hold several: pid 412 writes
  // 412.1, then 412.2.
  static std::atomic<std::uint32_t> sequence{0};
  const auto start = ProcessStartTime(::getpid());
  if (!start || queue_name.empty() || queue_name.size() > kMaxQueueName) return nullptr;
  std::error_code error;
  // The error is not looked at here, since without the folder the write below fails.
  std::filesystem::create_directories(TableDir(), error);
  const std::string base = std::to_string(::getpid()) + "." + std::to_string(++sequence);
  const auto file = TableDir() / base;
  const auto aside = TableDir() / ("." + base);
  {
    const RecordHeader header{kRecordMagic, classes, *start, ::getpid(),
                              static_cast<std::uint32_t>(queue_name.size())};
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(queue_name.data()),
              static_cast<std::streamsize>(queue_name.size() * sizeof(char16_t)));
    // The flush brings a failed write to light before the file is published; leaving the block
    // closes it ahead of the rename.
    if (!out.flush()) return nullptr;
  }
  // Renamed into place whole, so a broadcaster never reads half a record.
  std::filesystem::rename(aside, file, error);
  if (error) {
    std::filesystem::remove(aside, error);
    return nullptr;
  }
  // From here on the object owns the file.
  return std::make_shared<PowerNotifyRegistration>(file);
}

// The error_code form of remove does not throw on a file system error, which a destructor must not
// let out.
PowerNotifyRegistration::~PowerNotifyRegistration() {
  std::error_code ignored;
  std::filesystem::remove(file_, ignored);
}

int BroadcastPowerEvent(std::uint32_t message, std::uint32_t flags, std::u16string_view state_name) {
  // The text takes at most 32 characters and a terminator, with both numbers at eight hex digits.
  char description[48];
  std::snprintf(description, sizeof description, "broadcast 0x%X 0x%08X ", static_cast<unsigned>(message),
                static_cast<unsigned>(flags));
  AppendDeviceLog("power", description + WideToUtf8(state_name));
  const auto record = BroadcastRecord(message, flags, state_name);
  int delivered = 0;
  std::error_code error;
  // If the folder cannot be opened, the error code form yields an empty range, so a broadcast
  // before the first registration returns 0.
  for (const auto& entry : std::filesystem::directory_iterator(TableDir(), error)) {
    const auto& path = entry.path();
    // Read now, such a file could look damaged and be removed under its writer.
    if (path.filename().string().starts_with(".")) continue;
    const auto registration = ReadRegistration(path);
    if (!registration || !IsAlive(registration->header)) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
      continue;
    }
    // The message number is tested as a class bit: classes 0x3 take messages 0x1 and 0x2.
    if ((registration->header.classes & message) == 0) continue;
    if (Deliver(registration->queue_name, record)) ++delivered;
  }
  return delivered;
}

}  // namespace ce
