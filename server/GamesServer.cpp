/*
 * Answers the HTTP API for players, sign-in sessions, saved games and leaderboards in JSON,
 * keeping the data in the Store. The constructor sets the limits and registers the routes; Bind
 * must succeed before Run, which blocks in the listening loop until Stop is called from another
 * thread. Handlers run on the pool's threads and share store_, config_ and the two rate limiters.
 * Helpers that return an empty optional or false have already written the error answer, so a
 * handler just returns. What a handler throws ends in the exception handler set in Routes, as a
 * 500.
 */
#include "server/GamesServer.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include "platform/gamesservices/HttpRequestThread.h"
#include "platform/gamesservices/LocalProfile.h"
#include "server/Credentials.h"
#include "server/RequestFields.h"
#include "server/ServerLog.h"
#include "server/StoreError.h"

namespace server {
namespace {
constexpr size_t kMinPasswordBytes = 8;
constexpr size_t kMaxPasswordBytes = 1024;
constexpr size_t kMaxDescriptionBytes = 200;
constexpr int kMaxTop = 100;
constexpr int kDefaultTop = 10;
// What a saved game's or a leaderboard's name segment may match; anything else is refused.
constexpr const char* kNameSegment = R"(([^/]+))";

// Takes the name from the route's first capture group, so it only works on routes built with
// kNameSegment. That pattern lets through any segment without a slash, which is why a malformed
// name gets this 400 with an explanation and not the library's 404.
std::optional<std::string> ResourceName(const httplib::Request& req, httplib::Response& res, const char* what) {
    std::string name = req.matches[1];
    if (platform::IsResourceName(name)) return name;
    Reply(res, ApiError{400, "invalid_name",
                        std::string("A ") + what + " name is 1 to 100 letters, digits, '.', '_' or '-', not "
                                                   "starting with '.'"});
    return std::nullopt;
}

// Wall-clock time, because session expiries and save times go into the store and must still mean
// the same after a restart; a steady clock has no fixed starting point.
int64_t SystemClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The errors the HTTP library answers by itself, before any handler runs.
ApiError LibraryError(int status) {
    switch (status) {
        case 404: return {404, "not_found", "No such endpoint; see API.md"};
        case 405: return {405, "method_not_allowed", "That method is not served here"};
        case 408: return {408, "request_timeout", "The request took too long to arrive"};
        case 413: return {413, "body_too_large", "The body is larger than any request may be"};
        case 414: return {414, "uri_too_long", "The address is too long"};
        default:
            // The status itself is passed on unchanged: 503 stays 503 with code internal_error,
            // 400 stays 400 with code bad_request.
            if (status >= 500) return {status, "internal_error", "The server could not answer this request"};
            return {status, "bad_request", "The request is not well-formed HTTP"};
    }
}
}  // namespace

// Members are initialised in the order they are declared, so config_ has to be declared before the
// two limiters, which read their rates from it. They cannot read the parameter, which has been
// moved from by then.
GamesServer::GamesServer(Store& store, ServerConfig config)
    : store_(store),
      config_(std::move(config)),
      http_(std::make_unique<httplib::Server>()),
      requests_(config_.requestsPerSecond, config_.requestBurst),
      signIns_(config_.signInsPerSecond, config_.signInBurst) {
    // Now calls the clock without checking it, so a missing one is filled in here, before any
    // request can arrive.
    if (!config_.clock) config_.clock = SystemClockMs;
    // Zero or less becomes one worker; a negative count cast straight to size_t would turn into a
    // huge one.
    const auto threads = static_cast<size_t>(std::max(1, config_.threads));
    // The library calls this when it starts listening and deletes the pool itself. The count is
    // captured by value because the local is gone by then.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // One limit for the whole server, so it has to fit the largest body, a saved game. Endpoints
    // with small bodies pass their own lower limit to RequestFields::Parse.
    http_->set_payload_max_length(ServerConfig::kMaxSaveBodyBytes);
    http_->set_read_timeout(config_.readTimeoutSeconds, 0);
    http_->set_write_timeout(config_.readTimeoutSeconds, 0);
    // An open connection holds a pool thread even while idle, so a quiet one is dropped after 5
    // seconds to free the thread for others.
    http_->set_keep_alive_timeout(5);
    http_->set_keep_alive_max_count(1000);
    // Headers and body go out in separate writes; without this each answer waits out a delayed ACK.
    http_->set_tcp_nodelay(true);
    Routes();
}

// Defined here, where httplib.h has been included, because the unique_ptr can only delete a
// complete httplib::Server.
GamesServer::~GamesServer() = default;

int64_t GamesServer::Now() const { return config_.clock(); }

bool GamesServer::Bind() {
    // Port 0 lets the system pick a free port, and bind_to_any_port returns it, or a negative
    // number on failure. bind_to_port only returns a bool, so it is turned into the same form: the
    // port or -1.
    port_ = config_.port == 0 ? http_->bind_to_any_port(config_.host)
                              : (http_->bind_to_port(config_.host, config_.port) ? config_.port : -1);
    if (port_ <= 0) {
        ServerLog::Error("listen_failed", {{"host", config_.host}, {"port", config_.port}});
        return false;
    }
    // Logs port_, not config_.port, which is still 0 when the system chose the port.
    ServerLog::Info("listening", {{"host", config_.host}, {"port", port_}, {"threads", config_.threads}});
    return true;
}

void GamesServer::Run() {
    // Raised before stopping_ is read. The other way round, Stop could come in between, see no run
    // in progress and return, and the loop would then start with nobody left to end it.
    running_ = true;
    if (!stopping_) http_->listen_after_bind();
    running_ = false;
}

void GamesServer::Stop() {
    // Set before running_ is looked at, so a Run that starts later sees the flag and does not
    // listen.
    stopping_ = true;
    // The library ignores a stop that comes before its loop has started: wait for the loop, or for Run to
    // see the flag and leave.
    while (running_ && !http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_->stop();
}

void GamesServer::Routes() {
    httplib::Server& http = *http_;
    // Every answer the library makes itself (unknown path, body too large, timeouts) becomes a JSON error too.
    http.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        // Handlers' own errors pass through here as well; they already have a body from Reply and
        // must keep it. Only an answer without one is filled in.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        Reply(res, LibraryError(res.status));
        return httplib::Server::HandlerResponse::Handled;
    }));
    // Catches what a handler lets escape, such as a StoreError. The reason goes to the log only,
    // and the client gets a fixed message. Something thrown that is not a std::exception is logged
    // as "unknown".
    http.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr thrown) {
        std::string what = "unknown";
        try {
            std::rethrow_exception(thrown);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        ServerLog::Error("request_failed", {{"method", req.method}, {"path", req.path}, {"why", what}});
        Reply(res, ApiError{500, "internal_error", "The server could not answer this request"});
    });
    http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        if (!ServerLog::RequestLines()) return;
        ServerLog::Info("request", {{"method", req.method}, {"path", req.path}, {"status", res.status},
                                    {"peer", req.remote_addr}});
    });

    // Needs no token. A StoreError is caught here so that a failing database gives 503, where the
    // exception handler would have made it a 500.
    http.Get("/health", [this](const httplib::Request&, httplib::Response& res) {
        bool up = false;
        try {
            up = store_.Ping();
        } catch (const StoreError& e) {
            ServerLog::Error("health_failed", {{"why", e.what()}});
        }
        if (up)
            Reply(res, 200, {{"status", "ok"}});
        else
            Reply(res, ApiError{503, "unavailable", "The database does not answer"});
    });
    // Wraps a member function as the callable the library expects. It captures this, so the
    // GamesServer must outlive its listening loop.
    const auto bind = [this](void (GamesServer::*handler)(const httplib::Request&, httplib::Response&)) {
        return [this, handler](const httplib::Request& req, httplib::Response& res) { (this->*handler)(req, res); };
    };
    const std::string save = std::string("/v1/saves/") + kNameSegment;
    const std::string board = std::string("/v1/leaderboards/") + kNameSegment;
    http.Post("/v1/players", bind(&GamesServer::CreatePlayer));
    http.Post("/v1/sessions", bind(&GamesServer::CreateSession));
    http.Get("/v1/sessions", bind(&GamesServer::ReadSession));
    http.Delete("/v1/sessions", bind(&GamesServer::DeleteSession));
    http.Get(save, bind(&GamesServer::ReadSave));
    http.Put(save, bind(&GamesServer::WriteSave));
    http.Delete(save, bind(&GamesServer::DeleteSave));
    // The name segment cannot contain a slash, so the plain board pattern does not match a path
    // ending in "/scores", and the order of these registrations does not matter.
    http.Post(board + "/scores", bind(&GamesServer::SubmitScore));
    http.Get(board, bind(&GamesServer::ReadBoard));
}

