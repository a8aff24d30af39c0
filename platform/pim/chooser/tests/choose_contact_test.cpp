// ChooseContact run on the test's thread while a second thread plays the user with injected taps
// and keys; the contacts are in the test device's PIM store.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "aygshell.h"
#include "commctrl.h"
#include "pim/store/process_pim_store.h"
#include "pimstore.h"
#include "testing/input_injection.h"
#include "windows.h"

namespace {

using ce::pim::ItemKind;
using ce::pim::PimDatabase;
using ce::pim::PimItem;
using ce::pim::WithPimStore;
using ce::testing::InjectKey;
using ce::testing::InjectTap;

const HRESULT kCancelled = HRESULT_FROM_WIN32(ERROR_CANCELLED);
const HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
const CEPROPID kPhones[] = {PIMPR_ALL_PHONE};

bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

DWORD Store(PimItem item) {
  return WithPimStore([&](PimDatabase& db) { return db.Insert(item); }).value_or(0);
}

DWORD AddContact(std::u16string name, std::u16string mobile = u"", std::u16string work = u"") {
  PimItem item;
  item.kind = ItemKind::kContact;
  item.file_as = std::move(name);
  item.mobile = std::move(mobile);
  item.work = std::move(work);
  return Store(item);
}

std::u16string Take(BSTR text) {
  std::u16string result = text ? std::u16string(text, SysStringLen(text)) : std::u16string();
  SysFreeString(text);
  return result;
}

// The chooser's list as the user sees it: its rows' texts and where each is on the screen.
struct ShownList {
  HWND list = nullptr;
  std::vector<std::u16string> rows;

  explicit ShownList(HWND dialog) : list(GetWindow(dialog, GW_CHILD)) {
    const auto count = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      WCHAR text[128] = {};
      LVITEM item{};
      item.pszText = text;
      item.cchTextMax = 128;
      SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      rows.emplace_back(text);
    }
  }
  POINT Row(int index) const {
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(list, &centre);
    return centre;
  }
  int Selected() const {
    return static_cast<int>(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  }
};

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

class ChooseContactTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WithPimStore([](PimDatabase& db) { return db.DeleteAll(); }).value_or(false));
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = u"ChooserOwner";
    RegisterClass(&wc);
    owner_ = CreateWindowEx(0, u"ChooserOwner", u"Owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_TRUE(owner_);
  }
  void TearDown() override { DestroyWindow(owner_); }

  // ChooseContact with `play` acting on its window from another thread. Without `play` no window
  // is expected; one that shows all the same is cancelled and noted.
  HRESULT Run(CHOOSECONTACT* record, const std::function<void(HWND)>& play = nullptr) {
    std::atomic<bool> returned{false};
    shown_ = false;
    std::thread user([&] {
      HWND dialog = nullptr;
      WaitFor([&] { return returned || ((dialog = FindWindow(u"Dialog", nullptr)) && IsWindowVisible(dialog)); });
      if (returned || !dialog) return;
      shown_ = true;
      owner_disabled_ = !IsWindowEnabled(owner_);
      if (play) play(dialog);
      else PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    const HRESULT result = ChooseContact(record);
    returned = true;
    user.join();
    return result;
  }

  CHOOSECONTACT ContactRequest() {
    CHOOSECONTACT record{};
    record.cbSize = sizeof record;
    record.hwndOwner = owner_;
    record.dwFlags = 0x0A;
    return record;
  }

  HWND owner_ = nullptr;
  bool shown_ = false;
  bool owner_disabled_ = false;
};

TEST_F(ChooseContactTest, TheTappedContactAndThenTheNumberPickedWithTheDpadComeBack) {
  const DWORD cole = AddContact(u"Cole, Ben", u"555-0101", u"555-0102");
  AddContact(u"adams, Amy", u"555-0199");
  AddContact(u"Baker, Bo");
  CHOOSECONTACT record = ContactRequest();
  std::vector<std::u16string> rows;
  HRESULT result = Run(&record, [&](HWND dialog) {
    const ShownList list(dialog);
    rows = list.rows;
    InjectTap(list.Row(2));
    WaitFor([&] { return list.Selected() == 2; });
    InjectKey(VK_F1);  // "Select"
  });
  ASSERT_EQ(result, S_OK);
  EXPECT_TRUE(owner_disabled_);
  EXPECT_TRUE(IsWindowEnabled(owner_));
  EXPECT_EQ(GetActiveWindow(), owner_);
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"adams, Amy", u"Baker, Bo", u"Cole, Ben"}));
  EXPECT_EQ(record.oidContactID, cole);
  ASSERT_TRUE(record.bstrContactName);
  EXPECT_EQ(std::u16string(record.bstrContactName), u"Cole, Ben");
  EXPECT_EQ(record.bstrPropertyValueSelected, nullptr);

  // The second step keeps the name of the first and adds the number.
  const BSTR name = record.bstrContactName;
  record.dwFlags = 0x14;
  record.cRequiredProperties = 1;
  record.rgpropidRequiredProperties = kPhones;
  result = Run(&record, [&](HWND dialog) {
    const ShownList list(dialog);
    rows = list.rows;
    InjectKey(VK_DOWN);
    WaitFor([&] { return list.Selected() == 1; });
    InjectKey(VK_RETURN);
  });
  ASSERT_EQ(result, S_OK);
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"Mobile: 555-0101", u"Work: 555-0102"}));
  EXPECT_EQ(record.oidContactID, cole);
  EXPECT_EQ(record.bstrContactName, name);
  EXPECT_EQ(record.propidSelected, PIMPR_BUSINESS_TELEPHONE_NUMBER);
  EXPECT_EQ(Take(record.bstrPropertyValueSelected), u"555-0102");
  EXPECT_EQ(Take(record.bstrContactName), u"Cole, Ben");
}

