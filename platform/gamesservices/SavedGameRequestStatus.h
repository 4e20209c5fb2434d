/*
 * Names the outcomes of a saved-games request and gives each a fixed text that needs no
 * allocation.
 */
#pragma once
#include <string_view>

namespace platform {

// How a saved-games request ended. Callers only rely on Success against everything else.
enum class SavedGameRequestStatus {
    Success,
    TimeoutError,
    InternalError,
    AuthenticationError,
    BadInputError
};

constexpr std::string_view ToString(SavedGameRequestStatus status) {
    switch (status) {
        case SavedGameRequestStatus::Success:
            return "Success";
        case SavedGameRequestStatus::TimeoutError:
            return "TimeoutError";
        case SavedGameRequestStatus::InternalError:
            return "InternalError";
        case SavedGameRequestStatus::AuthenticationError:
            return "AuthenticationError";
        case SavedGameRequestStatus::BadInputError:
            return "BadInputError";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. Without a default
    // case, compilers can warn about an enumerator left out above.
    return "Unknown";
}

}  // namespace platform
