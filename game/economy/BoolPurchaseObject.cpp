/*
 * Marks an item as owned and raises OnModify the first time.
 */
#include "game/economy/BoolPurchaseObject.h"

void BoolPurchaseObject::PurchaseTrue() {
    if (purchased) return;
    purchased = true;
    OnModify();
}
