/*
 * Drives the object model through its COM interfaces: items come from CreateItem, get their
 * fields, are saved, and are read back by OID or by a search of a folder. The fixture logs on and
 * empties the store before each test, so counts and lists hold only what the test itself made.
 * WithPimStore reaches past the interfaces to clear the store and to set a picture. The last test
 * does without the fixture, because it swaps pim.db for files that are no store and needs the
 * process's connection closed around that.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kernel/com/com_owner.h"
#include "kernel/device/device_root.h"
#include "objbase.h"
#include "pim/store/process_pim_store.h"
#include "pimstore.h"
#include "testing/ole_date.h"
#include "windows.h"

namespace {

using ce::Owned;
using ce::pim::PimDatabase;
using ce::pim::WithPimStore;
using ce::testing::OleDate;

// Takes over a BSTR that a getter handed out: copies it by its stored length, then frees it. A
// null BSTR reads as the empty text.
std::u16string Take(BSTR text) {
  std::u16string result = text ? std::u16string(text, SysStringLen(text)) : std::u16string();
  SysFreeString(text);
  return result;
}

class ObjectModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp2, app_.out_void()),
              S_OK);
    ASSERT_EQ(app_->Logon(0), S_OK);
    // An unavailable store gives no value, which value_or turns into the same failure as a failed
    // delete. The OID counters survive the clearing, so tests here compare OIDs by range or with
    // each other, not with fixed numbers.
    ASSERT_TRUE(WithPimStore([](PimDatabase& db) { return db.DeleteAll(); }).value_or(false));
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped early, and then there may be no application object.
    if (app_) app_->Logoff();
    CoUninitialize();
  }

  // Hands the item back through a parameter because the ASSERT macros need a function that returns
  // void. A failure ends this helper, not the calling test.
  template <class T>
  void Create(int type, REFIID iid, Owned<T>& item) {
    Owned<IDispatch> dispatch;
    ASSERT_EQ(app_->CreateItem(type, dispatch.out()), S_OK);
    ASSERT_EQ(dispatch->QueryInterface(iid, item.out_void()), S_OK);
  }

  // Fetches the item by its OID as a second object, so that a test checks what was stored and not
  // the fields of the object it saved.
  template <class T>
  void Get(LONG oid, REFIID iid, Owned<T>& item) {
    Owned<IDispatch> dispatch;
    ASSERT_EQ(app_->GetItemFromOid(oid, dispatch.out()), S_OK);
    ASSERT_EQ(dispatch->QueryInterface(iid, item.out_void()), S_OK);
  }

  Owned<IPOutlookApp2> app_;
};

TEST_F(ObjectModelTest, AppointmentFieldsRoundTrip) {
  Owned<IAppointment> appointment;
  Create(olAppointmentItem, IID_IAppointment, appointment);
  // A BSTR parameter points to writable characters, so the literals are copied into arrays first.
  WCHAR subject[] = u"Dentist";
  WCHAR location[] = u"Main Street 5";
  ASSERT_EQ(appointment->put_Subject(subject), S_OK);
  ASSERT_EQ(appointment->put_Location(location), S_OK);
  ASSERT_EQ(appointment->put_Start(OleDate(2026, 12, 17, 9, 30)), S_OK);
  ASSERT_EQ(appointment->put_End(OleDate(2026, 12, 17, 10, 15)), S_OK);
  ASSERT_EQ(appointment->put_AllDayEvent(VARIANT_TRUE), S_OK);
  LONG oid = 0;
  ASSERT_EQ(appointment->get_Oid(&oid), S_OK);
  EXPECT_EQ(oid, 0);
  ASSERT_EQ(appointment->Save(), S_OK);
  ASSERT_EQ(appointment->get_Oid(&oid), S_OK);
  // The top four bits tell the kind: 0x40000001 and 0x40000002 both mask to 0x40000000.
  EXPECT_EQ(static_cast<DWORD>(oid) & 0xF0000000, 0x40000000u);

  Owned<IAppointment> read;
  Get(oid, IID_IAppointment, read);
  BSTR text = nullptr;
  ASSERT_EQ(read->get_Subject(&text), S_OK);
  EXPECT_EQ(Take(text), u"Dentist");
  ASSERT_EQ(read->get_Location(&text), S_OK);
  EXPECT_EQ(Take(text), u"Main Street 5");
  DATE start = 0, end = 0;
  ASSERT_EQ(read->get_Start(&start), S_OK);
  ASSERT_EQ(read->get_End(&end), S_OK);
  EXPECT_DOUBLE_EQ(start, OleDate(2026, 12, 17, 9, 30));
  EXPECT_DOUBLE_EQ(end, OleDate(2026, 12, 17, 10, 15));
  VARIANT_BOOL flag = VARIANT_FALSE;
  ASSERT_EQ(read->get_AllDayEvent(&flag), S_OK);
  EXPECT_EQ(flag, VARIANT_TRUE);
  ASSERT_EQ(read->get_IsRecurring(&flag), S_OK);
  EXPECT_EQ(flag, VARIANT_FALSE);

  // A change saved through one object is what the next lookup reads; an end before the start is
  // refused and leaves the stored item as it was.
  ASSERT_EQ(read->put_Start(OleDate(2026, 12, 18, 8)), S_OK);
  ASSERT_EQ(read->put_End(OleDate(2026, 12, 18, 9)), S_OK);
  ASSERT_EQ(read->Save(), S_OK);
  // The 16th lies before both the start this object was given (the 17th) and the one stored since
  // (the 18th), so the end is wrong against either.
  ASSERT_EQ(appointment->put_End(OleDate(2026, 12, 16)), S_OK);
  EXPECT_EQ(appointment->Save(), E_INVALIDARG);
  Owned<IAppointment> again;
  Get(oid, IID_IAppointment, again);
  ASSERT_EQ(again->get_Start(&start), S_OK);
  EXPECT_DOUBLE_EQ(start, OleDate(2026, 12, 18, 8));

  ASSERT_EQ(again->Delete(), S_OK);
  Owned<IDispatch> gone;
  EXPECT_NE(app_->GetItemFromOid(oid, gone.out()), S_OK);
  EXPECT_FALSE(gone);
}

TEST_F(ObjectModelTest, TaskFieldsRoundTripAndMissingDatesFailToRead) {
  Owned<ITask> task;
  Create(olTaskItem, IID_ITask, task);
  WCHAR subject[] = u"Buy milk";
  ASSERT_EQ(task->put_Subject(subject), S_OK);
  // Starts at 1 so that the 0 expected below must have been written by the failing getter.
  DATE date = 1;
  EXPECT_LT(task->get_DueDate(&date), 0);
  EXPECT_EQ(date, 0);
  ASSERT_EQ(task->put_StartDate(OleDate(2026, 12, 15)), S_OK);
  ASSERT_EQ(task->put_DueDate(OleDate(2026, 12, 17)), S_OK);
  ASSERT_EQ(task->put_Complete(VARIANT_TRUE), S_OK);
  // One past the highest importance, high being 2.
  EXPECT_EQ(task->put_Importance(3), E_INVALIDARG);
  ASSERT_EQ(task->put_Importance(olImportanceHigh), S_OK);
  ASSERT_EQ(task->Save(), S_OK);
  LONG oid = 0;
  ASSERT_EQ(task->get_Oid(&oid), S_OK);
  // Task OIDs have the top bit set, so as a LONG they are negative: 0xC0000001 is -1073741823.
  // Code that takes a negative OID for an error would lose every task, and the range is compared
  // as a DWORD.
  EXPECT_EQ(static_cast<DWORD>(oid) & 0xF0000000, 0xC0000000u);

  Owned<ITask> read;
  Get(oid, IID_ITask, read);
  BSTR text = nullptr;
  ASSERT_EQ(read->get_Subject(&text), S_OK);
  EXPECT_EQ(Take(text), u"Buy milk");
  ASSERT_EQ(read->get_StartDate(&date), S_OK);
  EXPECT_DOUBLE_EQ(date, OleDate(2026, 12, 15));
  ASSERT_EQ(read->get_DueDate(&date), S_OK);
  EXPECT_DOUBLE_EQ(date, OleDate(2026, 12, 17));
  VARIANT_BOOL complete = VARIANT_FALSE;
  ASSERT_EQ(read->get_Complete(&complete), S_OK);
  EXPECT_EQ(complete, VARIANT_TRUE);
  LONG importance = 0;
  ASSERT_EQ(read->get_Importance(&importance), S_OK);
  EXPECT_EQ(importance, olImportanceHigh);

  // Putting 0 takes the date away.
  ASSERT_EQ(read->put_StartDate(0), S_OK);
  ASSERT_EQ(read->Save(), S_OK);
  Owned<ITask> again;
  Get(oid, IID_ITask, again);
  EXPECT_LT(again->get_StartDate(&date), 0);

  // A task is no appointment.
  Owned<IDispatch> dispatch;
  ASSERT_EQ(app_->GetItemFromOid(oid, dispatch.out()), S_OK);
  Owned<IAppointment> wrong;
  EXPECT_EQ(dispatch->QueryInterface(IID_IAppointment, wrong.out_void()), E_NOINTERFACE);
}

TEST_F(ObjectModelTest, ContactFieldsAndPictureRoundTrip) {
  Owned<IContact> contact;
  Create(olContactItem, IID_IContact, contact);
  // Pairs each setter with its getter, so that the same loops cover all six fields. The values all
  // differ, so two fields swapped on the way to the store or back would show.
  struct Field {
    HRESULT (IContact::*put)(BSTR);
    HRESULT (IContact::*get)(BSTR*);
    std::u16string value;
  };
  const Field fields[] = {
      {&IContact::put_FileAs, &IContact::get_FileAs, u"Doe, Jane"},
      {&IContact::put_FirstName, &IContact::get_FirstName, u"Jane"},
      {&IContact::put_LastName, &IContact::get_LastName, u"Doe"},
      {&IContact::put_MobileTelephoneNumber, &IContact::get_MobileTelephoneNumber, u"+1 555 0100"},
      {&IContact::put_BusinessTelephoneNumber, &IContact::get_BusinessTelephoneNumber, u"555-0101"},
      {&IContact::put_HomeTelephoneNumber, &IContact::get_HomeTelephoneNumber, u"555-0102"},
  };
  for (const auto& field : fields) {
    // The table is const and the setter wants a writable pointer, hence the copy.
    std::u16string value = field.value;
    ASSERT_EQ((contact.get()->*field.put)(value.data()), S_OK);
  }
  ASSERT_EQ(contact->Save(), S_OK);
  LONG oid = 0;
  ASSERT_EQ(contact->get_Oid(&oid), S_OK);
  EXPECT_GT(oid, 0);  // the image item writes "oid://%d"
  EXPECT_NE(static_cast<DWORD>(oid) & 0xF0000000, 0x40000000u);

  Owned<IContact> read;
  Get(oid, IID_IContact, read);
  for (const auto& field : fields) {
    BSTR text = nullptr;
    ASSERT_EQ((read.get()->*field.get)(&text), S_OK);
    EXPECT_EQ(Take(text), field.value);
  }

  Owned<IItem> properties;
  ASSERT_EQ(app_->GetItemFromOidEx(static_cast<CEOID>(oid), 0, properties.out()), S_OK);
  Owned<IStream> none;
  // No picture has been set yet: opening it must fail and hand out no stream.
  EXPECT_LT(properties->OpenProperty(PIMPR_PICTURE, GENERIC_READ, none.out()), 0);
  EXPECT_FALSE(none);

  // 70000 bytes are more than a 16-bit length can count.
  std::vector<std::uint8_t> picture(70000);
  // i * 7 alone would repeat every 256 bytes; adding i >> 8 makes neighbouring blocks differ, so a
  // block read twice or left out shows. Byte 0 is 0, while byte 256 is 1792 + 1, which is 1 in
  // eight bits.
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
  ASSERT_TRUE(WithPimStore([&](PimDatabase& db) { return db.SetPicture(static_cast<DWORD>(oid), picture); })
                  .value_or(false));
  Owned<IStream> stream;
  // `properties` was fetched before the picture existed, so the picture has to be found when the
  // property is opened.
  ASSERT_EQ(properties->OpenProperty(PIMPR_PICTURE, GENERIC_READ, stream.out()), S_OK);
  std::vector<std::uint8_t> read_back(picture.size() + 10);
  ULONG got = 0;
  // The buffer has room for ten bytes more than the picture, so surplus data would show in `got`.
  // A short read may answer S_FALSE, which is a success too, so only negative results fail here.
  ASSERT_GE(stream->Read(read_back.data(), static_cast<ULONG>(read_back.size()), &got), 0);
  read_back.resize(got);
  EXPECT_EQ(read_back, picture);
  // Other properties are no streams of a contact.
  Owned<IStream> other;
  EXPECT_EQ(properties->OpenProperty(0x00FE0064, GENERIC_READ, other.out()), E_INVALIDARG);
}

TEST_F(ObjectModelTest, OidsAreNeverHandedOutTwice) {
  std::vector<LONG> oids;
  for (int i = 0; i < 3; ++i) {
    Owned<ITask> task;
    Create(olTaskItem, IID_ITask, task);
    ASSERT_EQ(task->Save(), S_OK);
    LONG oid = 0;
    task->get_Oid(&oid);
    oids.push_back(oid);
    // Deleting the first two tasks leaves the table empty before the next Save. Numbers derived
    // from the rows still present would then repeat; the last task can stay.
    if (i < 2) {
      ASSERT_EQ(task->Delete(), S_OK);
    }
  }
  EXPECT_NE(oids[0], oids[1]);
  EXPECT_NE(oids[1], oids[2]);
  EXPECT_NE(oids[0], oids[2]);
}

TEST_F(ObjectModelTest, FindWalksTheFolderAndRefusesBadText) {
  // The later day is saved first, so the ascending order expected below cannot come from the order
  // of saving.
  for (int day : {18, 17}) {
    Owned<IAppointment> appointment;
    Create(olAppointmentItem, IID_IAppointment, appointment);
    appointment->put_Start(OleDate(2026, 12, day, 9));
    appointment->put_End(OleDate(2026, 12, day, 10));
    ASSERT_EQ(appointment->Save(), S_OK);
  }
  Owned<IFolder> folder;
  ASSERT_EQ(app_->GetDefaultFolder(olFolderCalendar, folder.out()), S_OK);
  Owned<IPOutlookItemCollection> items;
  ASSERT_EQ(folder->get_Items(items.out()), S_OK);
  ASSERT_EQ(items->put_IncludeRecurrences(VARIANT_TRUE), S_OK);
  // Selects what overlaps the two days: starts by the last one and ends no earlier than the first.
  // The appointment on the 18th starts at 9:00 and is expected too, so an upper bound without a
  // time has to take in its whole day.
  WCHAR query[] = u"[Start]<=\"12/18/2026\" and [End]>=\"12/17/2026\"";
  std::vector<double> starts;
  Owned<IDispatch> first;
  HRESULT result = items->Find(query, first.out());
  IDispatch* item = first.get();
  // `first` keeps its own reference; this second one is for the loop, which releases each item it
  // has read.
  if (item) item->AddRef();
  while (result == S_OK && item) {
    Owned<IAppointment> appointment;
    item->QueryInterface(IID_IAppointment, appointment.out_void());
    item->Release();
    DATE start = 0;
    appointment->get_Start(&start);
    starts.push_back(start);
    // The old pointer has been released, so it is cleared before FindNext fills it again.
    item = nullptr;
    result = items->FindNext(&item);
  }
  // S_FALSE is the regular end of the walk; an error code would have ended the loop as well.
  EXPECT_EQ(result, S_FALSE);
  EXPECT_EQ(starts, (std::vector<double>{OleDate(2026, 12, 17, 9), OleDate(2026, 12, 18, 9)}));

  // The same kind of condition without the quotes round the date.
  WCHAR bad[] = u"[Start]<=12/18/2026";
  Owned<IDispatch> none;
  EXPECT_EQ(items->Find(bad, none.out()), E_INVALIDARG);
  EXPECT_FALSE(none);

  // The calendar's notification mode is a folder property; other ids are refused.
  Owned<IItem> properties;
  ASSERT_EQ(folder->QueryInterface(IID_IItem, properties.out_void()), S_OK);
  CEPROPVAL value{};
  value.propid = PIMPR_FOLDERNOTIFICATIONS;
  value.val.ulVal = PIMFOLDERNOTIFICATION_ALL;
  EXPECT_EQ(properties->SetProps(0, 1, &value), S_OK);
  value.propid = 0x10020013;
  EXPECT_EQ(properties->SetProps(0, 1, &value), E_INVALIDARG);
}

TEST_F(ObjectModelTest, ObjectsServeAnyThreadOfTheProcess) {
  Owned<IFolder> folder;
  ASSERT_EQ(app_->GetDefaultFolder(olFolderTasks, folder.out()), S_OK);
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([&] {
      for (int i = 0; i < 10; ++i) {
        Owned<IDispatch> dispatch;
        // Failures are not asserted inside the threads; a task that was not created or saved shows
        // as a count below 40.
        if (app_->CreateItem(olTaskItem, dispatch.out()) != S_OK) continue;
        Owned<ITask> task;
        dispatch->QueryInterface(IID_ITask, task.out_void());
        task->put_DueDate(OleDate(2026, 12, 17));
        task->Save();
      }
    });
  for (auto& writer : writers) writer.join();
  Owned<IPOutlookItemCollection> items;
  ASSERT_EQ(folder->get_Items(items.out()), S_OK);
  WCHAR query[] = u"[DueDate]=\"12/17/2026\"";
  int count = 0;
  IDispatch* item = nullptr;
  for (HRESULT result = items->Find(query, &item); result == S_OK && item; result = items->FindNext(&item)) {
    ++count;
    item->Release();
    item = nullptr;
  }
  // Four threads with ten tasks each, all due on the day the query asks for.
  EXPECT_EQ(count, 40);
}

TEST(PocketOutlookTest, APimDbThatIsNoStoreFailsLogonAndStaysAsItWas) {
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  // While a connection is held, Acquire returns it without looking at the file, so it must be
  // closed for the planted files to be opened at all.
  ce::pim::ProcessPimStore::Instance().Close();
  const auto file = ce::DeviceRoot() / "pim.db";
  const auto aside = ce::DeviceRoot() / "pim.db.aside";
  // When this test runs alone there may be no store yet, and then there is nothing to put back.
  const bool had_store = std::filesystem::exists(file);
  if (had_store) std::filesystem::rename(file, aside);
  // The first text lacks SQLite's signature. The second begins with the proper 16 bytes (15
  // characters and a zero) but goes on with 200 bytes of nonsense, so a check of the signature
  // alone would let it through.
  for (const std::string& contents : {std::string("this is not a database, just text\n"),
                                     std::string("SQLite format 3") + std::string(1, '\0') + std::string(200, 'x')}) {
    { std::ofstream(file, std::ios::binary) << contents; }
    Owned<IPOutlookApp2> app;
    ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp2, app.out_void()), S_OK);
    // A failed open leaves no connection behind, so the second round tries its own file without
    // another Close.
    EXPECT_LT(app->Logon(0), 0);
    Owned<IFolder> folder;
    EXPECT_LT(app->GetDefaultFolder(olFolderCalendar, folder.out()), 0);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), contents);
  }
  // Lets go of any connection before the real store returns, so that the next use opens that one.
  ce::pim::ProcessPimStore::Instance().Close();
  std::filesystem::remove(file);
  if (had_store) std::filesystem::rename(aside, file);
  CoUninitialize();
}

}  // namespace
