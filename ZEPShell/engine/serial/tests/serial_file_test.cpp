/*
 * Checks record files on the device from both ends: the exact bytes a save leaves, and what a load
 * makes of whole, cut, missing or damaged files. A small record with one Serialize method serves
 * both directions, wrapped as a visit that the file functions run on their own serializer. The
 * starting values of that record show whether a load touched it. The last tests cut saves short at
 * each step and read the device log to see what was reported.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "device_files.h"
#include "foundation/files/tests/kill_at_each_step.h"
#include "testing/temp_device.h"
#include "engine/serial/serial_file.h"
#include "engine/serial/serial_functor.h"
#include "engine/serial/serial_reader.h"

namespace {

// The initial values are marks: a test that still finds 11 and "kept" after a load knows that the
// field was not read.
struct Record {
  std::int32_t number = 11;
  std::u16string name = u"kept";

  // The order of these calls is the order of the fields in the file, for writing as for reading.
  void Serialize(ISerializer* s) {
    s->SerializeInt(number);
    s->SerializeString(name);
  }
};

// The visit holds a reference, so the record must outlive it; a load through it changes the
// caller's record.
SerializeVisit VisitOf(Record& record) {
  return [&record](ISerializer* s) { record.Serialize(s); };
}

// Saves create files, never folders.
class SerialFileTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFolderPath(u"\\t"); }
};

TEST_F(SerialFileTest, DatFileIsLengthThenPayload) {
  Record record{258, u"ab"};
  ASSERT_TRUE(WriteDatFile(u"\\t\\defaults.dat", VisitOf(record), u""));
  // The length counts the payload without itself: 4 for the int, 4 for the string's count and 2 *
  // 2 for its units make 12.
  EXPECT_EQ(FileBytes(u"\\t\\defaults.dat"), Concat({Int32(12), Int32(258), WireString("ab")}));
}

TEST_F(SerialFileTest, ItemFileIsTypeLengthThenPayload) {
  Record record{-1, u""};
  ASSERT_TRUE(WriteItemFile(u"\\t\\0.item", 6, VisitOf(record), u""));
  // The length leaves out the type word as well: 4 for the int and 4 for the count of an empty
  // string make 8.
  EXPECT_EQ(FileBytes(u"\\t\\0.item"), Concat({Int32(6), Int32(8), Int32(0xFFFFFFFF), Int32(0)}));
  const auto item = ReadItemRecord(u"\\t\\0.item");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->typeId, 6);
  EXPECT_EQ(item->payload.size(), 8u);
}

TEST_F(SerialFileTest, FunctorRunsTheBoundMember) {
  Record record{7, u"x"};
  SerialFunctor<Record> functor(&record, &Record::Serialize);
  ASSERT_TRUE(WriteDatFile(u"\\t\\f.dat", [&](ISerializer* s) { functor.Invoke(s); }, u""));
  Record back;
  ASSERT_TRUE(LoadDatFile(u"\\t\\f.dat", VisitOf(back), u"", true));
  EXPECT_EQ(back.number, 7);
  EXPECT_EQ(back.name, u"x");
}

TEST_F(SerialFileTest, FileThatCannotBeCreatedIsSkipped) {
  PutFile(u"\\t\\plain", {1});
  // A plain file stands where the path needs a folder, so the create must fail.
  Record record;
  EXPECT_FALSE(WriteDatFile(u"\\t\\plain\\sub.dat", VisitOf(record), u""));
}

struct BadDat {
  const char* name;
  Bytes bytes;
};

// The fixture does not derive from SerialFileTest, so its SetUp does not run here; PutFile alone
// prepares the file.
class RefusedDatTest : public ::testing::TestWithParam<BadDat> {};

TEST_P(RefusedDatTest, LeavesTheRecordUnchanged) {
  PutFile(u"\\t\\bad.dat", GetParam().bytes);
  Record record;
  EXPECT_FALSE(LoadDatFile(u"\\t\\bad.dat", VisitOf(record), u"", true));
  EXPECT_EQ(record.number, 11);
  EXPECT_EQ(record.name, u"kept");
}

// The first two files end before a whole length word. The third holds a length that is negative as
// a signed int, and the fourth promises far more than the 4 bytes behind it.
INSTANTIATE_TEST_SUITE_P(Files, RefusedDatTest,
                         ::testing::Values(BadDat{"Empty", {}}, BadDat{"LengthCut", {0x04, 0x00}},
                                           BadDat{"NegativeLength", Concat({Int32(0x80000000), Int32(1)})},
                                           BadDat{"LengthBeyondFile", Concat({Int32(0x7FFFFFF0), Int32(1)})}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialFileTest, MissingDatFileLeavesTheRecordUnchanged) {
  Record record;
  EXPECT_FALSE(LoadDatFile(u"\\t\\none.dat", VisitOf(record), u"", true));
  EXPECT_EQ(record.number, 11);
}

// A length word within the file but past its end gives the reader the bytes there are: fields
// after the cut keep their values.
TEST_F(SerialFileTest, ShortDatFileReadsWhatItHolds) {
  // The length promises 12 bytes and 8 follow: the number 3 and a string count of 2 without its
  // units. The string fails and keeps its old text, yet the load reports success.
  PutFile(u"\\t\\short.dat", Concat({Int32(12), Int32(3), Int32(2)}));
  Record record;
  EXPECT_TRUE(LoadDatFile(u"\\t\\short.dat", VisitOf(record), u"", true));
  EXPECT_EQ(record.number, 3);
  EXPECT_EQ(record.name, u"kept");
}

TEST_F(SerialFileTest, ItemFileWithoutWholeTypeIsRefused) {
  PutFile(u"\\t\\1.item", {0x06, 0x00, 0x00});
  EXPECT_FALSE(ReadItemRecord(u"\\t\\1.item"));
  // Here the type is whole, but the length claims 0x40000000 bytes and none follow.
  PutFile(u"\\t\\2.item", Concat({Int32(6), Int32(0x40000000)}));
  EXPECT_FALSE(ReadItemRecord(u"\\t\\2.item"));
}

// Returns the whole log so far, or an empty text when the file cannot be opened.
std::string DeviceLogText() {
  std::ifstream log(ce::testing::TestDevicePath() / "run" / "device.log");
  std::stringstream text;
  text << log.rdbuf();
  return text.str();
}

// The page manager's settings and a page's button, saved while a kill may come before any call
// of the save: after every kill each file reads whole, as it was or as the save made it.
TEST_F(SerialFileTest, EveryKillOfASaveLeavesTheOldOrTheNewRecord) {
  Record older{1, u"before the save"};
  Record newer{2, std::u16string(300000, u'n')};  // a payload of more than one write
  // ASSERT_TRUE leaves only the lambda it stands in, not the test, and needs that lambda to return
  // void.
  const auto prepare = [&] {
    ASSERT_TRUE(WriteDatFile(u"\\t\\defaults.dat", VisitOf(older), u""));
    ASSERT_TRUE(WriteItemFile(u"\\t\\0.item", 6, VisitOf(older), u""));
  };
  const auto save = [&] {
    WriteDatFile(u"\\t\\defaults.dat", VisitOf(newer), u"");
    WriteItemFile(u"\\t\\0.item", 6, VisitOf(newer), u"");
  };
  const auto check = [&](bool finished) {
    Record dat{0, u""};
    ASSERT_TRUE(LoadDatFile(u"\\t\\defaults.dat", VisitOf(dat), u"", true));
    // The number tells which save the file comes from, and the name must be from the same one; a
    // mixture of both records fails. The two files are judged apart, since a kill between the
    // saves leaves a new dat file beside an old item file.
    EXPECT_TRUE(dat.number == 1 ? dat.name == older.name : dat.number == 2 && dat.name == newer.name) << dat.number;
    const auto item = ReadItemRecord(u"\\t\\0.item");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->typeId, 6);
    Record back{0, u""};
    SerialReader reader(item->payload.data(), static_cast<std::int64_t>(item->payload.size()), u"");
    back.Serialize(&reader);
    EXPECT_TRUE(back.number == 1 ? back.name == older.name : back.number == 2 && back.name == newer.name);
    // The item file is written last, so a save that ran to its end must have left the newer record
    // there.
    if (finished) {
      EXPECT_EQ(back.number, 2);
    }
  };
  // The log may already hold such messages from before, so the search below starts at its present
  // end.
  const std::size_t mark = DeviceLogText().size();
  EXPECT_GE(foundation::testing::KillAtEachStep(prepare, save, check), 10);
  EXPECT_EQ(DeviceLogText().find("record file", mark), std::string::npos) << DeviceLogText();
}

// What a lost save left in older versions, or a damaged card, is said in the device log.
TEST_F(SerialFileTest, EmptyOrCutRecordFilesAreReportedInTheDeviceLog) {
  PutFile(u"\\t\\empty.item", {});
  PutFile(u"\\t\\cut.dat", Concat({Int32(12), Int32(3), Int32(2)}));
  Record record;
  // The two cases end differently: a file without any bytes gives no record, while a cut one is
  // still loaded as far as it goes. Both must leave a line in the log.
  EXPECT_FALSE(ReadItemRecord(u"\\t\\empty.item"));
  EXPECT_TRUE(LoadDatFile(u"\\t\\cut.dat", VisitOf(record), u"", true));
  const std::string log = DeviceLogText();
  EXPECT_NE(log.find("skipped empty record file: \\t\\empty.item"), std::string::npos) << log;
  EXPECT_NE(log.find("read cut record file: \\t\\cut.dat"), std::string::npos) << log;
}

}  // namespace
