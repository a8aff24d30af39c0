#include <gtest/gtest.h>

#include <string>

#include "device_files.h"
#include "engine/serial/serial_file.h"
#include "engine/serial/serial_functor.h"

namespace {

struct Record {
  std::int32_t number = 11;
  std::u16string name = u"kept";

  void Serialize(ISerializer* s) {
    s->SerializeInt(number);
    s->SerializeString(name);
  }
};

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
  EXPECT_EQ(FileBytes(u"\\t\\defaults.dat"), Concat({Int32(12), Int32(258), WireString("ab")}));
}

TEST_F(SerialFileTest, ItemFileIsTypeLengthThenPayload) {
  Record record{-1, u""};
  ASSERT_TRUE(WriteItemFile(u"\\t\\0.item", 6, VisitOf(record), u""));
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
  Record record;
  EXPECT_FALSE(WriteDatFile(u"\\t\\plain\\sub.dat", VisitOf(record), u""));
}

struct BadDat {
  const char* name;
  Bytes bytes;
};

class RefusedDatTest : public ::testing::TestWithParam<BadDat> {};

TEST_P(RefusedDatTest, LeavesTheRecordUnchanged) {
  PutFile(u"\\t\\bad.dat", GetParam().bytes);
  Record record;
  EXPECT_FALSE(LoadDatFile(u"\\t\\bad.dat", VisitOf(record), u"", true));
  EXPECT_EQ(record.number, 11);
  EXPECT_EQ(record.name, u"kept");
}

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
  PutFile(u"\\t\\short.dat", Concat({Int32(12), Int32(3), Int32(2)}));
  Record record;
  EXPECT_TRUE(LoadDatFile(u"\\t\\short.dat", VisitOf(record), u"", true));
  EXPECT_EQ(record.number, 3);
  EXPECT_EQ(record.name, u"kept");
}

TEST_F(SerialFileTest, ItemFileWithoutWholeTypeIsRefused) {
  PutFile(u"\\t\\1.item", {0x06, 0x00, 0x00});
  EXPECT_FALSE(ReadItemRecord(u"\\t\\1.item"));
  PutFile(u"\\t\\2.item", Concat({Int32(6), Int32(0x40000000)}));
  EXPECT_FALSE(ReadItemRecord(u"\\t\\2.item"));
}

}  // namespace