TEST_F(ChooseContactTest, CancelAtEitherStepLeavesTheRecordAsItWas) {
  const DWORD cole = AddContact(u"Cole, Ben", u"555-0101");
  WCHAR kept[] = u"kept";
  CHOOSECONTACT record = ContactRequest();
  record.bstrContactName = kept;
  record.oidContactID = 0x10000777;
  const auto before = record;
  EXPECT_EQ(Run(&record, [](HWND) { InjectKey(VK_F2); }), kCancelled);  // "Cancel"
  EXPECT_TRUE(shown_);
  EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);

  record.dwFlags = 0x14;
  record.oidContactID = cole;
  record.cRequiredProperties = 1;
  record.rgpropidRequiredProperties = kPhones;
  const auto second = record;
  EXPECT_EQ(Run(&record, [](HWND) { InjectKey(VK_ESCAPE); }), kCancelled);
  EXPECT_TRUE(shown_);
  EXPECT_EQ(std::memcmp(&record, &second, sizeof record), 0);
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(ChooseContactTest, NothingToPickOrABadRecordFailsWithoutAWindow) {
  const DWORD silent = AddContact(u"Baker, Bo");
  PimItem task;
  task.kind = ItemKind::kTask;
  task.subject = u"Call Bo";
  const DWORD task_oid = Store(task);
  const struct {
    const char* what;
    DWORD contact;
    UINT size;
    HRESULT result;
  } cases[] = {
      {"a contact without numbers", silent, sizeof(CHOOSECONTACT), kNotFound},
      {"a contact that is not there", 0x10FFFFFF, sizeof(CHOOSECONTACT), kNotFound},
      {"a task", task_oid, sizeof(CHOOSECONTACT), kNotFound},
      {"the 32-bit size", silent, 52, E_INVALIDARG},
  };
  for (const auto& c : cases) {
    CHOOSECONTACT record = ContactRequest();
    record.cbSize = c.size;
    record.dwFlags = 0x14;
    record.oidContactID = c.contact;
    record.cRequiredProperties = 1;
    record.rgpropidRequiredProperties = kPhones;
    const auto before = record;
    EXPECT_EQ(Run(&record), c.result) << c.what;
    EXPECT_FALSE(shown_) << c.what;
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << c.what;
  }
  EXPECT_EQ(ChooseContact(nullptr), E_INVALIDARG);

  // No contact at all: nothing to pick in the first step either.
  ASSERT_TRUE(WithPimStore([](PimDatabase& db) { return db.DeleteAll(); }).value_or(false));
  CHOOSECONTACT record = ContactRequest();
  EXPECT_EQ(Run(&record), kNotFound);
  EXPECT_FALSE(shown_);
}

}  // namespace
