#pragma once
#include <stdexcept>

namespace server {

// A database failure. Its message is for the server's log only: replies say "internal_error" and never show
// SQL or driver text.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace server
