#include "game/economy/WalletLedger.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/services/DataSaveLoad.h"
#include "game/stacking/CollapseProcessor.h"

using Velmora::DataSaveLoad;

void WalletLedger::OnEnable() {
    for (const auto& currency : currencyPurchaseObjects) {
        if (!currency) continue;
        // The value at first sight is what the store holds until a read says otherwise.
        storedCounts.try_emplace(currency.get(), currency->count);
        changeListeners.emplace_back(
            currency,
            currency->OnChange.Add([this](PurchaseObject* changed) { ModifyCurrency(changed); }, this));
    }
    for (const auto& item : oneTimePurchaseObjects) {
        if (!item) continue;
        changeListeners.emplace_back(
            item, item->OnChange.Add([this](PurchaseObject* changed) { ModifyOTP(changed); }, this));
    }
    // The game-end save: the collapse processor asks a short while after the countdown runs out.
    saveRequestListener = CollapseProcessor::OnSaveRequested.Add(
        [this] {
            if (Instance() == this) SaveCurrency();
        },
        this);
    // Each attempt may switch the store between local files and cloud saved games.
    signInListener = Velmora::SocialIntegration::OnSignInAttempt.Add(
        [this](bool success) {
            if (Instance() == this) SocialIntegration_OnSignInAttempt(success);
        },
        this);
}

void WalletLedger::OnDisable() {
    Velmora::SocialIntegration::OnSignInAttempt.Remove(signInListener);
    for (const auto& [asset, id] : changeListeners) asset->OnChange.Remove(id);
    changeListeners.clear();
    CollapseProcessor::OnSaveRequested.Remove(saveRequestListener);
}

void WalletLedger::Start() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // The start-up sign-in attempt is over before the first wallet exists; later attempts reload it.
    SocialIntegration_OnSignInAttempt(Velmora::SocialIntegration::IsSignedIn());
}

void WalletLedger::Update() {
    if (RetryDue(currencySync)) LoadCurrencies();
    if (RetryDue(purchaseSync)) LoadOTPurchases();
    if (!saveOnChange) return;
    SaveCurrency();
    SaveOneTimePurchases();
}

void WalletLedger::SaveCurrency() {
    if (!modifiedCurrencies) return;
    if (!currencySync.CanWrite()) {
        currencySync.saveHeld = true;
        return;
    }
    SavedCurrencies record;
    record.currencies.reserve(currencyPurchaseObjects.size());
    for (const auto& currency : currencyPurchaseObjects)
        if (currency) record.currencies.emplace_back(currency->payoutSubtype, currency->count);
    engine::Log::Info("Saving Currencies: " + std::to_string(record.currencies.size()));
    DataSaveLoad::SaveObject(currencySaveFilename, record);
    // Cleared when handed over, not when written: a failed write waits for the next change.
    modifiedCurrencies = false;
    currencySync.saveHeld = false;
    RememberStoredCounts();
}

void WalletLedger::SaveOneTimePurchases() {
    if (!modifiedOneTimePurchases) return;
    if (!purchaseSync.CanWrite()) {
        purchaseSync.saveHeld = true;
        return;
    }
    DataSaveLoad::SaveObject(oneTimeSaveFilename, SavedOTPurchases(oneTimePurchaseObjects));
    modifiedOneTimePurchases = false;
    purchaseSync.saveHeld = false;
}

void WalletLedger::SocialIntegration_OnSignInAttempt(bool) {
    engine::Log::Info("Loading wallet data");
    LoadCurrencies();
    LoadOTPurchases();
}

void WalletLedger::LoadCurrencies() {
    ++currencySync.readsInFlight;
    // The answer may come frames later, when this ledger may be gone.
    const engine::Ref<WalletLedger> self(this);
    DataSaveLoad::ReadSavedObject<SavedCurrencies>(
        currencySaveFilename,
        [self](const SavedCurrencies& record) {
            if (!self) return;
            self->LoadCurrencies(record);
            self->ReadAnswered(self->currencySync, &WalletLedger::SaveCurrency);
        },
        [self](Velmora::ReadFailure why) {
            if (self) self->ReadFailed(self->currencySync, why, &WalletLedger::SaveCurrency);
        });
}

