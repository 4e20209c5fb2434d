#pragma once
#include <string>

namespace engine {

// The device's unique identifier: made once per data folder and kept in its file "device_id", so it stays
// the same across launches (the save files are scrambled with a key derived from it).
class DeviceId {
public:
    // Printable ASCII, at least 16 characters. A fresh id is 32 lowercase hex digits from
    // std::random_device, which leaves the game's seeded random sequence untouched. A stored id is kept as
    // long as it is valid; a missing or invalid file gets a new id (logged). Cached per data folder.
    static std::string Get();
};

}  // namespace engine
