/*
 * Signs a player in to a games service over HTTP, then posts scores, loads leaderboards and serves
 * cloud saves with the session token. Authenticate tries the token file first, then the name and
 * password, and makes the player when that sign-in gets a 401. These steps chain through the
 * answer callbacks, and a success ends in SignedIn, which sets token_ and rewrites the file. An
 * empty token_ means signed out, and the score calls then fail without a request. CreateAccount
 * and SignInAs are a second way in, and a success there replaces the configured player.
 */
#include "platform/gamesservices/HttpGamesServicesClient.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "platform/gamesservices/ReportQueue.h"

namespace platform {
namespace {
constexpr size_t kMaxTokenFileBytes = 4096;
// Upper bound for the "top" query of LoadScores: a caller asking for 500 rows requests 100.
constexpr int kMaxTop = 100;

// Gives the body back only when it parses to a JSON object. Callers read fields with value(),
// which throws on an array, string or number, so this check keeps an odd body from throwing inside
// an answer callback.
std::optional<engine::Json> ObjectBody(const HttpAnswer& answer) {
    std::optional<engine::Json> body = engine::ParseJson(answer.body);
    if (!body || !body->is_object()) return std::nullopt;
    return body;
}

// Rank, player and score must all be there with a usable type, or the row is dropped whole;
// LoadScores then skips it and keeps the rest.
std::optional<LeaderboardEntry> EntryOf(const engine::Json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto rank = engine::JsonAs<int>(value.value("rank", engine::Json()));
    const auto player = engine::JsonAs<std::string>(value.value("player", engine::Json()));
    const auto score = engine::JsonAs<int64_t>(value.value("score", engine::Json()));
    if (!rank || !player || !score) return std::nullopt;
    return LeaderboardEntry{*rank, *player, *score};
}

// Turns a failed account call into the reason handed to its caller. The code in the body decides,
// not the status: a 409 carrying "name_taken" gives NameTaken, while a 500 with no JSON body gives
// Failed. A success status whose body lacks the expected token also ends as Failed.
AccountAnswer AnswerOf(const HttpAnswer& answer) {
    if (answer.status == 0) return AccountAnswer::Unreachable;
    const auto body = ObjectBody(answer);
    const std::string code =
        body ? engine::JsonAs<std::string>(body->value("code", engine::Json())).value_or("") : "";
    if (code == "name_taken") return AccountAnswer::NameTaken;
    if (code == "bad_credentials") return AccountAnswer::WrongPassword;
    if (code == "invalid_name") return AccountAnswer::BadName;
    if (code == "invalid_password") return AccountAnswer::BadPassword;
    return AccountAnswer::Failed;
}

std::string Describe(const HttpAnswer& answer) {
    if (answer.status == 0) return "the games service did not answer";
    std::string code = "no code";
    if (const auto body = ObjectBody(answer))
        code = engine::JsonAs<std::string>(body->value("code", engine::Json())).value_or(code);
    // The code comes from the server, so at most 40 characters of it go into the log line. A 503
    // with an HTML body reads "the games service answered 503 (no code)".
    return "the games service answered " + std::to_string(answer.status) + " (" + code.substr(0, 40) + ")";
}
}  // namespace

// Members are initialised in the order the header declares them, so options_ is filled before
// requests_ reads it, and requests_ exists before savedGames_ takes it. The saved-games client
// gets a function rather than a token, so it sees the current token_ after each sign-in or
// sign-out.
HttpGamesServicesClient::HttpGamesServicesClient(HttpGamesServicesOptions options)
    : options_(std::move(options)),
      requests_(options_.url, options_.timeout, options_.lockstep),
      savedGames_(requests_, [this] { return token_; }) {}

void HttpGamesServicesClient::Activate(bool debugLogging) {
    debugLogging_ = debugLogging;
    if (debugLogging_)
        engine::Log::Info("HttpGamesServicesClient: active against " + options_.url.origin + ", cloud saved games on");
}

// Gives the kept token only if the file parses, has all three fields and was written for this
// service and player. No file is the normal first run and stays silent; an unreadable one is
// logged. With no name configured, the stored name is not compared, so whoever signed in last is
// accepted.
std::optional<std::string> HttpGamesServicesClient::StoredToken() const {
    std::error_code ec;
    if (!std::filesystem::exists(options_.tokenFile, ec)) return std::nullopt;
    const std::optional<std::string> text = engine::AtomicFile::Read(options_.tokenFile, kMaxTokenFileBytes);
    const std::optional<engine::Json> json = text ? engine::ParseJson(*text) : std::nullopt;
    // Yields nullopt for text that did not parse or is not an object, so the one check below
    // covers a damaged file and a missing field alike.
    const auto field = [&](const char* key) {
        return json && json->is_object() ? engine::JsonAs<std::string>(json->value(key, engine::Json()))
                                         : std::nullopt;
    };
    const auto service = field("service"), name = field("name"), token = field("token");
    if (!service || !name || !token) {
        engine::Log::Warning("HttpGamesServicesClient: the stored sign-in is unreadable; signing in afresh");
        return std::nullopt;
    }
    // A token belongs to one player on one server.
    if (*service != options_.url.origin + options_.url.prefix || (options_.name && *name != *options_.name))
        return std::nullopt;
    return token;
}

void HttpGamesServicesClient::Authenticate(ResultCallback callback) {
    // Without a name given, the player signed in last (in the settings) signs in with the token kept.
    if (std::optional<std::string> stored = StoredToken()) return CheckStoredToken(*stored, std::move(callback));
    if (!options_.name) {
        engine::Log::Warning("HttpGamesServicesClient: no player name to sign in with (--sign-in NAME, or "
                             "sign in in the settings)");
        return ReportQueue::Post([callback] { callback(false); });
    }
    SignInWithPassword(true, std::move(callback));
}

// Asks the service whose session the token is. A 200 with a name completes the sign-in without a
// password.
void HttpGamesServicesClient::CheckStoredToken(std::string token, ResultCallback callback) {
    requests_.Send("GET", "/v1/sessions", "", token, [this, token, callback](const HttpAnswer& answer) {
        const auto body = answer.status == 200 ? ObjectBody(answer) : std::nullopt;
        const auto name = body ? engine::JsonAs<std::string>(body->value("name", engine::Json())) : std::nullopt;
        if (name) {
            // SignedIn dereferences options_.name when it writes the file, so a player known only
            // from the token must be filled in first.
            if (!options_.name) options_.name = *name;
            SignedIn(token, *name);
            return callback(true);
        }
        // Only a 401 means the token itself was refused and the password is worth trying. With
        // status 0 or 500 the sign-in fails but the token file stays, so a later run can use it
        // again. Without a configured name there is nobody to sign in as.
        if (answer.status != 401 || !options_.name) {
            engine::Log::Warning("HttpGamesServicesClient: sign-in failed: " + Describe(answer));
            return callback(false);
        }
        SignInWithPassword(true, callback);
    });
}

// Needs options_.name to be set, which the callers check. mayCreate allows one detour through
// CreatePlayer, which comes back here with false, so a second 401 ends in failure instead of a
// loop.
void HttpGamesServicesClient::SignInWithPassword(bool mayCreate, ResultCallback callback) {
    if (!options_.password) {
        engine::Log::Warning("HttpGamesServicesClient: no stored sign-in and no password (--password-file FILE)");
        return ReportQueue::Post([callback] { callback(false); });
    }
    const std::string body = engine::Json{{"name", *options_.name}, {"password", *options_.password}}.dump();
    requests_.Send("POST", "/v1/sessions", body, "", [this, mayCreate, callback](const HttpAnswer& answer) {
        const auto reply = answer.status == 201 ? ObjectBody(answer) : std::nullopt;
        const auto token = reply ? engine::JsonAs<std::string>(reply->value("token", engine::Json())) : std::nullopt;
        const auto name = reply ? engine::JsonAs<std::string>(reply->value("name", engine::Json())) : std::nullopt;
        if (token && name) {
            SignedIn(*token, *name);
            return callback(true);
        }
        // At this point a 401 may mean an unknown name or a wrong password. Trying to create the
        // player tells them apart: 201 means the name was free, 409 that it is taken.
        if (answer.status == 401 && mayCreate) return CreatePlayer(callback);
        engine::Log::Warning("HttpGamesServicesClient: sign-in failed: " + Describe(answer));
        callback(false);
    });
}

void HttpGamesServicesClient::CreatePlayer(ResultCallback callback) {
    const std::string body = engine::Json{{"name", *options_.name}, {"password", *options_.password}}.dump();
    requests_.Send("POST", "/v1/players", body, "", [this, callback](const HttpAnswer& answer) {
        if (answer.status == 201) {
            engine::Log::Info("HttpGamesServicesClient: a new player was made on the games service");
            // Creating a player yields no token here, so a normal sign-in follows to get one.
            return SignInWithPassword(false, callback);
        }
        if (answer.status == 409)
            engine::Log::Warning("HttpGamesServicesClient: sign-in failed: the name belongs to another player "
                                 "and the password does not match");
        else
            engine::Log::Warning("HttpGamesServicesClient: sign-in failed: " + Describe(answer));
        callback(false);
    });
}

// The common end of the sign-in paths. options_.name must be set, since it goes into the file.
void HttpGamesServicesClient::SignedIn(std::string token, std::string name) {
    token_ = std::move(token);
    userName_ = std::move(name);
    // The service is stored as origin plus prefix and the name as configured, not as the server
    // returned it, because StoredToken compares exactly these on the next run. A different
    // spelling from the server affects only userName_.
    const engine::Json stored = {
        {"service", options_.url.origin + options_.url.prefix}, {"name", *options_.name}, {"token", token_}};
    // AtomicFile writes through a mkstemp file, so the token is owner-only from its first byte.
    if (!engine::AtomicFile::Write(options_.tokenFile, stored.dump()))
        engine::Log::Warning("HttpGamesServicesClient: the sign-in could not be kept for the next run");
}

void HttpGamesServicesClient::SignOut() {
    if (token_.empty()) return;
    // The token is copied into the request before token_ is cleared, so the server can still end
    // the right session. Nobody waits for the outcome: this side is signed out even when the
    // server cannot be reached.
    requests_.Send("DELETE", "/v1/sessions", "", token_, nullptr);
    token_.clear();
    // With an error_code, a missing or locked file does not throw.
    std::error_code ec;
    std::filesystem::remove(options_.tokenFile, ec);
}

// The id becomes part of the path unescaped, hence the IsResourceName check. Refusals are posted
// rather than called directly, so the callback never runs inside this call. It may be empty here,
// unlike in LoadScores.
void HttpGamesServicesClient::ReportScore(int64_t score, const std::string& leaderboardId, ResultCallback callback) {
    if (token_.empty() || !IsResourceName(leaderboardId))
        return ReportQueue::Post([callback] {
            if (callback) callback(false);
        });
    requests_.Send("POST", "/v1/leaderboards/" + leaderboardId + "/scores", engine::Json{{"score", score}}.dump(),
                   token_, [callback](const HttpAnswer& answer) {
                       if (answer.status != 200)
                           engine::Log::Warning("HttpGamesServicesClient: score not posted: " + Describe(answer));
                       if (callback) callback(answer.status == 200);
                   });
}

void HttpGamesServicesClient::LoadScores(const std::string& leaderboardId, int topCount, ScoresCallback callback) {
    if (token_.empty() || !IsResourceName(leaderboardId))
        return ReportQueue::Post([callback] { callback(false, LeaderboardScores{}); });
    // A topCount of 0 still asks for one row, but the loop below compares with topCount itself and
    // keeps none. The same test cuts the list if the server sends more rows than asked.
    const int top = std::clamp(topCount, 1, kMaxTop);
    requests_.Send("GET", "/v1/leaderboards/" + leaderboardId + "?top=" + std::to_string(top), "", token_,
                   [callback, topCount](const HttpAnswer& answer) {
                       const auto body = answer.status == 200 ? ObjectBody(answer) : std::nullopt;
                       const bool shaped = body && body->contains("top") && (*body)["top"].is_array();
                       if (!shaped) {
                           engine::Log::Warning("HttpGamesServicesClient: scores not loaded: " + Describe(answer));
                           return callback(false, LeaderboardScores{});
                       }
                       LeaderboardScores scores;
                       for (const auto& value : (*body)["top"]) {
                           if (static_cast<int>(scores.top.size()) >= topCount) break;
                           if (auto entry = EntryOf(value)) scores.top.push_back(*entry);
                       }
                       // localUser stays empty when the server sends no "me" or a malformed one;
                       // the load still succeeds.
                       if (body->contains("me")) scores.localUser = EntryOf((*body)["me"]);
                       callback(true, scores);
                   });
}

void HttpGamesServicesClient::ShowLeaderboardUI() {
    if (openScreen_) openScreen_();
}

}  // namespace platform

