// Display of each kind of item: the kind's program is started with the stored item's OID, or with
// a new item's preset times. A recording program stands in for the PIM programs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "objbase.h"
#include "pimstore.h"
#include "testing/device_programs.h"
#include "testing/temp_device.h"
#include "windows.h"

namespace {

constexpr const char* kPrograms[] = {"Windows/calendar.exe", "Windows/tasks.exe", "Windows/addrbook.exe"};

double Date(int year, int month, int day, int hour = 0) {
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(year);
  time.wMonth = static_cast<WORD>(month);
  time.wDay = static_cast<WORD>(day);
  time.wHour = static_cast<WORD>(hour);
  double date = 0;
  SystemTimeToVariantTime(&time, &date);
  return date;
}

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
    ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp2,
                               reinterpret_cast<void**>(&app_)),
              S_OK);
    ASSERT_EQ(app_->Logon(0), S_OK);
  }
  void TearDown() override {
    if (app_) {
      app_->Logoff();
      app_->Release();
    }
    CoUninitialize();
  }

  // A new item of the type as its kind's interface; the caller releases it.
  template <class T>
  T* Create(int type, REFIID iid) {
    IDispatch* item = nullptr;
    T* kind = nullptr;
    if (SUCCEEDED(app_->CreateItem(type, &item))) item->QueryInterface(iid, reinterpret_cast<void**>(&kind));
    if (item) item->Release();
    return kind;
  }

  IPOutlookApp2* app_ = nullptr;
};

std::u16string Hex(LONG oid) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<DWORD>(oid));
  return std::u16string(text, text + std::strlen(text));
}

TEST_F(ItemDisplayTest, AStoredItemOpensInItsKindsProgramByOid) {
  IAppointment* appointment = Create<IAppointment>(olAppointmentItem, IID_IAppointment);
  ITask* task = Create<ITask>(olTaskItem, IID_ITask);
  IContact* contact = Create<IContact>(olContactItem, IID_IContact);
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
  appointment->Release();
  task->Release();
  contact->Release();
}

TEST_F(ItemDisplayTest, ANewItemOpensTheEditorWithItsPresetTimes) {
  IAppointment* appointment = Create<IAppointment>(olAppointmentItem, IID_IAppointment);
  ITask* task = Create<ITask>(olTaskItem, IID_ITask);
  IContact* contact = Create<IContact>(olContactItem, IID_IContact);
  ASSERT_TRUE(appointment && task && contact);
  ASSERT_EQ(appointment->put_Start(Date(2026, 12, 17, 15)), S_OK);
  ASSERT_EQ(appointment->put_End(Date(2026, 12, 17, 16)), S_OK);
  ASSERT_EQ(appointment->Display(), S_OK);
  EXPECT_EQ(Displayed(), u"calendar.exe new 2026-12-17T15:00:00 2026-12-17T16:00:00");
  ASSERT_EQ(task->put_DueDate(Date(2026, 12, 18)), S_OK);
  ASSERT_EQ(task->Display(), S_OK);
  EXPECT_EQ(Displayed(), u"tasks.exe new none 2026-12-18T00:00:00");
  // Nothing was stored on the way.
  LONG oid = -1;
  ASSERT_EQ(task->get_Oid(&oid), S_OK);
  EXPECT_EQ(oid, 0);
  // The contacts program has no editor for a new contact.
  EXPECT_EQ(contact->Display(), E_FAIL);
  appointment->Release();
  task->Release();
  contact->Release();
}

TEST_F(ItemDisplayTest, AProgramThatCannotStartFails) {
  ITask* task = Create<ITask>(olTaskItem, IID_ITask);
  ASSERT_TRUE(task);
  ASSERT_EQ(task->Save(), S_OK);
  const auto windows = ce::testing::TestDevicePath() / "fs" / "Windows";
  std::filesystem::rename(windows / "tasks.exe", windows / "tasks.aside");
  EXPECT_EQ(task->Display(), E_FAIL);
  std::filesystem::rename(windows / "tasks.aside", windows / "tasks.exe");
  task->Release();
}

}  // namespace
