// A cloud saved game of any bytes, read while signed in, with or without a local file of the same name:
// the read answers exactly once and the save service settles, having written only what it could read.
#include <cstdlib>
#include <string>

#include "FuzzFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/economy/SavedCurrencies.h"
#include "game/economy/SavedOTPurchases.h"
#include "game/services/DataSaveLoad.h"
#include "game/services/SocialIntegration.h"
#include "platform/gamesservices/ScriptedSavedGamesClient.h"

using Velmora::DataSaveLoad;

namespace {
template <class T>
void Read(engine::Engine& engine, const char* name, const std::string& bytes, bool withLocalFile) {
    platform::test::ScriptedSavedGamesClient cloud;
    cloud.games[name].data = bytes;
    if (withLocalFile) FuzzFolder::Write(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    DataSaveLoad::SetSavedGamesClient(&cloud);
    int answers = 0;
    DataSaveLoad::ReadSavedObject<T>(
        name, [&](T) { ++answers; }, [&] { ++answers; });
    // Every answer of the scripted cloud comes a frame later; a read and the save it may start take a few.
    for (int i = 0; i < 60 && (DataSaveLoad::IsLoading() || DataSaveLoad::IsSaving()); ++i) engine.Frame();
    if (answers != 1 || DataSaveLoad::IsLoading() || DataSaveLoad::IsSaving()) abort();
    DataSaveLoad::SetSavedGamesClient(nullptr);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    FuzzFolder::UseAsEmptyDataFolder();
    Velmora::SocialIntegration::SetSignedIn(true);
    engine::Engine engine;
    // An odd length puts a local file of the same bytes there to be absorbed.
    const bool withLocalFile = size % 2 == 1;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Read<SavedCurrencies>(engine, "saved_currency.sav", bytes, withLocalFile);
    Read<SavedOTPurchases>(engine, "purchase_data.sav", bytes, withLocalFile);
    Velmora::SocialIntegration::SetSignedIn(false);
    return 0;
}
