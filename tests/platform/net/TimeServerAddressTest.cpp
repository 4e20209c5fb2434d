/*
 * Checks that TimeServerAddress::Parse splits a text into host and port, or returns nothing and
 * explains itself in the error string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/TimeServerAddress.h"

using platform::TimeServerAddress;

TEST(TimeServerAddress, ReadsHostAndOptionalPort) {
    struct Case {
        const char* text;
        const char* host;
        int port;
    };
    // The first case names no port and gets 123, which ToString then writes out; 1 and 65535 are
    // the ends of the accepted range.
    for (const Case& c :
         {Case{"pool.ntp.org", "pool.ntp.org", 123}, Case{"time.example:1234", "time.example", 1234},
          Case{"127.0.0.1:65535", "127.0.0.1", 65535}, Case{"ntp:1", "ntp", 1}}) {
        std::string error;
        const auto address = TimeServerAddress::Parse(c.text, error);
        ASSERT_TRUE(address) << c.text << ": " << error;
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
        EXPECT_EQ(address->ToString(), std::string(c.host) + ":" + std::to_string(c.port));
    }
}

TEST(TimeServerAddress, RefusesWhatIsNoServer) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // A colon promises a port, so "host:" is refused instead of falling back to 123. "a:b:123"
    // must be blamed on its name, not on its port.
    for (const Case& c : {Case{"", "needs a host"}, Case{":123", "needs a host"}, Case{"host:", "port"},
                          Case{"host:0", "port"}, Case{"host:65536", "port"}, Case{"host:12x", "port"},
                          Case{"host:-5", "port"}, Case{"two words", "not a host name"},
                          Case{"a:b:123", "not a host name"}, Case{"tab\there", "not a host name"}}) {
        std::string error;
        EXPECT_FALSE(TimeServerAddress::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << ": " << error;
    }
}
