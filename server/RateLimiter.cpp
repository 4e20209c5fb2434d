/*
 * Spends one token per allowed request from a per-key bucket that refills with elapsed time, all
 * under one mutex, and sweeps out idle buckets from within Allow, so no timer is needed.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace server {

bool RateLimiter::Allow(const std::string& key, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    if (nowMs - lastPruneMs_ > 60'000) Prune(nowMs);
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, nowMs});
    Bucket& bucket = it->second;
    if (!fresh) {
        const double elapsed = static_cast<double>(std::max<int64_t>(0, nowMs - bucket.lastMs)) / 1000.0;
        bucket.tokens = std::min(burst_, bucket.tokens + elapsed * perSecond_);
        bucket.lastMs = nowMs;
    }
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

size_t RateLimiter::TrackedKeys() {
    std::lock_guard lock(mutex_);
    return buckets_.size();
}

void RateLimiter::Prune(int64_t nowMs) {
    lastPruneMs_ = nowMs;
    // Time for an empty bucket to fill: burst 60 at 20 per second gives 3000 ms.
    const auto refillMs = static_cast<int64_t>(burst_ / perSecond_ * 1000.0);
    std::erase_if(buckets_, [&](const auto& entry) { return nowMs - entry.second.lastMs > refillMs; });
}

}  // namespace server
