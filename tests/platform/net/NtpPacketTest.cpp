/*
 * Checks how an exchange with a time server is encoded, decoded and judged, using packets in
 * memory and no socket. Moments go through NtpTimestamp to seconds and a fraction and back, and a
 * request is built from our own time. Replies are put together field by field and handed to
 * ReadReply with the timestamp that was sent. A reading then holds either a UTC time or a fault
 * text saying why there is none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/NtpPacket.h"

using engine::DateTime;
using engine::DateTimeKind;
using platform::NtpPacket;
using platform::NtpTimestamp;

namespace {
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

// Both timestamps are written while the buffer has its full size, and only then is it cut or
// padded with zeros. A 47-byte reply could not take the transmit time otherwise, since that fills
// bytes 40 to 47.
std::vector<uint8_t> Reply(uint8_t header, uint8_t stratum, NtpTimestamp originate, NtpTimestamp transmit,
                           size_t size = NtpPacket::kSize) {
    std::vector<uint8_t> reply(NtpPacket::kSize, 0);
    reply[0] = header;
    reply[1] = stratum;
    NtpPacket::WriteTimestamp(reply, 24, originate);
    NtpPacket::WriteTimestamp(reply, 40, transmit);
    reply.resize(size);
    return reply;
}
}  // namespace

TEST(NtpTimestamp, ReadsEveryEraBetween1968And2104) {
    // Each moment goes to the wire (losing its era) and back.
    for (const DateTime moment :
         {Utc(1968, 1, 20, 3, 14, 8), Utc(2000, 2, 29, 12), Utc(2026, 12, 23, 18, 4, 5, 123),
          Utc(2036, 2, 7, 6, 28, 15), Utc(2036, 2, 7, 6, 28, 16), Utc(2036, 2, 7, 6, 28, 17), Utc(2070, 7, 1),
          Utc(2104, 2, 26)}) {
        // The first moment is exactly 2^31 seconds after 1900, the earliest with the top bit set.
        // Seconds with that bit set must read as era 0, the others as era 1.
        const NtpTimestamp wire = NtpTimestamp::FromDateTime(moment);
        EXPECT_EQ(wire.ToDateTime(), moment) << moment.ToString();
        EXPECT_EQ(wire.ToDateTime().Kind(), DateTimeKind::Utc);
    }
}

TEST(NtpTimestamp, TheEraRollsOverAtItsKnownMoment) {
    // Seconds 0 of era 1 is 2036-02-07 06:28:16 UTC; the last second of era 0 is one before it.
    EXPECT_EQ((NtpTimestamp{0, 0}.ToDateTime()), Utc(2036, 2, 7, 6, 28, 16));
    EXPECT_EQ((NtpTimestamp{0xFFFF'FFFFu, 0}.ToDateTime()), Utc(2036, 2, 7, 6, 28, 15));
    // Half a second of fraction is 500 ms.
    EXPECT_EQ((NtpTimestamp{0xFFFF'FFFFu, 0x8000'0000u}.ToDateTime()), Utc(2036, 2, 7, 6, 28, 15, 500));
}

TEST(NtpPacket, TheRequestIsAVersion3ClientCarryingOurTime) {
    const NtpTimestamp ours{0xE000'1234u, 0x89AB'CDEFu};
    const NtpPacket::Bytes request = NtpPacket::MakeRequest(ours);
    // Leap 0, version 3 and mode 3 (client) give 0 << 6 | 3 << 3 | 3 = 0x1B.
    EXPECT_EQ(request[0], 0x1B);
    EXPECT_EQ(NtpPacket::ReadTimestamp(request, 40), ours);
    for (size_t i = 1; i < 40; ++i) EXPECT_EQ(request[i], 0) << "byte " << i;
}

TEST(NtpPacket, OnlyAGoodReplyToOurRequestIsBelieved) {
    const NtpTimestamp sent = NtpTimestamp::FromDateTime(Utc(2026, 12, 23, 18));
    const NtpTimestamp serverTime = NtpTimestamp::FromDateTime(Utc(2026, 12, 23, 18, 0, 1, 250));
    constexpr uint8_t kServerV4 = 0 << 6 | 4 << 3 | 4;
    struct Case {
        const char* what;
        std::vector<uint8_t> reply;
        const char* fault;  // null: believed
    };
    // A reply of zeros is wrong in several fields, and the mode is the one the fault must name.
    // The last case is off by a single unit of fraction, so the originate time has to match
    // exactly.
    const std::vector<Case> cases = {
        {"a good reply", Reply(kServerV4, 2, sent, serverTime), nullptr},
        {"a longer reply (with an extension)", Reply(kServerV4, 1, sent, serverTime, 68), nullptr},
        {"leap second warning is fine", Reply(1 << 6 | 4 << 3 | 4, 15, sent, serverTime), nullptr},
        {"short", Reply(kServerV4, 2, sent, serverTime, 47), "47 bytes"},
        {"empty", {}, "0 bytes"},
        {"all zeros", std::vector<uint8_t>(48, 0), "mode 0"},
        {"client mode", Reply(0 << 6 | 4 << 3 | 3, 2, sent, serverTime), "mode 3"},
        {"broadcast mode", Reply(0 << 6 | 4 << 3 | 5, 2, sent, serverTime), "mode 5"},
        {"kiss-o'-death", Reply(kServerV4, 0, sent, serverTime), "stratum 0"},
        {"stratum 16", Reply(kServerV4, 16, sent, serverTime), "stratum 16"},
        {"unsynchronised", Reply(3 << 6 | 4 << 3 | 4, 2, sent, serverTime), "not synchronised"},
        {"zero transmit time", Reply(kServerV4, 2, sent, NtpTimestamp{}), "transmit"},
        {"zero originate", Reply(kServerV4, 2, NtpTimestamp{}, serverTime), "another request"},
        {"another request's originate", Reply(kServerV4, 2, {sent.seconds, sent.fraction + 1}, serverTime),
         "another request"},
    };
    for (const Case& c : cases) {
        const NtpPacket::Reading reading = NtpPacket::ReadReply(c.reply, sent);
        if (!c.fault) {
            ASSERT_TRUE(reading.utc) << c.what << ": " << reading.fault;
            // The reading is the server's transmit time as it stands, 18:00:01.250, with nothing
            // added for the journey.
            EXPECT_EQ(*reading.utc, serverTime.ToDateTime()) << c.what;
        } else {
            EXPECT_FALSE(reading.utc) << c.what;
            EXPECT_NE(reading.fault.find(c.fault), std::string::npos) << c.what << ": " << reading.fault;
        }
    }
}
