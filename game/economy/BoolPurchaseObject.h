#pragma once
#include <string>

#include "game/economy/PurchaseObject.h"

// An owned flag: a theme or an ingredient pack. A load can set it but never clears it.
class BoolPurchaseObject : public PurchaseObject {
public:
    bool purchased = false;
    std::string description;  // shown where the item is offered as a reward
    std::string icon;         // the picture shown likewise

    // Sets the flag and raises the change; nothing happens when it is already set.
    void PurchaseTrue();
};
