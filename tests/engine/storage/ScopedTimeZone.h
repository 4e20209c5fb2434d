#pragma once
#include <ctime>
#include <optional>
#include <string>

#include "ScopedEnv.h"

namespace engine::test {

// Switches the process's time zone for one test and back afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone) : env_(std::in_place, "TZ", zone) { tzset(); }
    ~ScopedTimeZone() {
        env_.reset();
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<test::ScopedEnv> env_;
};

}  // namespace engine::test
