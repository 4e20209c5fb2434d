// A save file of any bytes in the data folder: reading it gives a record or a logged failure, never a fault.
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "engine/core/Log.h"
#include "game/economy/SavedCurrencies.h"
#include "game/economy/SavedOTPurchases.h"
#include "game/services/DataSaveLoad.h"
#include "game/services/Utf16Text.h"

using Velmora::DataSaveLoad;

namespace {
template <class T>
void Read(const char* name, const uint8_t* data, size_t size) {
    FuzzFolder::Write(name, data, size);
    int answers = 0;
    DataSaveLoad::ReadSavedObject<T>(
        name, [&](T) { ++answers; }, [&] { ++answers; }, true);
    // A local read answers at once, exactly once.
    if (answers != 1 || DataSaveLoad::IsLoading()) abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    FuzzFolder::UseAsEmptyDataFolder();
    Read<SavedCurrencies>("saved_currency.sav", data, size);
    Read<SavedOTPurchases>("purchase_data.sav", data, size);

    // The scrambling undoes itself for any text (after malformed UTF-8 became U+FFFD).
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string decoded = Velmora::Utf16Text::ToUtf8(Velmora::Utf16Text::FromUtf8(text));
    if (DataSaveLoad::EncryptDecrypt(DataSaveLoad::EncryptDecrypt(text)) != decoded) abort();
    return 0;
}
