/*
 * Follows messages from their arrival in the queue to their effect on the world, and checks the
 * timing figures taken on the way. Messages start with a two-byte time gap in milliseconds, which
 * is taken off before decoding. A setup switches the queue from decoding at once to holding
 * messages until processPackets().
 */
#include "net/inbound_queue.hpp"

#include <gtest/gtest.h>

#include "net_rig.hpp"

namespace {

using netrig::Bytes;

class InboundQueueTest : public testing::Test, public netrig::NetRig {
 protected:
  net::InboundQueue& queue = connection.queue;
};

TEST_F(InboundQueueTest, MessagesAreHandledAtOnceUntilTheSetupAndOnceAFrameAfterIt) {
  state.playing = true;
  queue.newPtp(1, Bytes{0, 0, 'F', 1, 1, 0, 1, 1, 25});
  EXPECT_EQ(world.foods.size(), 1U);
  Bytes setup_message{0, 0};
  const Bytes body = setup(22);
  setup_message.insert(setup_message.end(), body.begin(), body.end());
  queue.newPtp(1, setup_message);
  EXPECT_TRUE(queue.process_packets_later);
  queue.newPtp(1, Bytes{0, 0, 'F', 1, 1, 0, 2, 2, 25});
  queue.newPtp(1, Bytes{0, 0, 'F', 1, 1, 0, 3, 3, 25});
  // Both messages are held, so the count is still the one from before the setup.
  EXPECT_EQ(world.foods.size(), 1U);
  clock.now_ms = 70;
  queue.processPackets();
  EXPECT_EQ(world.foods.size(), 3U);
  EXPECT_EQ(world.foods[1]->id & 0xFFFF, 0x0202);  // In arrival order.
  EXPECT_EQ(queue.last_data_received_mtm, 70);
  clock.now_ms = 90;
  queue.processPackets();  // Nothing queued: the arrival time stays.
  EXPECT_EQ(queue.last_data_received_mtm, 70);
}

TEST_F(InboundQueueTest, GapsCountTowardTheWorstAfterTheFirstFourSeconds) {
  state.gstm = 0;
  clock.now_ms = 1000;
  queue.newPtp(1, Bytes{0x03, 0xE8});  // 2 bytes: a gap of 1,000 ms and nothing to decode.
  EXPECT_EQ(state.w_etm, 0);
  clock.now_ms = 4500;
  queue.newPtp(1, Bytes{0x00, 0x10});
  EXPECT_EQ(state.w_etm, 3500);  // The gap between two arrivals.
  clock.now_ms = 4600;
  queue.newPtp(1, Bytes{0x02, 0x58});
  // This arrival came 100 ms after the last, so the worst stays.
  EXPECT_EQ(state.w_etm, 3500);
  EXPECT_EQ(queue.cptm1, 4600);
  EXPECT_EQ(queue.lptm1, 4500);
}

TEST_F(InboundQueueTest, TheStreamMarkerAndTheTwinsMessagesAreNotDecoded) {
  state.playing = true;
  queue.newPtp(1, Bytes{64});
  EXPECT_EQ(queue.rpc1, 1);
  // Messages under number 2 have just their arrival time noted.
  queue.newPtp(2, Bytes{0, 0, 'F', 1, 1, 0, 1, 1, 25});
  EXPECT_TRUE(world.foods.empty());
  EXPECT_EQ(queue.cptm2, clock.now_ms);
  queue.newPtp(1, Bytes{'p'});  // One byte: decoded whole, with no gap taken off.
  EXPECT_FALSE(frame_clock.wfpr);
}

TEST_F(InboundQueueTest, AResetUnderTheDecoderLeavesTheBatchReadable) {
  startGame();
  // Resets the game while the queue is still walking through the batch that holds this message.
  decoder.on_leaderboard = [this](const net::Leaderboard&) { lifecycle.resetGame(); };
  Bytes board{0, 0, 'l', 0, 0, 1, 0, 1};
  Bytes big{0, 0, 'F', 1, 1};
  for (int i = 0; i < 1000; ++i) big.insert(big.end(), {0, static_cast<std::uint8_t>(i), 1, 25});
  // startGame() hands its messages straight to the decoder, past the queue, so holding has to be
  // switched on by hand.
  queue.process_packets_later = true;
  queue.newPtp(1, board);
  queue.newPtp(1, big);  // The batch outgrows the buffer's 2,048 bytes.
  queue.processPackets();
  EXPECT_FALSE(queue.process_packets_later);
  EXPECT_EQ(world.foods.size(), 1000U);  // Decoded after the reset, from the same batch.
}

}  // namespace