// Creating a player and signing in draw on the same allowance per address. Callers ask before they
// parse the body or touch a password, because hashing is slow and memory-hungry on purpose.
bool GamesServer::AllowSignIn(const httplib::Request& req, httplib::Response& res) {
    if (signIns_.Allow("peer:" + req.remote_addr, Now())) return true;
    res.set_header("Retry-After", "1");
    Reply(res, ApiError{429, "rate_limited", "Too many sign-ins from this address; try again shortly"});
    return false;
}

// Turns the Authorization header into a Caller: the token is cut out and digested, the digest is
// checked against the rate limit, and then the store looks up the session by it. On failure the
// 401 or 429 is already in the response.
std::optional<GamesServer::Caller> GamesServer::Authenticate(const httplib::Request& req, httplib::Response& res) {
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    const auto refuse = [&](const char* message) {
        res.set_header("WWW-Authenticate", "Bearer");
        Reply(res, ApiError{401, "unauthorized", message});
        return std::nullopt;
    };
    // The size test also refuses "Bearer " with nothing after it, so the substr below yields at
    // least one character.
    if (header.size() <= kBearer.size() || header.compare(0, kBearer.size(), kBearer) != 0)
        return refuse("A bearer token from POST /v1/sessions is needed");
    const std::string digest = Credentials::TokenDigest(header.substr(kBearer.size()));
    // Comes before the store lookup, so a session over its limit costs no database query. The
    // limiter is keyed by digest and does not see the token itself.
    if (!requests_.Allow(digest, Now())) {
        res.set_header("Retry-After", "1");
        Reply(res, ApiError{429, "rate_limited", "Too many requests for this session; try again shortly"});
        return std::nullopt;
    }
    std::optional<PlayerCredentials> player = store_.FindSession(digest, Now());
    if (!player) return refuse("The token is unknown or has expired; sign in again");
    // The digest goes along so that DeleteSession can end exactly the session that made the
    // request.
    return Caller{player->id, player->name, digest, player->sessionExpiresAtMs};
}

