#pragma once
#include "engine/core/Events.h"

// The end-of-game coin grant. The height-coin manager joins with its AddCurency, which pays into the
// wallet; with nobody joined the coins are computed and shown but not paid.
class CoinGrantHook {
public:
    static inline engine::CallbackList<int> AddCurency;
};
