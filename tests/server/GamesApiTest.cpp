/*
 * Sends HTTP requests to a running server and checks the status, the JSON reply and sometimes the
 * rows in Store(), once for each database backend. Tests sign players up through api and pass the
 * returned token with later calls. Time is the shared nowMs, which tests set by hand, so expiry
 * and rate limits need no waiting; only the slow-client test depends on real time. A test that
 * changes config calls RestartServer() before the requests that rely on the new values.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>

#include "ServerFixture.h"

namespace server_test {
namespace {

using engine::Json;

// Adds nothing to ServerTest; it gives these tests a suite name of their own, which the
// instantiation at the end binds to the backends.
class GamesApiTest : public ServerTest {};

TEST_P(GamesApiTest, PlayersAreUniqueByNameAndSignInNeedsTheirPassword) {
    EXPECT_EQ(api->CreatePlayer("Alice").status, 201);
    // Differs from the first sign-up in letter case and password, so only the case-blind name
    // comparison can cause the 409.
    const Answer again = api->CreatePlayer("aLICE", "another password");
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.body.value("code", ""), "name_taken");

    struct Case {
        const char* name;
        const char* password;
        int status;
    };
    const Case cases[] = {
        {"Alice", "correct horse", 201},
        {"alice", "correct horse", 201},  // names compare without ASCII case
        {"Alice", "correct horsE", 401},
        {"Alice", "", 401},
        {"Nobody", "correct horse", 401},
    };
    // A wrong password and an unknown name get the same status and code, so the reply does not
    // reveal which names exist.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.password);
        const Answer session = api->Send("POST", "/v1/sessions", Json{{"name", c.name}, {"password", c.password}});
        EXPECT_EQ(session.status, c.status);
        if (c.status == 201) {
            EXPECT_EQ(session.body.value("token", "").size(), 43u);
            // The name comes back as it was registered, not as it was typed: signing in as "alice"
            // still answers "Alice".
            EXPECT_EQ(session.body.value("name", ""), "Alice");
        } else {
            EXPECT_EQ(session.body.value("code", ""), "bad_credentials");
            EXPECT_FALSE(session.body.contains("token"));
        }
    }
}

TEST_P(GamesApiTest, TheStoreKeepsNeitherPasswordsNorTokensAsGiven) {
    ASSERT_EQ(api->CreatePlayer("Alice", "correct horse").status, 201);
    const Answer session = api->Send("POST", "/v1/sessions", Json{{"name", "Alice"}, {"password", "correct horse"}});
    const std::string token = session.body.value("token", "");
    const auto player = Store().FindPlayer("Alice");
    ASSERT_TRUE(player);
    // rfind with position 0 can only match at the start, so this checks the prefix: the stored
    // text must be an Argon2id hash.
    EXPECT_EQ(player->passwordHash.rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(player->passwordHash.find("correct horse"), std::string::npos);
    EXPECT_FALSE(Store().FindSession(token, nowMs));  // looked up by digest only
    EXPECT_TRUE(Store().FindSession(server::Credentials::TokenDigest(token), nowMs));
}

TEST_P(GamesApiTest, UnusableNamesAndPasswordsAreRefused) {
    struct Case {
        std::string name;
        std::string password;
        const char* code;
    };
    // Each row has one unusable field and one good one, so the expected code can only come from
    // the bad field. Blank, control-character and 41-character names fail, as do passwords of 5
    // and 1025 characters.
    const Case cases[] = {
        {"", "correct horse", "invalid_name"},
        {"   ", "correct horse", "invalid_name"},
        {std::string(41, 'x'), "correct horse", "invalid_name"},
        {"tab\there", "correct horse", "invalid_name"},
        {"Bob", "short", "invalid_password"},
        {"Bob", std::string(1025, 'p'), "invalid_password"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " / " + std::to_string(c.password.size()));
        const Answer answer = api->CreatePlayer(c.name, c.password);
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(answer.body.value("code", ""), c.code);
    }
    // "Bob" is an acceptable name, so his absence shows that a refused password stops the player
    // from being stored.
    EXPECT_FALSE(Store().FindPlayer("Bob"));
}

// The names hold SQL quotes, a statement separator, a comment mark and LIKE wildcards. Each one is
// stored, signed in and read back from the leaderboard, so it passes through several queries and
// must return unchanged.
TEST_P(GamesApiTest, SqlMetacharactersInNamesAreOnlyText) {
    const std::string names[] = {"Robert'); DROP TABLE players;--", "a\" OR \"1\"=\"1", "%_\\x"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string token = api->SignUp(name);
        ASSERT_FALSE(token.empty());
        ASSERT_EQ(api->Send("POST", "/v1/leaderboards/high/scores", Json{{"score", 7}}, token).status, 200);
        const Answer board = api->Call("GET", "/v1/leaderboards/high", "", token);
        EXPECT_EQ(board.body["me"].value("player", ""), name);
    }
    const std::string token = api->SignUp("Carol");
    // Carol has posted no score and is not listed, so exactly the three odd names remain. This
    // also shows that the first name did no harm to the tables.
    EXPECT_EQ(api->Call("GET", "/v1/leaderboards/high", "", token).body["top"].size(), 3u);
    // A wildcard in a name matches only itself.
    EXPECT_EQ(api->Send("POST", "/v1/sessions", Json{{"name", "%"}, {"password", "correct horse"}}).status, 401);
}

// A write must name the version it replaces, with 0 meaning that no save exists yet, and each
// success adds one. Here base 0 gives version 1 and base 1 gives version 2; then 0, 1 and 3 are
// all refused. This keeps one device from silently overwriting what another has saved.
TEST_P(GamesApiTest, SavedGamesAreVersionedAndAStaleWriteIsRefused) {
    const std::string token = api->SignUp("Alice");
    EXPECT_EQ(api->Call("GET", "/v1/saves/wallet.sav", "", token).status, 404);

    // The save's time must come from the server's clock. The odd 500 ms would be lost if the time
    // were cut to whole seconds anywhere on the way.
    nowMs = 1'800'000'000'500;
    const Answer first = api->Send(
        "PUT", "/v1/saves/wallet.sav",
        Json{{"data", "{\"coins\":5}"}, {"baseVersion", 0}, {"playedSeconds", 60}, {"description", "Saved at: x"}},
        token);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body.value("version", 0), 1);
    EXPECT_EQ(first.body.value("savedAt", 0LL), 1'800'000'000'500LL);

    const Answer read = api->Call("GET", "/v1/saves/wallet.sav", "", token);
    ASSERT_EQ(read.status, 200);
    EXPECT_EQ(read.body.value("data", ""), "{\"coins\":5}");
    EXPECT_EQ(read.body.value("version", 0), 1);
    EXPECT_EQ(read.body.value("playedSeconds", 0), 60);
    EXPECT_EQ(read.body.value("description", ""), "Saved at: x");
    EXPECT_EQ(read.body.value("savedAt", 0LL), 1'800'000'000'500LL);

    EXPECT_EQ(api->WriteSave(token, "wallet.sav", "{\"coins\":9}", 1).body.value("version", 0), 2);
    struct Stale {
        int64_t base;
    };
    // 3 is ahead of the current version 2, so the base has to be equal to it; being at least as
    // high is not enough. The reply carries currentVersion, which tells the client what it has to
    // catch up with.
    for (const Stale stale : {Stale{0}, Stale{1}, Stale{3}}) {
        SCOPED_TRACE(stale.base);
        const Answer refused = api->WriteSave(token, "wallet.sav", "{\"coins\":1}", stale.base);
        EXPECT_EQ(refused.status, 409);
        EXPECT_EQ(refused.body.value("code", ""), "version_conflict");
        EXPECT_EQ(refused.body.value("currentVersion", 0), 2);
    }
    EXPECT_EQ(api->Call("GET", "/v1/saves/wallet.sav", "", token).body.value("data", ""), "{\"coins\":9}");

    EXPECT_EQ(api->Call("DELETE", "/v1/saves/wallet.sav", "", token).status, 204);
    EXPECT_EQ(api->Call("GET", "/v1/saves/wallet.sav", "", token).status, 404);
    EXPECT_EQ(api->Call("DELETE", "/v1/saves/wallet.sav", "", token).status, 404);
    EXPECT_EQ(api->WriteSave(token, "wallet.sav", "{}", 2).status, 409);  // nothing to replace
    // Deleting also forgets the version count: a new save starts from base 0 and becomes version 1
    // again, not 3.
    EXPECT_EQ(api->WriteSave(token, "wallet.sav", "{}", 0).body.value("version", 0), 1);
}

TEST_P(GamesApiTest, ASavedGameHoldsAnyTextUpToTheCap) {
    const std::string token = api->SignUp("Alice");
    // The explicit length of 10 keeps the text after the NUL, where a plain C string would end
    // after "nul". The last text is exactly at the cap and made of quotes, each of which takes two
    // characters when escaped in JSON, so the cap must count the decoded data and not the request
    // body.
    const std::string texts[] = {std::string("nul\0inside", 10), "\xc3\xa9t\xc3\xa9 \xf0\x9f\x8d\x9e", "",
                                 std::string(server::ServerConfig::kMaxSaveBytes, '"')};
    int n = 0;
    for (const std::string& text : texts) {
        const std::string name = "text" + std::to_string(n++) + ".sav";
        SCOPED_TRACE(name);
        ASSERT_EQ(api->WriteSave(token, name, text, 0).status, 200);
        // The "?" default keeps a reply without a data field from passing as the empty text.
        EXPECT_EQ(api->Call("GET", "/v1/saves/" + name, "", token).body.value("data", "?"), text);
    }
}

// Both players use the same file name, so saves must be looked up by owner as well as by name. Bob
// gets the same 404 as for a save that nobody has.
TEST_P(GamesApiTest, OnePlayersSavesAreOutOfAnothersReach) {
    const std::string alice = api->SignUp("Alice");
    const std::string bob = api->SignUp("Bob");
    ASSERT_EQ(api->WriteSave(alice, "wallet.sav", "alice's", 0).status, 200);

    EXPECT_EQ(api->Call("GET", "/v1/saves/wallet.sav", "", bob).status, 404);
    EXPECT_EQ(api->Call("DELETE", "/v1/saves/wallet.sav", "", bob).status, 404);
    // Version 1 exists for Alice only. Bob has nothing to replace, so his base of 1 conflicts and
    // only 0 works.
    EXPECT_EQ(api->WriteSave(bob, "wallet.sav", "bob's", 1).status, 409);
    EXPECT_EQ(api->WriteSave(bob, "wallet.sav", "bob's", 0).status, 200);

    EXPECT_EQ(api->Call("GET", "/v1/saves/wallet.sav", "", alice).body.value("data", ""), "alice's");
    EXPECT_EQ(api->Call("GET", "/v1/saves/wallet.sav", "", bob).body.value("data", ""), "bob's");
}

TEST_P(GamesApiTest, TheLeaderboardKeepsEachPlayersBestAndRanksTies) {
    struct Post {
        const char* player;
        int64_t score;
    };
    // Bob and Dora each post a lower score after their best, which must not replace it. Alice,
    // Carl and Dora tie at 300 and are posted out of name order.
    const Post posts[] = {{"Dora", 300}, {"Bob", 500}, {"Carl", 300}, {"Bob", 200}, {"Alice", 300},
                          {"Erin", -5},  {"Dora", 299}};
    std::map<std::string, std::string> tokens;
    for (const Post& post : posts) {
        // Indexing creates an empty token on a player's first post, which triggers the sign-up.
        // Later posts find it filled in, so nobody is registered twice.
        std::string& token = tokens[post.player];
        if (token.empty()) token = api->SignUp(post.player);
        ASSERT_EQ(api->Send("POST", "/v1/leaderboards/high/scores", Json{{"score", post.score}}, token).status, 200);
    }
    const Answer improved = api->Send("POST", "/v1/leaderboards/high/scores", Json{{"score", 250}}, tokens["Erin"]);
    EXPECT_EQ(improved.body.value("best", 0), 250);
    // Rank is one more than the number of players with a higher score. Bob's 500 and the three at
    // 300 are above 250, so Erin is 5th and the tie leaves ranks 3 and 4 unused.
    EXPECT_EQ(improved.body.value("rank", 0), 5);
    const Answer kept = api->Send("POST", "/v1/leaderboards/high/scores", Json{{"score", 1}}, tokens["Bob"]);
    EXPECT_EQ(kept.body.value("best", 0), 500);

    // top=4 leaves out Erin, who is fifth. The tied players are expected in name order, although
    // Dora posted first.
    const Answer board = api->Call("GET", "/v1/leaderboards/high?top=4", "", tokens["Dora"]);
    ASSERT_EQ(board.status, 200);
    const Json expected = Json::parse(R"([
        {"rank": 1, "player": "Bob", "score": 500},
        {"rank": 2, "player": "Alice", "score": 300},
        {"rank": 2, "player": "Carl", "score": 300},
        {"rank": 2, "player": "Dora", "score": 300}])");
    EXPECT_EQ(board.body["top"], expected);
    EXPECT_EQ(board.body["me"], Json::parse(R"({"rank": 2, "player": "Dora", "score": 300})"));

    // Each board name has its own scores: with nothing posted to "weekly", the list is empty and
    // "me" is null instead of a row with score 0.
    const Answer other = api->Call("GET", "/v1/leaderboards/weekly", "", tokens["Dora"]);
    EXPECT_EQ(other.body["top"], Json::array());
    EXPECT_TRUE(other.body["me"].is_null());
}

// Stores one save and one score, sends a long list of unusable requests, then checks that both are
// as they were. Every refusal must also have the same shape: a status, a code and a message.
TEST_P(GamesApiTest, BadInputIsAnsweredAndChangesNothing) {
    const std::string token = api->SignUp("Alice");
    ASSERT_EQ(api->WriteSave(token, "kept.sav", "original", 0).status, 200);
    ASSERT_EQ(api->Send("POST", "/v1/leaderboards/high/scores", Json{{"score", 10}}, token).status, 200);
    // Nesting this deep could exhaust the stack of a recursive parser, so it must be refused as
    // malformed. The next text nests only 70 levels, inside an otherwise well-formed object, to
    // show that the limit also holds for a field's value.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepData = "{\"data\":" + std::string(70, '[') + std::string(70, ']') + ",\"baseVersion\":1}";

    struct Case {
        const char* what;
        std::string method;
        std::string path;
        std::string body;
        std::string token;
        int status;
        const char* code;
    };
    const std::string kept = "/v1/saves/kept.sav";
    const std::string scores = "/v1/leaderboards/high/scores";
    // Most save rows use baseVersion 1, the current version, so a version conflict cannot hide the
    // fault being tested. Body caps differ by endpoint: 200,000 brackets sent to a save get as far
    // as the parser, while some 20,000 spaces sent to the scores are too large. The score
    // 9223372036854775808 is one more than a signed 64-bit integer holds, and the forged token has
    // the length of a real one.
    const Case cases[] = {
        {"malformed JSON", "PUT", kept, "{\"data\": \"x\", \"baseVersion\": 1", token, 400, "malformed_json"},
        {"not an object", "PUT", kept, "[\"x\", 1]", token, 400, "malformed_json"},
        {"deep nesting", "PUT", kept, deep, token, 400, "malformed_json"},
        {"deep value", "PUT", kept, deepData, token, 400, "malformed_json"},
        {"save over the cap", "PUT", kept,
         Json{{"data", std::string(server::ServerConfig::kMaxSaveBytes + 1, 'x')}, {"baseVersion", 1}}.dump(),
         token, 413, "save_too_large"},
        {"body over any cap", "PUT", kept, std::string(server::ServerConfig::kMaxSaveBodyBytes + 1, ' '), token,
         413, "body_too_large"},
        {"small body over its cap", "POST", scores, "{\"score\": 1" + std::string(20000, ' ') + "}", token, 413,
         "body_too_large"},
        {"data not a string", "PUT", kept, R"({"data": 5, "baseVersion": 1})", token, 400, "bad_field"},
        {"version not a number", "PUT", kept, R"({"data": "x", "baseVersion": "1"})", token, 400, "bad_field"},
        {"version a float", "PUT", kept, R"({"data": "x", "baseVersion": 1.0})", token, 400, "bad_field"},
        {"version negative", "PUT", kept, R"({"data": "x", "baseVersion": -1})", token, 400, "bad_field"},
        {"version missing", "PUT", kept, R"({"data": "x"})", token, 400, "bad_field"},
        {"unknown field", "PUT", kept, R"({"data": "x", "baseVersion": 1, "owner": 2})", token, 400,
         "unknown_field"},
        {"score a string", "POST", scores, R"({"score": "99"})", token, 400, "bad_field"},
        {"score a bool", "POST", scores, R"({"score": true})", token, 400, "bad_field"},
        {"score too big", "POST", scores, R"({"score": 9223372036854775808})", token, 400, "bad_field"},
        {"score unknown field", "POST", scores, R"({"score": 99, "player": "Bob"})", token, 400, "unknown_field"},
        {"no token", "PUT", kept, R"({"data": "x", "baseVersion": 1})", "", 401, "unauthorized"},
        {"bad token", "PUT", kept, R"({"data": "x", "baseVersion": 1})", "not-a-token", 401, "unauthorized"},
        {"forged token", "POST", scores, R"({"score": 99})", std::string(43, 'A'), 401, "unauthorized"},
        {"dot name", "PUT", "/v1/saves/.hidden", R"({"data": "x", "baseVersion": 0})", token, 400,
         "invalid_name"},
        {"dot dot", "GET", "/v1/saves/..", "", token, 400, "invalid_name"},
        {"space in name", "PUT", "/v1/saves/a%20b", R"({"data": "x", "baseVersion": 0})", token, 400,
         "invalid_name"},
        {"quote in name", "PUT", "/v1/saves/a'--", R"({"data": "x", "baseVersion": 0})", token, 400,
         "invalid_name"},
        {"long name", "PUT", "/v1/saves/" + std::string(101, 'n'), R"({"data": "x", "baseVersion": 0})", token,
         400, "invalid_name"},
        {"bad board", "POST", "/v1/leaderboards/x;y/scores", R"({"score": 99})", token, 400, "invalid_name"},
        {"top zero", "GET", "/v1/leaderboards/high?top=0", "", token, 400, "bad_field"},
        {"top text", "GET", "/v1/leaderboards/high?top=ten", "", token, 400, "bad_field"},
        {"unknown endpoint", "GET", "/v1/admin", "", token, 404, "not_found"},
        {"player missing password", "POST", "/v1/players", R"({"name": "Zed"})", "", 400, "bad_field"},
        {"player unknown field", "POST", "/v1/players", R"({"name": "Zed", "password": "long enough", "admin": 1})",
         "", 400, "unknown_field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = api->Call(c.method, c.path, c.body, c.token);
        EXPECT_EQ(answer.status, c.status);
        // Only the first 200 characters of the reply are printed, which keeps a failure readable.
        EXPECT_EQ(answer.body.value("code", ""), c.code) << answer.raw.substr(0, 200);
        EXPECT_TRUE(answer.body.contains("message"));
        // Error replies must not pass the text of a database query on to the client.
        EXPECT_EQ(answer.raw.find("SELECT"), std::string::npos);
    }
    // Version 1 proves that none of the writes was accepted, which the text alone would not show
    // if the same data had been written again. Likewise the score is still 10 and the board has
    // one row.
    const Answer save = api->Call("GET", kept, "", token);
    EXPECT_EQ(save.body.value("data", ""), "original");
    EXPECT_EQ(save.body.value("version", 0), 1);
    const Answer board = api->Call("GET", "/v1/leaderboards/high", "", token);
    EXPECT_EQ(board.body["me"].value("score", 0), 10);
    EXPECT_EQ(board.body["top"].size(), 1u);
    EXPECT_FALSE(Store().FindPlayer("Zed"));
    EXPECT_EQ(api->Call("GET", "/health").status, 200);
}

TEST_P(GamesApiTest, ATokenEndsWhenItExpiresOrIsSignedOut) {
    config.tokenLifetimeSeconds = 3600;
    RestartServer();
    const std::string token = api->SignUp("Alice");
    ASSERT_FALSE(token.empty());
    const Answer session0 = api->Call("GET", "/v1/sessions", "", token);
    EXPECT_EQ(session0.body.value("name", ""), "Alice");
    // The lifetime is set in seconds but the clock counts milliseconds, so 3600 s adds 3,600,000.
    EXPECT_EQ(session0.body.value("expiresAt", 0LL), nowMs + 3600 * 1000);
    // Stops one millisecond before expiresAt, where the token still works. The next step lands
    // exactly on expiresAt, where it is already refused, so the end of the lifetime is exclusive.
    nowMs += 3600 * 1000 - 1;
    EXPECT_EQ(api->Call("GET", "/v1/leaderboards/high", "", token).status, 200);
    nowMs += 1;
    const Answer expired = api->Call("GET", "/v1/leaderboards/high", "", token);
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.body.value("code", ""), "unauthorized");

    const Answer session = api->Send("POST", "/v1/sessions", Json{{"name", "Alice"}, {"password", "correct horse"}});
    const std::string fresh = session.body.value("token", "");
    EXPECT_NE(fresh, token);
    EXPECT_EQ(api->Call("GET", "/v1/leaderboards/high", "", fresh).status, 200);
    // Signing out ends the session at once, although the clock has not moved and the token has
    // nearly its whole lifetime left.
    EXPECT_EQ(api->Call("DELETE", "/v1/sessions", "", fresh).status, 204);
    EXPECT_EQ(api->Call("GET", "/v1/leaderboards/high", "", fresh).status, 401);
}

// The clock stands still until the test moves it, so a limit gains nothing between requests and
// the counts are exact. Sign-ups draw on a limit for the address, other calls on one for the
// token.
TEST_P(GamesApiTest, EachTokenAndEachAddressHasItsOwnRateLimit) {
    config.requestsPerSecond = 1;
    config.requestBurst = 3;
    config.signInsPerSecond = 1;
    config.signInBurst = 4;
    RestartServer();
    const std::string alice = api->SignUp("Alice");
    const std::string bob = api->SignUp("Bob");  // four sign-in requests: the address's whole burst
    EXPECT_EQ(api->CreatePlayer("Carol").status, 429);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(api->Call("GET", "/v1/leaderboards/high", "", alice).status, 200);
    const Answer limited = api->Call("GET", "/v1/leaderboards/high", "", alice);
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.body.value("code", ""), "rate_limited");
    // Alice has used up her three requests, but Bob's token has its own allowance and is still
    // served.
    EXPECT_EQ(api->Call("GET", "/v1/leaderboards/high", "", bob).status, 200);
    // One second at a rate of 1 gives back one request, not the whole burst. Alice therefore gets
    // one answer and then 429 again, and the address can make one more sign-up, which lets Carol
    // in.
    nowMs += 1000;
    EXPECT_EQ(api->Call("GET", "/v1/leaderboards/high", "", alice).status, 200);
    EXPECT_EQ(api->Call("GET", "/v1/leaderboards/high", "", alice).status, 429);
    EXPECT_EQ(api->CreatePlayer("Carol").status, 201);
}

// Opens connections that send part of a request and then go quiet. The server must keep answering
// others in the meantime and drop the silent client after its read timeout.
TEST_P(GamesApiTest, ASlowClientIsCutOffAndOthersAreServedMeanwhile) {
    config.readTimeoutSeconds = 1;
    RestartServer();
    struct Stall {
        const char* what;
        std::string sent;
    };
    // The first text lacks the blank line that ends the headers. The second promises a body of 60
    // bytes but sends 17, so the server is left waiting at a different stage of reading.
    const Stall stalls[] = {
        {"headers never end", "POST /v1/players HTTP/1.1\r\nHost: x\r\n"},
        {"body never ends",
         "POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 60\r\n\r\n{\"name\": \"Slow\", "},
    };
    for (const Stall& stall : stalls) {
        SCOPED_TRACE(stall.what);
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(send(fd, stall.sent.data(), stall.sent.size(), 0), static_cast<ssize_t>(stall.sent.size()));

        // Sent while the stalled connection is still open, so it fails if one waiting client holds
        // up the whole server.
        EXPECT_EQ(api->Call("GET", "/health").status, 200);
        // The server gives up on the silent client: its socket reaches end of stream (after any error reply).
        pollfd wait{fd, POLLIN, 0};
        // Each round waits up to 20 seconds for data. Bytes of an error reply are read and dropped
        // and the loop goes on; recv returning 0 or an error means the connection has ended. If
        // nothing arrives in time, poll returns 0 and closed stays false, so the test fails
        // instead of hanging.
        bool closed = false;
        char buffer[512];
        while (!closed && poll(&wait, 1, 20'000) == 1) closed = recv(fd, buffer, sizeof buffer, 0) <= 0;
        EXPECT_TRUE(closed);
        close(fd);
    }
    EXPECT_FALSE(Store().FindPlayer("Slow"));
    EXPECT_EQ(api->Call("GET", "/health").status, 200);
}

// Runs every test above once per backend, so SQLite and PostgreSQL have to give the same answers.
// BackendName supplies the suffix in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, GamesApiTest, testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace server_test
