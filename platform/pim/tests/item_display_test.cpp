// Display of each kind of item: the kind's program is started with the stored item's OID, or with
// a new item's preset times. A recording program stands in for the PIM programs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "kernel/com/com_owner.h"
#include "objbase.h"
#include "pimstore.h"
#include "testing/device_programs.h"
#include "testing/ole_date.h"
#include "testing/temp_device.h"
#include "windows.h"

namespace {

using ce::Owned;
using ce::testing::OleDate;

constexpr const char* kPrograms[] = {"Windows/calendar.exe", "Windows/tasks.exe", "Windows/addrbook.exe"};

// What the recording program wrote; empty when it has not written within ten seconds.
std::u16string Displayed() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (GetFileAttributes(u"\\displayed.txt") == INVALID_FILE_ATTRIBUTES) {
    if (std::chrono::steady_clock::now() > deadline) return u"";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  HANDLE file = CreateFile(u"\\displayed.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  WCHAR text[256] = {};
  DWORD read = 0;
  ReadFile(file, text, sizeof text - sizeof(WCHAR), &read, nullptr);
  CloseHandle(file);
  DeleteFile(u"\\displayed.txt");
  return std::u16string(text, read / sizeof(WCHAR));
}

class ItemDisplayTest : public ::testing::Test {
 protected:
  // Once: a copy made while an earlier recorder still ends would pull libce from under it.
  static void SetUpTestSuite() {
    for (const char* program : kPrograms) ce::testing::InstallBuiltProgram("pim_display_recorder", program);
  }
  void SetUp() override {
    DeleteFile(u"\\displayed.txt");
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp2, app_.out_void()),
              S_OK);
    ASSERT_EQ(app_->Logon(0), S_OK);
  }
  void TearDown() override {
    if (app_) app_->Logoff();
    app_.reset();
    CoUninitialize();
  }

  // A new item of the type as its kind's interface.
  template <class T>
  Owned<T> Create(int type, REFIID iid) {
    Owned<IDispatch> item;
    Owned<T> kind;
    if (SUCCEEDED(app_->CreateItem(type, item.out()))) item->QueryInterface(iid, kind.out_void());
    return kind;
  }

  Owned<IPOutlookApp2> app_;
};

std::u16string Hex(LONG oid) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<DWORD>(oid));
  return std::u16string(text, text + std::strlen(text));
}

TEST_F(ItemDisplayTest, AStoredItemOpensInItsKindsProgramByOid) {
  const auto appointment = Create<IAppointment>(olAppointmentItem, IID_IAppointment);
  const auto task = Create<ITask>(olTaskItem, IID_ITask);
  const auto contact = Create<IContact>(olContactItem, IID_IContact);
  ASSERT_TRUE(appointment && task && contact);
  ASSERT_EQ(appointment->Save(), S_OK);
  ASSERT_EQ(task->Save(), S_OK);
  ASSERT_EQ(contact->Save(), S_OK);
  LONG oid = 0;
  ASSERT_EQ(appointment->get_Oid(&oid), S_OK);
  ASSERT_EQ(appointment->Display(), S_OK);
  EXPECT_EQ(Displayed(), u"calendar.exe " + Hex(oid));
  ASSERT_EQ(task->get_Oid(&oid), S_OK);
  ASSERT_EQ(task->Display(), S_OK);
  EXPECT_EQ(Displayed(), u"tasks.exe " + Hex(oid));
  ASSERT_EQ(contact->get_Oid(&oid), S_OK);
  ASSERT_EQ(contact->Display(), S_OK);
  EXPECT_EQ(Displayed(), u"addrbook.exe " + Hex(oid));
}

TEST_F(ItemDisplayTest, ANewItemOpensTheEditorWithItsPresetTimes) {
  const auto appointment = Create<IAppointment>(olAppointmentItem, IID_IAppointment);
  const auto task = Create<ITask>(olTaskItem, IID_ITask);
  const auto contact = Create<IContact>(olContactItem, IID_IContact);
  ASSERT_TRUE(appointment && task && contact);
  ASSERT_EQ(appointment->put_Start(OleDate(2026, 12, 17, 15)), S_OK);
  ASSERT_EQ(appointment->put_End(OleDate(2026, 12, 17, 16)), S_OK);
  ASSERT_EQ(appointment->Display(), S_OK);
  EXPECT_EQ(Displayed(), u"calendar.exe new 2026-12-17T15:00:00 2026-12-17T16:00:00");
  ASSERT_EQ(task->put_DueDate(OleDate(2026, 12, 18)), S_OK);
  ASSERT_EQ(task->Display(), S_OK);
  EXPECT_EQ(Displayed(), u"tasks.exe new none 2026-12-18T00:00:00");
  // Nothing was stored on the way.
  LONG oid = -1;
  ASSERT_EQ(task->get_Oid(&oid), S_OK);
  EXPECT_EQ(oid, 0);
  // The contacts program has no editor for a new contact.
  EXPECT_EQ(contact->Display(), E_FAIL);
}

TEST_F(ItemDisplayTest, AProgramThatCannotStartFails) {
  const auto task = Create<ITask>(olTaskItem, IID_ITask);
  ASSERT_TRUE(task);
  ASSERT_EQ(task->Save(), S_OK);
  const auto windows = ce::testing::TestDevicePath() / "fs" / "Windows";
  std::filesystem::rename(windows / "tasks.exe", windows / "tasks.aside");
  EXPECT_EQ(task->Display(), E_FAIL);
  std::filesystem::rename(windows / "tasks.aside", windows / "tasks.exe");
}

}  // namespace