std::optional<GamesServer::NameAndPassword> GamesServer::ReadNameAndPassword(const httplib::Request& req,
                                                                          httplib::Response& res) {
    ApiError error;
    std::optional<RequestFields> fields = RequestFields::Parse(req.body, ServerConfig::kMaxSmallBodyBytes, error);
    std::optional<std::string> name, password;
    // The chain stops at the first step that fails, and that step's error is the one sent. Past
    // it, both name and password are known to hold a value.
    if (!fields || !fields->Only({"name", "password"}, error) || !(name = fields->Text("name", error)) ||
        !(password = fields->Text("password", error))) {
        Reply(res, error);
        return std::nullopt;
    }
    return NameAndPassword{std::move(*name), std::move(*password)};
}

// The cheap checks come first and the costly hash last, so a request with an unusable name or
// password is refused without hashing anything.
void GamesServer::CreatePlayer(const httplib::Request& req, httplib::Response& res) {
    if (!AllowSignIn(req, res)) return;
    const std::optional<NameAndPassword> given = ReadNameAndPassword(req, res);
    if (!given) return;
    std::string why;
    if (!platform::LocalProfile::Validate(given->name, why))
        return Reply(res, ApiError{400, "invalid_name", "The player name is unusable: " + why});
    // Counts bytes, not characters: four two-byte letters reach the minimum of 8. The upper bound
    // limits how much input is hashed.
    if (given->password.size() < kMinPasswordBytes || given->password.size() > kMaxPasswordBytes)
        return Reply(res, ApiError{400, "invalid_password",
                                   "A password is " + std::to_string(kMinPasswordBytes) + " to " +
                                       std::to_string(kMaxPasswordBytes) + " bytes"});
    const std::string hash = Credentials::HashPassword(given->password);
    // An empty hash must not be stored: VerifyPassword treats it as an unknown name, so the player
    // could never sign in. Throwing makes the answer a 500.
    if (hash.empty()) throw StoreError("password hashing ran out of memory");
    // The store call itself reports a taken name. A separate lookup beforehand would leave a gap
    // in which another request could take it.
    if (!store_.CreatePlayer(given->name, hash))
        return Reply(res, ApiError{409, "name_taken", "A player with that name exists already"});
    ServerLog::Info("player_created", {{"name", given->name}});
    Reply(res, 201, {{"name", given->name}});
}

