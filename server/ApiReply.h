#pragma once
#include <string>

#include "engine/storage/Json.h"

namespace httplib {
struct Response;
}

namespace server {

// An error answer: its HTTP status and the JSON body {"code": ..., "message": ...}. The message is written
// for a developer reading it; it never holds SQL, driver text, a stack or a secret.
struct ApiError {
    int status = 400;
    std::string code;
    std::string message;
    engine::Json extra = engine::Json::object();
};

void Reply(httplib::Response& res, int status, const engine::Json& body);
void Reply(httplib::Response& res, const ApiError& error);

}  // namespace server
