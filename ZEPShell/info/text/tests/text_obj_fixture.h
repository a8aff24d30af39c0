// What the custom text's tests share: a folder container whose host records the scripts its items
// run and the areas they repaint, and device files read and written as bytes.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <iterator>
#include <string>
#include <vector>

#include <windows.h>

#include "engine/events/ui_thread_work.h"
#include "engine/items/item_factory.h"
#include "engine/items/tests/recording_host.h"
#include "engine/serial/tests/wire_bytes.h"
#include "engine/shell/shell_context.h"
#include "info/clock/tests/clock_fixture.h"
#include "info/info_item_types.h"

namespace text_tests {

using clock_tests::HostOf;

inline Bytes FileBytes(const std::string& devicePath) {
  std::ifstream in(HostOf(devicePath), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void PutFile(const std::string& devicePath, const Bytes& bytes) {
  const auto path = HostOf(devicePath);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

using item_tests::ScriptRun;

// A folder of items at (bounds.left, bounds.top) on the screen whose host records the scripts its
// items run and the areas they repaint, and listens through the program's own host.
class Folder final : public item_tests::RecordingFolder {
 public:
  explicit Folder(std::u16string folder, RECT bounds = RECT{0, 0, 480, 640})
      : RecordingFolder(std::move(folder), bounds) {
    host.program = &StandardItemHost();
  }
};

// Runs the work handed to the UI thread until `done` holds; false after 20 seconds.
template <class Check>
bool RunUiWorkUntil(Check done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    RunPostedUiWork();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// An ".item" file: the type, the payload's length, the payload.
inline Bytes ItemFile(std::uint32_t type, const Bytes& payload) {
  return Concat({Int32(type), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

// A fresh theme's two page folders, the item types registered, this thread the UI thread; work left
// for the UI thread is dropped at the end.
class TextItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindUiThread();
    SetThemeFolder(u"\\Theme\\");
    RegisterInfoItemTypes(ItemTypes());
    std::filesystem::remove_all(HostOf("\\Theme\\Page_A"));
    std::filesystem::remove_all(HostOf("\\Theme\\Page_B"));
  }
  void TearDown() override { DiscardPostedUiWork(); }
};

}  // namespace text_tests
