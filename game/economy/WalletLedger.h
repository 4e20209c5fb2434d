#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "game/economy/BoolPurchaseObject.h"
#include "game/economy/CurrencyPurchaseObject.h"
#include "game/economy/SavedCurrencies.h"
#include "game/economy/SavedOTPurchases.h"
#include "game/services/ReadFailure.h"

// Keeps the balances and owned flags persistent. A change of any listed asset marks its record changed;
// the record is written through the save service in the next frame while saveOnChange is on (and the
// balances also at the game-end save), and both records are read back after each sign-in attempt.
//
// Stored values are never lost to early changes: a record is not written before a read of it has answered
// (with the record, or with "none stored yet"), nor while a read of it is in flight. A read the cloud could
// not answer keeps writing shut, since what it holds is unknown, and is asked again kReadRetrySeconds
// later. Balances changed meanwhile keep their change on top of the stored value when the read answers,
// and a write asked for meanwhile follows at once.
class WalletLedger : public engine::Behaviour {
public:
    // The per-frame saving switch, for all ledgers; PurchaseSaveUpdater sets it per scene.
    static inline bool saveOnChange = true;
    // Of unscaled time, between a read the cloud could not answer and the next try.
    static constexpr float kReadRetrySeconds = 15;

    std::vector<std::shared_ptr<CurrencyPurchaseObject>> currencyPurchaseObjects;
    std::vector<std::shared_ptr<BoolPurchaseObject>> oneTimePurchaseObjects;
    std::string currencySaveFilename = "saved_currency.sav";
    std::string oneTimeSaveFilename = "purchase_data.sav";

    // The live ledger, or null.
    static WalletLedger* Instance() { return instance.get(); }

    void SaveCurrency();
    void SaveOneTimePurchases();
    void LoadCurrencies();
    void LoadCurrencies(const SavedCurrencies& record);
    void LoadOTPurchases();
    void LoadOTPurchases(const SavedOTPurchases& record);
    void DeleteData();
    void ModifyCurrency(PurchaseObject* changed);
    void ModifyOTP(PurchaseObject* changed);
    // Reads both records; the result of the attempt does not matter (the save service picks the store).
    void SocialIntegration_OnSignInAttempt(bool success);

    // Some balance changed and has not been handed to the save service yet.
    bool BalancesModified() const { return modifiedCurrencies; }

protected:
    bool modifiedCurrencies = false;
    bool modifiedOneTimePurchases = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    struct RecordSync {
        bool answered = false;  // the last read that ended told what is stored, found or not
        int readsInFlight = 0;
        bool saveHeld = false;  // a write was asked for while writing had to wait
        float retryIn = -1;     // seconds until an unanswered read is asked again; below 0: none waiting
        bool CanWrite() const { return answered && readsInFlight == 0; }
    };

    void ReadAnswered(RecordSync& sync, void (WalletLedger::*save)());
    void ReadFailed(RecordSync& sync, Velmora::ReadFailure why, void (WalletLedger::*save)());
    // Counts down a waiting retry; true when the read is due now.
    static bool RetryDue(RecordSync& sync);
    void RememberStoredCounts();

    RecordSync currencySync;
    RecordSync purchaseSync;
    // Each balance as the store last held it (read or handed over), so a change made while a read was in
    // flight can be laid over the value read.
    std::unordered_map<const CurrencyPurchaseObject*, int32_t> storedCounts;
    std::vector<std::pair<std::shared_ptr<PurchaseObject>, engine::ListenerId>> changeListeners;
    engine::ListenerId saveRequestListener = 0;
    engine::ListenerId signInListener = 0;

    static inline engine::Ref<WalletLedger> instance;
};
