#pragma once
#include <memory>
#include <optional>

#include "engine/storage/DateTime.h"
#include "game/services/ReceiveDateTime.h"

namespace Velmora::LiveOps {

// A fresh network-time query that a behaviour asks for (on enable, say) and picks up in a later frame, so
// a slow time server never holds up a frame.
class PendingNetworkTime {
public:
    void Ask() { pending_ = ReceiveDateTime::RequestNetworkTime(); }
    void Forget() { pending_.reset(); }
    bool Asked() const { return pending_ != nullptr; }

    // The UTC answer once it has come, and only once.
    std::optional<engine::DateTime> TakeAnswer() {
        if (!pending_ || !pending_->Ready()) return std::nullopt;
        const engine::DateTime utc = pending_->Get().utc;
        pending_.reset();
        return utc;
    }

private:
    std::shared_ptr<ReceiveDateTime::PendingTime> pending_;
};

}  // namespace Velmora::LiveOps