void WalletLedger::LoadCurrencies(const SavedCurrencies& record) {
    for (const SaveCurrencyObject& entry : record.currencies) {
        CurrencyPurchaseObject* found = nullptr;
        for (const auto& currency : currencyPurchaseObjects) {
            if (currency && currency->payoutSubtype == entry.name) {
                found = currency.get();
                break;
            }
        }
        engine::Log::Info("Loaded currency: " + entry.name + " / " + std::to_string(entry.data));
        if (!found) continue;
        // A change made since the store was last in step stays on top of the stored value (none, normally,
        // so the value is the stored one).
        const auto stored = storedCounts.try_emplace(found, found->count).first;
        const int64_t unsaved = int64_t{found->count} - stored->second;
        const int before = found->count;
        found->count = CurrencyPurchaseObject::SaturatingAdd(entry.data, unsaved);
        stored->second = entry.data;
        if (found->count == before) continue;
        // Raised so displays show the balance just read (a coin counter would read 0 until the next change),
        // but the record just read is not written back.
        const bool writeWanted = modifiedCurrencies;
        found->OnModify();
        modifiedCurrencies = writeWanted;
    }
}

void WalletLedger::LoadOTPurchases() {
    ++purchaseSync.readsInFlight;
    const engine::Ref<WalletLedger> self(this);
    DataSaveLoad::ReadSavedObject<SavedOTPurchases>(
        oneTimeSaveFilename,
        [self](const SavedOTPurchases& record) {
            if (!self) return;
            self->LoadOTPurchases(record);
            self->ReadAnswered(self->purchaseSync, &WalletLedger::SaveOneTimePurchases);
        },
        [self](Velmora::ReadFailure why) {
            if (self) self->ReadFailed(self->purchaseSync, why, &WalletLedger::SaveOneTimePurchases);
        });
}

void WalletLedger::LoadOTPurchases(const SavedOTPurchases& record) {
    for (const std::string& id : record.purchases) {
        for (const auto& item : oneTimePurchaseObjects) {
            if (item && item->payoutSubtype == id) {
                // Raises the change for an item not yet owned, so the record is written again.
                item->PurchaseTrue();
                break;
            }
        }
    }
}

void WalletLedger::ReadAnswered(RecordSync& sync, void (WalletLedger::*save)()) {
    --sync.readsInFlight;
    sync.answered = true;
    sync.retryIn = -1;
    if (sync.saveHeld && sync.CanWrite()) (this->*save)();
}

void WalletLedger::ReadFailed(RecordSync& sync, Velmora::ReadFailure why, void (WalletLedger::*save)()) {
    // Nothing stored, or a damaged local file (set aside before it is replaced): the values here stand.
    if (why != Velmora::ReadFailure::Unreachable) return ReadAnswered(sync, save);
    --sync.readsInFlight;
    // Writing now would put these values over a record nobody has seen.
    sync.answered = false;
    sync.retryIn = kReadRetrySeconds;
    engine::Log::Warning(
        "Wallet: a stored record could not be read; saving waits and the read is asked again in " +
        std::to_string(static_cast<int>(kReadRetrySeconds)) + " s");
}

bool WalletLedger::RetryDue(RecordSync& sync) {
    if (sync.retryIn < 0 || sync.readsInFlight > 0) return false;
    sync.retryIn -= engine::Time::unscaledDeltaTime();
    if (sync.retryIn > 0) return false;
    sync.retryIn = -1;
    return true;
}

void WalletLedger::RememberStoredCounts() {
    for (const auto& currency : currencyPurchaseObjects)
        if (currency) storedCounts[currency.get()] = currency->count;
}

void WalletLedger::DeleteData() {
    DataSaveLoad::DeleteSaveData(currencySaveFilename);
    DataSaveLoad::DeleteSaveData(oneTimeSaveFilename);
}

void WalletLedger::ModifyCurrency(PurchaseObject*) {
    modifiedCurrencies = true;
}

void WalletLedger::ModifyOTP(PurchaseObject*) {
    modifiedOneTimePurchases = true;
}
