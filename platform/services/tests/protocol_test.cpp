/*
 * Checks MessageWriter and MessageReader against each other, then feeds the reader short and
 * oversized payloads that it must refuse. No socket is involved.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "services/service_protocol.h"

namespace {

using ce::services::MessageReader;
using ce::services::MessageWriter;

TEST(ServiceProtocolTest, WrittenFieldsReadBackInOrder) {
  MessageWriter writer;
  writer.Text(u"TST0:");
  writer.U32(0xC0DE0001u);
  const std::uint8_t bytes[] = {1, 2, 3};
  writer.Bytes(bytes);
  // The reader only views the writer's buffer, so the writer must stay alive and unchanged while
  // it reads.
  MessageReader reader(writer.data());
  EXPECT_EQ(reader.Text(), u"TST0:");
  EXPECT_EQ(reader.U32(), 0xC0DE0001u);
  const auto read = reader.Bytes(16);
  ASSERT_TRUE(read);
  EXPECT_EQ(std::vector<std::uint8_t>(read->begin(), read->end()), (std::vector<std::uint8_t>{1, 2, 3}));
  // All 25 bytes are used up: 14 for the text, 4 for the number and 7 for the byte field.
  EXPECT_TRUE(reader.AtEnd());
}

TEST(ServiceProtocolTest, ReadsPastTheEndOrOverTheLimitFailAndStayFailed) {
  const std::vector<std::vector<std::uint8_t>> payloads = {
      {},                                // nothing at all
      {1, 0},                            // a number cut short
      {5, 0, 0, 0, 'A', 0},              // text longer than what follows
      {0x05, 0x01, 0, 0},                // text over the longest name
      {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3}, // a length that would wrap
  };
  for (const auto& payload : payloads) {
    MessageReader reader(payload);
    // The fourth payload's length is 0x0105, or 261 units, one over kMaxText.
    EXPECT_FALSE(reader.Text());
    EXPECT_FALSE(reader.U32());
  }
  const std::vector<std::uint8_t> big = {17, 0, 0, 0};
  MessageReader reader(big);
  EXPECT_FALSE(reader.Bytes(16));
}

}  // namespace
