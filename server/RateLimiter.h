#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// Token buckets by key (a session digest, or a peer address before sign-in): `perSecond` requests on
// average with bursts of up to `burst`. Buckets idle long enough to be full again are forgotten.
class RateLimiter {
public:
    RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

    // True when the request may go ahead; `nowMs` from the server's clock.
    bool Allow(const std::string& key, int64_t nowMs);
    size_t TrackedKeys();

private:
    struct Bucket {
        double tokens = 0;
        int64_t lastMs = 0;
    };
    void Prune(int64_t nowMs);

    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    int64_t lastPruneMs_ = 0;
};

}  // namespace server
