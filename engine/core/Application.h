#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Opening a web page in the player's browser. Only https:// addresses that were allowed first (the game
// allows the ones its settings name) are handed on, so no other text ever reaches the browser launcher.
// With no launcher (headless runs, tests) the page is not opened and a line says so.
class Application {
public:
    // True when the launcher took the address.
    using UrlOpener = std::function<bool(const std::string& url)>;

    static void SetUrlOpener(UrlOpener opener);
    static void AllowUrl(std::string_view url);
    static void ForgetAllowedUrls();

    // True when the address was handed to the launcher and it took it; every refusal logs why.
    static bool OpenURL(std::string_view url);
    // https://, a host, and no spaces or control characters.
    static bool IsWebAddress(std::string_view url);
};

}  // namespace engine
