/*
 * Copies its flag into the wallet's shared save switch on enable.
 */
#include "game/economy/PurchaseSaveUpdater.h"

#include "game/economy/WalletLedger.h"

void PurchaseSaveUpdater::OnEnable() {
    WalletLedger::saveOnChange = updateValue;
}