void GamesServer::CreateSession(const httplib::Request& req, httplib::Response& res) {
    if (!AllowSignIn(req, res)) return;
    const std::optional<NameAndPassword> given = ReadNameAndPassword(req, res);
    if (!given) return;
    std::optional<PlayerCredentials> player = store_.FindPlayer(given->name);
    // An unknown name passes an empty hash, so the check does its full work all the same, and both
    // cases get the same message. The answer does not tell whether the name exists.
    if (!Credentials::VerifyPassword(given->password, player ? player->passwordHash : std::string()))
        return Reply(res, ApiError{401, "bad_credentials", "The name or the password is wrong"});
    const int64_t now = Now();
    // Signing in is when a player's expired sessions are cleared, so they do not pile up in the
    // store.
    store_.DeleteExpiredSessions(player->id, now);
    const std::string token = Credentials::NewToken();
    // Seconds to milliseconds, to match Now: a lifetime of 3600 adds 3,600,000.
    const int64_t expiresAt = now + config_.tokenLifetimeSeconds * 1000;
    // Only the digest is stored. The token itself appears just in the reply below and cannot be
    // recovered from the store later.
    store_.CreateSession(Credentials::TokenDigest(token), player->id, expiresAt);
    ServerLog::Info("signed_in", {{"player", player->id}});
    Reply(res, 201, {{"token", token}, {"name", player->name}, {"expiresAt", expiresAt}});
}

// Answers from what Authenticate already fetched, without asking the store again.
void GamesServer::ReadSession(const httplib::Request& req, httplib::Response& res) {
    const std::optional<Caller> caller = Authenticate(req, res);
    if (!caller) return;
    Reply(res, 200, {{"name", caller->name}, {"expiresAt", caller->expiresAtMs}});
}

void GamesServer::DeleteSession(const httplib::Request& req, httplib::Response& res) {
    const std::optional<Caller> caller = Authenticate(req, res);
    if (!caller) return;
    store_.DeleteSession(caller->tokenDigest);
    // 204 has no body, so the status is set directly; Reply would add JSON content.
    res.status = 204;
}

void GamesServer::ReadSave(const httplib::Request& req, httplib::Response& res) {
    const std::optional<Caller> caller = Authenticate(req, res);
    if (!caller) return;
    const std::optional<std::string> name = ResourceName(req, res, "saved game");
    if (!name) return;
    // Looked up by player as well as by name, so the caller is only asked about among their own
    // saves.
    const std::optional<SavedGame> saved = store_.ReadSave(caller->playerId, *name);
    if (!saved) return Reply(res, ApiError{404, "not_found", "No saved game of that name"});
    Reply(res, 200,
          {{"name", *name}, {"data", saved->data}, {"version", saved->version}, {"savedAt", saved->savedAtMs},
           {"playedSeconds", saved->playedSeconds}, {"description", saved->description}});
}

// Saves with a version check: the client sends the version it last read as baseVersion. If two
// devices both read version 3 and both write with baseVersion 3, the one the store reports as a
// Conflict gets a 409 and has to read again, rather than overwriting the other's progress.
void GamesServer::WriteSave(const httplib::Request& req, httplib::Response& res) {
    const std::optional<Caller> caller = Authenticate(req, res);
    if (!caller) return;
    const std::optional<std::string> name = ResourceName(req, res, "saved game");
    if (!name) return;
    ApiError error;
    std::optional<RequestFields> fields = RequestFields::Parse(req.body, ServerConfig::kMaxSaveBodyBytes, error);
    std::optional<std::string> data, description;
    std::optional<int64_t> baseVersion, played;
    // playedSeconds and description come with fallbacks, 0 and an empty string; data and
    // baseVersion have none. After this chain all four optionals hold a value.
    if (!fields || !fields->Only({"data", "baseVersion", "playedSeconds", "description"}, error) ||
        !(data = fields->Text("data", error)) || !(baseVersion = fields->Integer("baseVersion", error)) ||
        !(played = fields->Integer("playedSeconds", 0, error)) ||
        !(description = fields->Text("description", "", error)))
        return Reply(res, error);
    // Measured after JSON decoding, apart from the limit on the body, which also counts escapes
    // and the other fields: a newline is two bytes in the body but one in data.
    if (data->size() > ServerConfig::kMaxSaveBytes)
        return Reply(res, ApiError{413, "save_too_large",
                                   "A saved game holds at most " + std::to_string(ServerConfig::kMaxSaveBytes) +
                                       " bytes"});
    if (*baseVersion < 0 || *played < 0)
        return Reply(res, ApiError{400, "bad_field", "\"baseVersion\" and \"playedSeconds\" are never negative"});
    if (description->size() > kMaxDescriptionBytes)
        return Reply(res, ApiError{400, "bad_field",
                                   "\"description\" is at most " + std::to_string(kMaxDescriptionBytes) + " bytes"});
    // Read once, so the time stored with the save and the savedAt in the reply are the same.
    const int64_t now = Now();
    const WriteResult result =
        store_.WriteSave(caller->playerId, *name, *baseVersion, SaveWrite{*data, *played, *description, now});
    if (result.outcome == WriteOutcome::Conflict)
        return Reply(res, ApiError{409, "version_conflict",
                                   "The saved game changed since that version was read; read it again",
                                   {{"currentVersion", result.version}}});
    Reply(res, 200, {{"name", *name}, {"version", result.version}, {"savedAt", now}});
}

