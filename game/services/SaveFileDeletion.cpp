/*
 * Hands each listed filename, in list order, to the save service for deletion.
 */
#include "game/services/SaveFileDeletion.h"

#include "game/services/DataSaveLoad.h"

namespace Velmora {

void SaveFileDeletion::DeleteData() {
    for (const std::string& filename : filenames) DataSaveLoad::DeleteSaveData(filename);
}

}  // namespace Velmora
