/*
 * Writes JSON answers and errors into an HTTP response.
 */
#include "server/ApiReply.h"

#include <httplib.h>

namespace server {

void Reply(httplib::Response& res, int status, const engine::Json& body) {
    res.status = status;
    // Invalid UTF-8 is replaced, where the default handler would throw.
    res.set_content(body.dump(-1, ' ', false, engine::Json::error_handler_t::replace), "application/json");
}

void Reply(httplib::Response& res, const ApiError& error) {
    engine::Json body = {{"code", error.code}, {"message", error.message}};
    // Merged last, so an extra "code" or "message" would win.
    for (const auto& [key, value] : error.extra.items()) body[key] = value;
    Reply(res, error.status, body);
}

}  // namespace server