void GamesServer::DeleteSave(const httplib::Request& req, httplib::Response& res) {
    const std::optional<Caller> caller = Authenticate(req, res);
    if (!caller) return;
    const std::optional<std::string> name = ResourceName(req, res, "saved game");
    if (!name) return;
    // Unlike WriteSave, this hands the store no version, so a client is not asked which one it
    // last read.
    if (!store_.DeleteSave(caller->playerId, *name))
        return Reply(res, ApiError{404, "not_found", "No saved game of that name"});
    res.status = 204;
}

void GamesServer::SubmitScore(const httplib::Request& req, httplib::Response& res) {
    const std::optional<Caller> caller = Authenticate(req, res);
    if (!caller) return;
    const std::optional<std::string> board = ResourceName(req, res, "leaderboard");
    if (!board) return;
    ApiError error;
    std::optional<RequestFields> fields = RequestFields::Parse(req.body, ServerConfig::kMaxSmallBodyBytes, error);
    std::optional<int64_t> score;
    if (!fields || !fields->Only({"score"}, error) || !(score = fields->Integer("score", error)))
        return Reply(res, error);
    // The score's sign is not checked, so negative scores reach the store too.
    const int64_t best = store_.SubmitScore(*board, caller->playerId, *score);
    // Read in a second call, so another player's score arriving in between can already count in
    // the rank. Rank 0 stands for no entry found.
    const std::optional<ScoreEntry> own = store_.PlayerScore(*board, caller->playerId);
    Reply(res, 200, {{"best", best}, {"rank", own ? own->rank : 0}});
}

void GamesServer::ReadBoard(const httplib::Request& req, httplib::Response& res) {
    const std::optional<Caller> caller = Authenticate(req, res);
    if (!caller) return;
    const std::optional<std::string> board = ResourceName(req, res, "leaderboard");
    if (!board) return;
    int top = kDefaultTop;
    if (req.has_param("top")) {
        const std::string text = req.get_param_value("top");
        // Only one to three digits reach std::stoi, so it cannot throw. Anything else becomes 0
        // and fails the range check: "-5" gives 0 and a 400, "101" parses but is over kMaxTop, and
        // "007" is accepted as 7.
        const bool digits = !text.empty() && text.size() <= 3 &&
                            text.find_first_not_of("0123456789") == std::string::npos;
        top = digits ? std::stoi(text) : 0;
        if (top < 1 || top > kMaxTop)
            return Reply(res, ApiError{400, "bad_field", "\"top\" is a whole number from 1 to 100"});
    }
    // Starts as an array, so a board without scores is sent as [] and not null.
    engine::Json entries = engine::Json::array();
    for (const ScoreEntry& entry : store_.TopScores(*board, top))
        entries.push_back({{"rank", entry.rank}, {"player", entry.player}, {"score", entry.score}});
    // "me" is in every answer and stays null for a caller with no score on this board. It is
    // looked up separately because the caller may rank below the top entries.
    engine::Json body = {{"top", std::move(entries)}, {"me", nullptr}};
    if (const std::optional<ScoreEntry> own = store_.PlayerScore(*board, caller->playerId))
        body["me"] = {{"rank", own->rank}, {"player", own->player}, {"score", own->score}};
    Reply(res, 200, body);
}

}  // namespace server
