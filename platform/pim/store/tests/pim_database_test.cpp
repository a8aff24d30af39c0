/*
 * Tests the store at the level of its SQLite file: what Open accepts, what survives reopening,
 * which rows reading passes over, and how OIDs are numbered. Each test takes a file name of its
 * own from Fresh, which clears the leftovers of an earlier run. Exec goes past PimDatabase with a
 * plain SQLite connection to plant foreign tables or broken rows, and Bytes reads a file raw so
 * that it can be compared before and after.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>

#include "pim/store/pim_database.h"
#include "testing/temp_device.h"

namespace ce::pim {
namespace {

std::filesystem::path Fresh(const std::string& name) {
  const auto file = ce::testing::TestDevicePath() / name;
  std::filesystem::remove(file);
  // SQLite finds these side files by the database's name, so they have to go together with it.
  std::filesystem::remove(file.string() + "-wal");
  std::filesystem::remove(file.string() + "-shm");
  return file;
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Exec(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from Exec alone; the calling test runs on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

TEST(PimDatabaseTest, AnotherSqliteFileIsRefusedAndLeftAsItWas) {
  const auto file = Fresh("other.db");
  Exec(file, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('keep me');");
  const std::string before = Bytes(file);
  EXPECT_FALSE(PimDatabase::Open(file));
  EXPECT_EQ(Bytes(file), before);
  EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
}

TEST(PimDatabaseTest, AnEmptyFileBecomesAStoreThatOpensAgain) {
  const auto file = Fresh("empty.db");
  { std::ofstream touch(file); }
  {
    auto db = PimDatabase::Open(file);
    ASSERT_TRUE(db);
    PimItem task;
    task.kind = ItemKind::kTask;
    task.subject = u"kept";
    // The first number of a fresh store: the task base 0xC0000000 plus 1.
    EXPECT_EQ(db->Insert(task), 0xC0000001u);
  }
  // The first connection ended with its scope, so the task read below comes from the file.
  auto db = PimDatabase::Open(file);
  ASSERT_TRUE(db);
  ASSERT_EQ(db->LoadKind(ItemKind::kTask).size(), 1u);
  EXPECT_EQ(db->LoadKind(ItemKind::kTask)[0].subject, u"kept");
}

TEST(PimDatabaseTest, BrokenRowsAreSkippedAndOversizedPicturesRefused) {
  const auto file = Fresh("broken.db");
  auto db = PimDatabase::Open(file);
  ASSERT_TRUE(db);
  PimItem good;
  good.kind = ItemKind::kContact;
  good.file_as = u"Good";
  const DWORD oid = db->Insert(good);
  ASSERT_NE(oid, 0u);
  // Texts are kept as two bytes a character: 4097 characters make 8194 bytes, one character over
  // the limit.
  const std::string big_text = std::to_string(2 * (kMaxTextChars + 1));
  Exec(file,
       // a contact OID stored as a task, an odd-length text, a text too long, a date that is text,
       // a kind nobody knows
       "INSERT INTO items (oid, kind, file_as) VALUES (" + std::to_string(0x10000100) + ", 3, NULL);"
       "INSERT INTO items (oid, kind, file_as) VALUES (" + std::to_string(0x10000101) + ", 2, X'414243');"
       "INSERT INTO items (oid, kind, file_as) VALUES (" + std::to_string(0x10000102) + ", 2, zeroblob(" + big_text + "));"
       "INSERT INTO items (oid, kind, start, end) VALUES (" + std::to_string(0x40000100) + ", 1, 'soon', 2.0);"
       "INSERT INTO items (oid, kind) VALUES (" + std::to_string(0x70000100) + ", 7);"
       "INSERT INTO items (oid, kind, file_as, picture) VALUES (" + std::to_string(0x10000103) +
           ", 2, NULL, zeroblob(" + std::to_string(kMaxPictureBytes + 1) + "));"
       "INSERT INTO journal (oid, kind, change, process) VALUES (5, 9, 0, 1);");
  const auto contacts = db->LoadKind(ItemKind::kContact);
  std::vector<DWORD> oids;
  for (const auto& item : contacts) oids.push_back(item.oid);
  // 0x10000103 stays in the list: its picture is too large but its other fields are sound, so only
  // LoadPicture refuses it.
  EXPECT_EQ(oids, (std::vector<DWORD>{oid, 0x10000103}));
  EXPECT_TRUE(db->LoadKind(ItemKind::kAppointment).empty());
  EXPECT_EQ(db->LoadAll().size(), 2u);
  EXPECT_FALSE(db->Load(0x10000101));
  EXPECT_FALSE(db->LoadPicture(0x10000103));
  // The journal's broken row is read past with OID 0.
  const auto journal = db->ReadJournal(0, 100);
  // Rows planted by plain SQL get no journal entry, so these two are Insert's own and the planted
  // one of kind 9.
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].oid, oid);
  EXPECT_EQ(journal[1].oid, 0u);
  // Oversized pictures are not stored either.
  EXPECT_FALSE(db->SetPicture(oid, std::vector<std::uint8_t>(kMaxPictureBytes + 1, 1)));
  EXPECT_TRUE(db->SetPicture(oid, std::vector<std::uint8_t>(kMaxPictureBytes, 1)));
  EXPECT_EQ(db->LoadPicture(oid)->size(), kMaxPictureBytes);
}

TEST(PimDatabaseTest, DeletedOidsDoNotComeBackEvenAfterClearing) {
  const auto file = Fresh("oids.db");
  auto db = PimDatabase::Open(file);
  ASSERT_TRUE(db);
  PimItem appointment;
  appointment.start = 46000;
  appointment.end = 46000.5;
  const DWORD first = db->Insert(appointment);
  // Insert wrote the new OID into the item, so it is cleared before the item is used again.
  appointment.oid = 0;
  const DWORD second = db->Insert(appointment);
  ASSERT_TRUE(db->DeleteAll());
  appointment.oid = 0;
  const DWORD third = db->Insert(appointment);
  EXPECT_EQ(first, 0x40000001u);
  EXPECT_EQ(second, 0x40000002u);
  EXPECT_EQ(third, 0x40000003u);
  PimItem deleted;
  deleted.oid = second;
  deleted.start = 1;
  deleted.end = 2;
  // The dates are storable, so it is the missing row that makes Update fail.
  EXPECT_FALSE(db->Update(deleted));
}

}  // namespace
}  // namespace ce::pim