namespace platform {

// Making the account and signing in are two requests, so a failure in the second leaves the
// account in place and reports the sign-in's reason.
void HttpGamesServicesClient::CreateAccount(const std::string& name, std::string password, AnswerCallback callback) {
    const std::string body = engine::Json{{"name", name}, {"password", password}}.dump();
    // Held only until the account exists, to sign in with it straight away.
    requests_.Send("POST", "/v1/players", body, "",
                   [this, name, password = std::move(password), callback](const HttpAnswer& answer) mutable {
                       if (answer.status == 201) return SignInAs(name, std::move(password), callback);
                       engine::Log::Warning("HttpGamesServicesClient: no account made: " + Describe(answer));
                       callback(AnswerOf(answer));
                   });
}

// Unlike SignInWithPassword, this never creates a player on a 401. Until a token arrives nothing
// is changed, so a failed attempt leaves an existing session and its file as they were.
void HttpGamesServicesClient::SignInAs(const std::string& name, std::string password, AnswerCallback callback) {
    const std::string body = engine::Json{{"name", name}, {"password", std::move(password)}}.dump();
    requests_.Send("POST", "/v1/sessions", body, "", [this, name, callback](const HttpAnswer& answer) {
        const auto reply = answer.status == 201 ? ObjectBody(answer) : std::nullopt;
        const auto token = reply ? engine::JsonAs<std::string>(reply->value("token", engine::Json())) : std::nullopt;
        if (!token) {
            engine::Log::Warning("HttpGamesServicesClient: sign-in failed: " + Describe(answer));
            return callback(AnswerOf(answer));
        }
        // From now on this is the player; a password given at start belongs to another.
        options_.name = name;
        // If it stayed, a later Authenticate could send the old player's password with the new
        // name.
        options_.password.reset();
        SignedIn(*token, name);
        callback(AccountAnswer::SignedIn);
    });
}

}  // namespace platform
