/*
 * Checks that OpenURL hands an address to the installed opener only if it is a well-formed https
 * address that has been allowed, and otherwise returns false with a log message. The opener and
 * the allowed addresses are static state of Application, so the fixture sets both before each test
 * and clears both after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

using engine::Application;

namespace {
class OpenUrl : public ::testing::Test {
protected:
    OpenUrl() {
        Application::AllowUrl("https://example.com/privacy");
        // The opener only records the address and reports success, so no browser starts. It
        // captures the fixture, so the destructor has to remove it.
        Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~OpenUrl() override {
        Application::SetUrlOpener(nullptr);
        Application::ForgetAllowedUrls();
    }
    std::vector<std::string> opened;
};
}  // namespace

TEST_F(OpenUrl, OnlyAllowedHttpsAddressesReachTheLauncher) {
    struct Case {
        std::string url;
        bool opened;
        const char* logged;
    };
    // The first two cases share a host and differ in the path, so allowing one address does not
    // allow its whole site.
    for (const Case& c : {Case{"https://example.com/privacy", true, nullptr},
                          Case{"https://example.com/other", false, "the settings do not name it"},
                          Case{"http://example.com/privacy", false, "only https:// web addresses"},
                          Case{"file:///etc/passwd", false, "only https:// web addresses"},
                          Case{"https://", false, "only https://"},
                          Case{"https:///path", false, "only https://"},
                          Case{"https://example.com/a b", false, "only https://"},
                          Case{"https://example.com/\n--help", false, "only https://"},
                          Case{"javascript:alert(1)", false, "only https://"},
                          Case{"https://" + std::string(3000, 'a'), false, "only https://"}}) {
        // Shortened so that the address of 3008 characters does not flood the output of a failure.
        SCOPED_TRACE(c.url.substr(0, 40));
        opened.clear();
        engine::LogCapture log;
        EXPECT_EQ(Application::OpenURL(c.url), c.opened);
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged));
        }
    }
}

TEST_F(OpenUrl, WithNoLauncherTheRunSaysSoAndOpensNothing) {
    Application::SetUrlOpener(nullptr);
    engine::LogCapture log;
    // The address is an allowed one, so the missing opener is the only reason left to refuse it.
    EXPECT_FALSE(Application::OpenURL("https://example.com/privacy"));
    EXPECT_TRUE(log.Contains("no browser in this run"));
}
