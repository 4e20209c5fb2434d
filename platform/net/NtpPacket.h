#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/storage/DateTime.h"

namespace platform {

// A 64-bit NTP timestamp: seconds and 2^-32 fractions since the start of the timestamp's era.
struct NtpTimestamp {
    uint32_t seconds = 0;
    uint32_t fraction = 0;

    static NtpTimestamp FromDateTime(engine::DateTime utc);
    // The 32-bit seconds wrap on 2036-02-07; a value whose top bit is clear is read as the next era, so
    // readings stay right from 1968 to 2104 (the rule of RFC 4330).
    engine::DateTime ToDateTime() const;
    bool IsZero() const { return seconds == 0 && fraction == 0; }
    friend bool operator==(const NtpTimestamp&, const NtpTimestamp&) = default;
};

// The client request and the checks a reply must pass before its time is believed.
class NtpPacket {
public:
    static constexpr size_t kSize = 48;
    using Bytes = std::array<uint8_t, kSize>;

    // Version 3, mode 3 (client), carrying our transmit time, which the server echoes as its originate time.
    static Bytes MakeRequest(NtpTimestamp transmit);

    // The server's transmit time, or the reason the reply is refused: shorter than 48 bytes, not mode 4
    // (server), stratum outside 1-15 (0 is a kiss-o'-death), leap indicator 3 (clock not synchronised), a
    // zero transmit time, or an originate time other than what we sent.
    struct Reading {
        std::optional<engine::DateTime> utc;
        std::string fault;
    };
    static Reading ReadReply(std::span<const uint8_t> reply, NtpTimestamp sent);

    static NtpTimestamp ReadTimestamp(std::span<const uint8_t> bytes, size_t offset);
    static void WriteTimestamp(std::span<uint8_t> bytes, size_t offset, NtpTimestamp t);
};

}  // namespace platform
