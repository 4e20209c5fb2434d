#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Velmora {

// Deletes a designer-set list of save files, for a button's designer event. Only the store the signed-in
// state selects is touched.
class SaveFileDeletion : public engine::Behaviour {
public:
    std::vector<std::string> filenames;

    void DeleteData();
};

}  // namespace Velmora
