// The wallet's save path: one local save and one local read of the balances record (target: under 1 ms
// each), and the ledger's per-frame check when nothing has changed (target: under 1 us).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "game/economy/SavedCurrencies.h"
#include "game/economy/WalletLedger.h"
#include "game/services/DataSaveLoad.h"

namespace {

// A data folder of its own, removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        // mkdtemp writes the unique name over the X's in place, so it needs this writable string
        // and not a temporary.
        std::string pattern = (std::filesystem::temp_directory_path() / "crumbtower-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::filesystem::temp_directory_path().string();
        engine::DataFolder::SetOverride(path_);
        engine::Log::SetQuiet(true);
    }
    ~BenchFolder() {
        // The override is dropped before the folder goes, so the process-wide setting does not
        // keep pointing at a deleted path. The next benchmark's folder sets it anew.
        engine::DataFolder::SetOverride({});
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::filesystem::path path_;
};

SavedCurrencies Balances(int coins) {
    return SavedCurrencies(
        {{"coins", coins}, {"powerup_slow_time", 3}, {"powerup_sticky", 1}, {"powerup_score_multiplier", 2}});
}

// The coin count rises with each iteration, so no two saves in a run hold the same balances and a
// save is not measured on unchanged data. The callback ignores the outcome; only the time counts.
void SaveBalances(benchmark::State& state) {
    const BenchFolder folder;
    int coins = 0;
    for (auto _ : state)
        Velmora::DataSaveLoad::SaveObject("saved_currency.sav", Balances(++coins), false, [](bool) {});
}

void ReadBalances(benchmark::State& state) {
    const BenchFolder folder;
    // One save ahead of the timed loop gives the reads a record to find in the otherwise empty
    // folder.
    Velmora::DataSaveLoad::SaveObject("saved_currency.sav", Balances(1234), false, [](bool) {});
    int read = 0;
    for (auto _ : state) {
        Velmora::DataSaveLoad::ReadSavedObject<SavedCurrencies>(
            "saved_currency.sav", [&](SavedCurrencies record) { read += record.currencies[0].data; });
    }
    // The sum uses a field of each record, and handing it to the benchmark library keeps the
    // compiler from dropping that work as unused.
    benchmark::DoNotOptimize(read);
}

void LedgerCheckWithNothingChanged(benchmark::State& state) {
    const BenchFolder folder;
    engine::Engine engine;
    auto* ledger = engine.activeScene().CreateObject("Wallet")->AddComponent<WalletLedger>();
    // The ledger gets its currencies before the first frame runs, so that frame's read already
    // sees all four.
    for (const char* id : {"coins", "powerup_slow_time", "powerup_sticky", "powerup_score_multiplier"}) {
        auto currency = std::make_shared<CurrencyPurchaseObject>();
        currency->payoutSubtype = id;
        ledger->currencyPurchaseObjects.push_back(currency);
    }
    {
        const engine::LogCapture quiet;  // a first launch logs its missing records as errors
        engine.Frame();                  // the first read answers
    }
    // Nothing alters a currency inside the loop, so the calls take the unchanged path.
    // ClobberMemory makes the compiler assume memory may have changed, so it cannot carry values
    // over from one iteration to the next.
    for (auto _ : state) {
        ledger->SaveCurrency();
        ledger->SaveOneTimePurchases();
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(SaveBalances)->Name("Saving/LocalSaveOfTheBalances")->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadBalances)->Name("Saving/LocalReadOfTheBalances")->Unit(benchmark::kMicrosecond);
BENCHMARK(LedgerCheckWithNothingChanged)
    ->Name("Saving/PerFrameLedgerCheckUnchanged")
    ->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
