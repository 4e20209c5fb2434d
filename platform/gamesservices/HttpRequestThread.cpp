/*
 * Runs HTTP requests on a worker thread and returns their answers on the main thread. Send puts a
 * Call in the queue and posts Deliver; the worker takes calls from the front, performs them
 * unlocked and marks them done; Deliver then runs the callback, or posts itself again while the
 * answer is outstanding. The queue, the stopping flag and each call's done flag are guarded by one
 * mutex, with one condition variable for both directions. Service addresses and resource names are
 * also checked here, before they become part of a request.
 */
#include "platform/gamesservices/HttpRequestThread.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "platform/gamesservices/ReportQueue.h"

namespace platform {

// Refusing a leading dot rules out "." and "..", which would change the path they are put in.
bool IsResourceName(std::string_view name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

std::optional<ServiceUrl> ServiceUrl::Parse(const std::string& text, std::string& why) {
    const size_t schemeEnd = text.find("://");
    const std::string scheme = schemeEnd == std::string::npos ? "" : text.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") {
        why = "the games service is an http:// or https:// address";
        return std::nullopt;
    }
    // Skips the three characters of "://": with scheme "http", schemeEnd is 4 and the host starts
    // at 7.
    const size_t hostStart = schemeEnd + 3;
    const size_t pathStart = text.find('/', hostStart);
    const std::string host = text.substr(hostStart, pathStart == std::string::npos ? std::string::npos
                                                                                   : pathStart - hostStart);
    // An "@" would bring user details into the address, and "?" or "#" would start a query or
    // fragment before any path. A port passes as part of the host.
    const bool hostOk = !host.empty() && host.find_first_of("@?# \t\r\n") == std::string::npos;
    if (!hostOk) {
        why = "the games service address has no usable host";
        return std::nullopt;
    }
    // Request paths start with "/v1", so the prefix must not end in a slash: "/games//" becomes
    // "/games", and a lone "/" becomes empty.
    ServiceUrl url{scheme + "://" + host, pathStart == std::string::npos ? "" : text.substr(pathStart)};
    while (!url.prefix.empty() && url.prefix.back() == '/') url.prefix.pop_back();
    if (url.prefix.find_first_of("?# \t\r\n") != std::string::npos) {
        why = "the games service address has a query or spaces in its path";
        return std::nullopt;
    }
    return url;
}

// One request and its answer, shared by the worker and the posted Deliver. The worker writes the
// answer before it sets done and does not touch the call afterwards, so Deliver may read the
// answer unlocked once it has seen done.
struct HttpRequestThread::Call {
    std::string method, path, body, token;
    AnswerCallback onAnswer;
    HttpAnswer answer;
    bool done = false;  // under Shared::mutex
};

struct HttpRequestThread::Shared {
    ServiceUrl url;
    std::chrono::seconds timeout;
    bool lockstep;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::shared_ptr<Call>> queue;
    bool stopping = false;
    std::thread worker;

    // The HTTP client lives on the worker's stack and is used by this thread alone, with its
    // connection kept open between calls.
    void Work() {
        httplib::Client http(url.origin);
        http.set_connection_timeout(timeout);
        http.set_read_timeout(timeout);
        http.set_write_timeout(timeout);
        http.set_keep_alive(true);
        http.set_tcp_nodelay(true);
        for (;;) {
            std::shared_ptr<Call> call;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stopping || !queue.empty(); });
                // Checked before the queue, so calls still waiting at shutdown are not sent.
                if (stopping) return;
                call = queue.front();
                queue.pop_front();
            }
            // The mutex is free during the network call, so Send does not block the main thread
            // behind a slow server.
            HttpAnswer answer = Perform(http, *call);
            std::lock_guard lock(mutex);
            call->answer = std::move(answer);
            call->done = true;
            changed.notify_all();
        }
    }

    // An empty token sends no Authorization header. Any method other than GET, PUT or POST goes
    // out as DELETE.
    HttpAnswer Perform(httplib::Client& http, const Call& call) {
        httplib::Headers headers;
        if (!call.token.empty()) headers.emplace("Authorization", "Bearer " + call.token);
        const std::string path = url.prefix + call.path;
        httplib::Result result = call.method == "GET"  ? http.Get(path.c_str(), headers)
                                 : call.method == "PUT" ? http.Put(path.c_str(), headers, call.body, "application/json")
                                 : call.method == "POST"
                                     ? http.Post(path.c_str(), headers, call.body, "application/json")
                                     : http.Delete(path.c_str(), headers, call.body, "application/json");
        // No result means the exchange itself failed; the default answer carries status 0, which
        // callers read as unreachable.
        if (!result) return {};
        return {result->status, result->body};
    }
};

HttpRequestThread::HttpRequestThread(ServiceUrl url, std::chrono::seconds timeout, bool lockstep)
    : shared_(std::make_shared<Shared>()) {
    shared_->url = std::move(url);
    shared_->timeout = timeout;
    shared_->lockstep = lockstep;
    // A raw pointer is enough because the destructor joins the worker before it lets go of
    // shared_. The thread starts last, when the fields it reads are set.
    shared_->worker = std::thread([shared = shared_.get()] { shared->Work(); });
}

HttpRequestThread::~HttpRequestThread() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->changed.notify_all();
    }
    shared_->worker.join();
}

void HttpRequestThread::Send(std::string method, std::string path, std::string body, std::string token,
                             AnswerCallback onAnswer) {
    auto call = std::make_shared<Call>();
    call->method = std::move(method);
    call->path = std::move(path);
    call->body = std::move(body);
    call->token = std::move(token);
    call->onAnswer = std::move(onAnswer);
    {
        std::lock_guard lock(shared_->mutex);
        shared_->queue.push_back(call);
        shared_->changed.notify_all();
    }
    // Holds Shared only weakly, so a posted delivery does not keep it alive and finds out when the
    // owner is gone.
    ReportQueue::Post([weak = std::weak_ptr<Shared>(shared_), call] { Deliver(weak, call); });
}

void HttpRequestThread::Deliver(std::weak_ptr<Shared> weak, std::shared_ptr<Call> call) {
    const std::shared_ptr<Shared> shared = weak.lock();
    if (!shared) return;  // the client is gone; nobody is left to tell
    {
        std::unique_lock lock(shared->mutex);
        if (shared->lockstep) {
            // Queued calls ahead of this one each get their own time-out, so wait for all of them.
            const auto limit = shared->timeout * 3 * static_cast<int>(1 + shared->queue.size());
            shared->changed.wait_for(lock, limit, [&] { return call->done || shared->stopping; });
        }
        if (!call->done) {
            // Callbacks and posts run without the mutex, since a callback often calls Send, which
            // locks it again.
            lock.unlock();
            if (!shared->lockstep) {
                ReportQueue::Post([weak, call] { Deliver(weak, call); });
                return;
            }
            engine::Log::Warning("HttpRequestThread: no answer from the games service in time");
            // Nothing is posted again after this, so an answer that arrives later is dropped and
            // the callback still runs once.
            if (call->onAnswer) call->onAnswer(HttpAnswer{});
            return;
        }
    }
    if (call->onAnswer) call->onAnswer(call->answer);
}

}  // namespace platform
