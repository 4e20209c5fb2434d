/*
 * Converts between DateTime and the 64-bit NTP timestamp, and builds and checks the 48-byte
 * packets that carry it. MakeRequest writes the caller's timestamp into the transmit field;
 * ReadReply must be given that same timestamp to match a reply to its request. Numbers in the
 * packet are big-endian and pass through ReadWord and WriteWord, which check no bounds, so callers
 * must make sure the bytes are there.
 */
#include "platform/net/NtpPacket.h"

namespace platform {
namespace {
constexpr size_t kOriginateOffset = 24;
constexpr size_t kTransmitOffset = 40;
// 1900-01-01 00:00:00 UTC and 2036-02-07 06:28:16 UTC, where the eras 0 and 1 begin.
const engine::DateTime kEra0{1900, 1, 1, engine::DateTimeKind::Utc};
constexpr int64_t kEraSeconds = int64_t{1} << 32;

uint32_t ReadWord(std::span<const uint8_t> b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | uint32_t{b[at + 3]};
}

void WriteWord(std::span<uint8_t> b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
}  // namespace

NtpTimestamp NtpTimestamp::FromDateTime(engine::DateTime utc) {
    const int64_t ticks = (utc - kEra0).Ticks;
    const int64_t seconds = ticks / engine::TimeSpan::TicksPerSecond;
    const int64_t rest = ticks % engine::TimeSpan::TicksPerSecond;
    NtpTimestamp t;
    t.seconds = static_cast<uint32_t>(seconds);  // the era is dropped, as on the wire
    // Rounded up, so that reading back to whole milliseconds (which floors) returns the same moment.
    constexpr uint64_t perSecond = engine::TimeSpan::TicksPerSecond;
    // One millisecond is 4294967.296 fractions and is stored as 4294968; ToDateTime computes
    // 4294968 * 1000 >> 32 = 1. Stored as 4294967 it would read back as 0.
    t.fraction = static_cast<uint32_t>(((static_cast<uint64_t>(rest) << 32) + perSecond - 1) / perSecond);
    return t;
}

engine::DateTime NtpTimestamp::ToDateTime() const {
    // Seconds 0xFFFFFFFF belong to era 0 and the next value, 0, to era 1, so the two moments stay
    // one second apart across the wrap.
    const int64_t era = (seconds & 0x8000'0000u) ? 0 : 1;
    const int64_t milliseconds =
        (era * kEraSeconds + seconds) * 1000 + static_cast<int64_t>((uint64_t{fraction} * 1000) >> 32);
    return kEra0.AddTicks(milliseconds * engine::TimeSpan::TicksPerMillisecond);
}

NtpTimestamp NtpPacket::ReadTimestamp(std::span<const uint8_t> bytes, size_t offset) {
    return {ReadWord(bytes, offset), ReadWord(bytes, offset + 4)};
}

void NtpPacket::WriteTimestamp(std::span<uint8_t> bytes, size_t offset, NtpTimestamp t) {
    WriteWord(bytes, offset, t.seconds);
    WriteWord(bytes, offset + 4, t.fraction);
}

NtpPacket::Bytes NtpPacket::MakeRequest(NtpTimestamp transmit) {
    Bytes request{};
    request[0] = 0x1B;  // leap indicator 0, version 3, mode 3
    WriteTimestamp(request, kTransmitOffset, transmit);
    return request;
}

NtpPacket::Reading NtpPacket::ReadReply(std::span<const uint8_t> reply, NtpTimestamp sent) {
    // Must come first: the reads below reach up to byte 47, the end of the transmit time.
    if (reply.size() < kSize) return {{}, "reply of " + std::to_string(reply.size()) + " bytes"};
    // The top two bits are the leap indicator and the low three the mode: 0x24 gives leap 0 and
    // mode 4.
    const int leap = reply[0] >> 6;
    const int mode = reply[0] & 7;
    const int stratum = reply[1];
    if (mode != 4) return {{}, "reply in mode " + std::to_string(mode)};
    if (stratum < 1 || stratum > 15) return {{}, "reply of stratum " + std::to_string(stratum)};
    if (leap == 3) return {{}, "server clock not synchronised"};
    const NtpTimestamp transmit = ReadTimestamp(reply, kTransmitOffset);
    if (transmit.IsZero()) return {{}, "reply without a transmit time"};
    // Compared as raw bits, with no conversion to a DateTime, so rounding plays no part.
    if (ReadTimestamp(reply, kOriginateOffset) != sent) return {{}, "reply to another request"};
    return {transmit.ToDateTime(), {}};
}

}  // namespace platform
