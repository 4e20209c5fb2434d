/*
 * Gates every attempt to open a web page. OpenURL checks the form of the address, then the allowed
 * list, then whether a launcher is set; the first check that fails logs a line and returns false.
 * The list and the launcher are shared by the whole process, so AllowUrl has to run before OpenURL
 * for the same text.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
Application::UrlOpener g_opener;
std::vector<std::string> g_allowed;
constexpr size_t kMaxUrlBytes = 2048;
}  // namespace

void Application::SetUrlOpener(UrlOpener opener) { g_opener = std::move(opener); }

void Application::AllowUrl(std::string_view url) {
    if (std::find(g_allowed.begin(), g_allowed.end(), url) == g_allowed.end()) g_allowed.emplace_back(url);
}

void Application::ForgetAllowedUrls() { g_allowed.clear(); }

bool Application::IsWebAddress(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    // Refusing the bare scheme (8 bytes) also keeps the index below in range.
    if (url.size() <= scheme.size() || url.size() > kMaxUrlBytes || !url.starts_with(scheme)) return false;
    if (url[scheme.size()] == '/') return false;  // no host
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would otherwise compare as negative and be
        // refused.
        const auto b = static_cast<unsigned char>(c);
        return b <= 0x20 || b == 0x7f;
    });
}

bool Application::OpenURL(std::string_view url) {
    const std::string shown(url.substr(0, 120));
    if (!IsWebAddress(url)) {
        Log::Warning("Application: not opening '" + shown + "': only https:// web addresses are opened");
        return false;
    }
    if (std::find(g_allowed.begin(), g_allowed.end(), url) == g_allowed.end()) {
        Log::Warning("Application: not opening " + shown + ": the settings do not name it");
        return false;
    }
    if (!g_opener) {
        Log::Info("Application: no browser in this run; " + shown + " is not opened");
        return false;
    }
    return g_opener(std::string(url));
}

}  // namespace engine
