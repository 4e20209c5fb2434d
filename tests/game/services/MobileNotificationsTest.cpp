/*
 * Checks which calls MobileNotifications passes on to the client installed with SetClient, and in
 * what order. A recording client turns each call into one line of text, and the tests mostly
 * compare the whole list, so an extra, missing or swapped call fails. The status the client
 * reports is set by the test and decides whether an id is updated or sent again. The fixture
 * installs the recorder before each test and removes it afterwards, because the client is held in
 * static state that outlives a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/MobileNotifications.h"

namespace {

using platform::Notification;
using platform::NotificationStatus;
using Velmora::Notifications::MobileNotifications;

// Writes down every library call, and answers status questions as told.
class RecordingLibrary final : public platform::INotificationsClient {
public:
    // Returned by CheckScheduledNotificationStatus whatever the id, so a test sets it before the
    // send it should steer.
    NotificationStatus status = NotificationStatus::Unknown;
    std::vector<std::string> calls;

    void RegisterNotificationChannel(const platform::NotificationChannel& c) override {
        calls.push_back("register " + c.id + "/" + c.name + "/" + c.description +
                        (c.importance == platform::NotificationImportance::Default ? "/default" : "/other"));
    }
    void CancelAllDisplayedNotifications() override { calls.push_back("clear shown"); }
    int32_t SendNotification(const Notification& n, const std::string& channel) override {
        calls.push_back("send " + n.title + " on " + channel);
        return 1;
    }
    // The " as <id>" ending tells this overload from the one without an id, so the lists also
    // prove which of the two was chosen.
    void SendNotification(const Notification& n, const std::string& channel, int32_t id) override {
        calls.push_back("send " + n.title + " on " + channel + " as " + std::to_string(id));
    }
    NotificationStatus CheckScheduledNotificationStatus(int32_t id) override {
        calls.push_back("status " + std::to_string(id));
        return status;
    }
    void UpdateScheduledNotification(int32_t id, const Notification& n, const std::string& channel) override {
        calls.push_back("update " + std::to_string(id) + " to " + n.title + " on " + channel);
    }
    void CancelNotification(int32_t id) override { calls.push_back("cancel " + std::to_string(id)); }
};

class MobileNotificationsTest : public ::testing::Test {
protected:
    MobileNotificationsTest() { MobileNotifications::SetClient(&library); }
    // This body runs before the members are destroyed, so the static pointer is cleared while
    // library still exists.
    ~MobileNotificationsTest() override { MobileNotifications::SetClient(nullptr); }
    RecordingLibrary library;
    const engine::DateTime when{2027, 1, 31, 9, 0, 0, engine::DateTimeKind::Local};
};

TEST_F(MobileNotificationsTest, TheFirstUseRegistersTheChannelThenClearsTheShownNotificationsOnce) {
    MobileNotifications::SendNotification("a", "text", when);
    MobileNotifications::CancelNotification(3);
    MobileNotifications::SendNotification("b", "text", when);
    EXPECT_EQ(library.calls, (std::vector<std::string>{
                                 "register channel_id/Default Channel/Generic Notifications/default",
                                 "clear shown", "send a on channel_id", "cancel 3", "send b on channel_id"}));
    // A new library is set up again at its first use.
    RecordingLibrary next;
    MobileNotifications::SetClient(&next);
    MobileNotifications::CancelNotification(3);
    // Register, clear and cancel: the set-up is tied to the installed client and not done once per
    // process.
    EXPECT_EQ(next.calls.size(), 3u);
    EXPECT_EQ(next.calls.at(1), "clear shown");
}

TEST_F(MobileNotificationsTest, AnIdStillToFireIsReplacedAndAnyOtherIsSentAfresh) {
    const std::vector<std::pair<NotificationStatus, std::string>> cases = {
        {NotificationStatus::Scheduled, "update 7 to hello on channel_id"},
        {NotificationStatus::Delivered, "send hello on channel_id as 7"},
        {NotificationStatus::Unknown, "send hello on channel_id as 7"},
        {NotificationStatus::Unavailable, "send hello on channel_id as 7"},
    };
    // The two set-up calls are recorded here and wiped by the clear in the loop, which leaves just
    // the status question and its outcome in each list.
    MobileNotifications::CancelNotification(0);  // past the set-up
    for (const auto& [status, expected] : cases) {
        library.calls.clear();
        library.status = status;
        MobileNotifications::SendNotification("hello", "text", when, 7);
        EXPECT_EQ(library.calls, (std::vector<std::string>{"status 7", expected})) << expected;
    }
}

TEST_F(MobileNotificationsTest, WithNoLibraryNothingHappens) {
    // The fixture's recorder stays alive, so a call still sent to the earlier client would show up
    // in its list.
    MobileNotifications::SetClient(nullptr);
    MobileNotifications::SendNotification("hello", "text", when, 7);
    MobileNotifications::CancelNotification(7);
    EXPECT_TRUE(library.calls.empty());
}

}  // namespace
