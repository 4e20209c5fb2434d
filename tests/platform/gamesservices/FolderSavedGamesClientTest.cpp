/*
 * Exercises a saved games client that keeps its records as files in a folder standing in for the
 * cloud. A record is opened by name first, and the metadata that returns is what reading,
 * committing and deleting ask for. Open, ReadData and Commit answer through a callback in the next
 * engine frame, which the fixture's helpers turn into plain return values; Delete acts at once.
 * The tests also look at the folder directly, to see what a call created, removed or left alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/NestedJson.h"
#include "engine/storage/TempFolder.h"
#include "platform/gamesservices/CloudFolder.h"
#include "platform/gamesservices/FolderSavedGamesClient.h"

namespace platform {
namespace {

// Points the cloud at a fresh folder for the test and puts the previous setting back.
class FolderSavedGamesClientTest : public ::testing::Test {
protected:
    FolderSavedGamesClientTest() : previous_(CloudFolder::Override()) {
        // Runs after the members are built, so previous_ already holds the old setting when it is
        // replaced.
        CloudFolder::SetOverride(cloud_.Path());
    }
    // The body runs before the members are destroyed, so the override no longer points at cloud_
    // when that folder object goes.
    ~FolderSavedGamesClientTest() override { CloudFolder::SetOverride(previous_); }

    struct Opened {
        SavedGameRequestStatus status;
        SavedGameMetadata metadata;
    };

    Opened Open(const std::string& name) {
        std::optional<Opened> result;
        // The callback writes to a local variable by reference, so the answer has to arrive in the
        // single frame run below, before this helper returns.
        client_.Open(name, [&](SavedGameRequestStatus s, const SavedGameMetadata& m) {
            result = Opened{s, m};
        });
        EXPECT_FALSE(result) << "answered inside the call";
        engine_.Frame();
        EXPECT_TRUE(result);
        // Without an answer the caller gets an error status and empty metadata, so a test fails on
        // its checks instead of reading an empty optional.
        return result.value_or(Opened{SavedGameRequestStatus::InternalError, {}});
    }

    std::pair<SavedGameRequestStatus, std::string> Read(const SavedGameMetadata& metadata) {
        std::optional<std::pair<SavedGameRequestStatus, std::string>> result;
        client_.ReadData(metadata, [&](SavedGameRequestStatus s, const std::string& d) { result = {s, d}; });
        EXPECT_FALSE(result);
        engine_.Frame();
        return result.value_or(std::pair{SavedGameRequestStatus::InternalError, std::string()});
    }

    Opened Commit(const SavedGameMetadata& metadata, std::string description, int64_t playedTicks,
                  std::string data) {
        std::optional<Opened> result;
        // Works like Open: no answer is allowed inside the call, and one frame brings it. The
        // ticks are wrapped as the played time stored with the description.
        client_.Commit(metadata, {std::move(description), engine::TimeSpan{playedTicks}}, std::move(data),
                       [&](SavedGameRequestStatus s, const SavedGameMetadata& m) {
                           result = Opened{s, m};
                       });
        EXPECT_FALSE(result);
        engine_.Frame();
        return result.value_or(Opened{SavedGameRequestStatus::InternalError, {}});
    }

    std::filesystem::path previous_;
    engine::test::TempFolder cloud_;
    engine::Engine engine_;
    FolderSavedGamesClient client_;
};

TEST_F(FolderSavedGamesClientTest, OpeningANewNameCreatesAnEmptyRecord) {
    const Opened opened = Open("saved_currency.sav");
    ASSERT_EQ(opened.status, SavedGameRequestStatus::Success);
    EXPECT_TRUE(opened.metadata.isOpen);
    EXPECT_EQ(opened.metadata.filename, "saved_currency.sav");
    EXPECT_EQ(opened.metadata.totalTimePlayed.Ticks, 0);
    EXPECT_TRUE(std::filesystem::exists(cloud_.Path() / "saved_currency.sav"));
    // A record that has just been created holds no data, yet reading it succeeds; empty is not an
    // error.
    const auto [status, data] = Read(opened.metadata);
    EXPECT_EQ(status, SavedGameRequestStatus::Success);
    EXPECT_EQ(data, "");
}

TEST_F(FolderSavedGamesClientTest, ACommitIsWhatTheNextOpenAndReadSee) {
    const Opened first = Open("quests");
    // The explicit length of 16 keeps the zero byte and what follows it; without it the string
    // would stop after 8 characters. The line break, the zero byte and the 0xff byte check that
    // the data comes back byte for byte.
    const std::string data = std::string("{\"a\":1}\n\0binary\xff", 16);
    const Opened committed =
        Commit(first.metadata, "Saved at: now", 7 * engine::TimeSpan::TicksPerMinute, data);
    ASSERT_EQ(committed.status, SavedGameRequestStatus::Success);
    EXPECT_EQ(committed.metadata.description, "Saved at: now");

    // A second client shares only the folder with the first, so the description and played time it
    // sees must have been read from disk.
    FolderSavedGamesClient otherDevice;
    std::optional<SavedGameMetadata> reopened;
    otherDevice.Open("quests", [&](SavedGameRequestStatus, const SavedGameMetadata& m) { reopened = m; });
    engine_.Frame();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->description, "Saved at: now");
    EXPECT_EQ(reopened->totalTimePlayed.Ticks, 7 * engine::TimeSpan::TicksPerMinute);
    EXPECT_EQ(Read(*reopened).second, data);
}

TEST_F(FolderSavedGamesClientTest, RefusesNamesThatCouldLeaveTheFolder) {
    for (const std::string& name :
         std::vector<std::string>{"", ".", "..", "../escape", "a/b", "with space", std::string(101, 'x')}) {
        EXPECT_EQ(Open(name).status, SavedGameRequestStatus::BadInputError) << "'" << name << "'";
    }
    // A refused name must not leave a file behind, not even an empty one.
    EXPECT_TRUE(std::filesystem::is_empty(cloud_.Path()));
    // 100 characters is the longest name accepted here; the 101 in the list above is one too many.
    EXPECT_EQ(Open(std::string(100, 'x')).status, SavedGameRequestStatus::Success);
}

TEST_F(FolderSavedGamesClientTest, MetadataThatWasNotOpenedIsRefused) {
    // Only the filename is filled in, so the metadata never went through Open and isOpen keeps its
    // default.
    SavedGameMetadata notOpened;
    notOpened.filename = "quests";
    EXPECT_EQ(Read(notOpened).first, SavedGameRequestStatus::BadInputError);
    EXPECT_EQ(Commit(notOpened, "", 0, "x").status, SavedGameRequestStatus::BadInputError);
    client_.Delete(notOpened);
    EXPECT_FALSE(std::filesystem::exists(cloud_.Path() / "quests"));
}

TEST_F(FolderSavedGamesClientTest, DeleteRemovesTheRecordAndTheNextOpenStartsEmpty) {
    const Opened opened = Open("purchase_data.sav");
    Commit(opened.metadata, "d", 60, "payload");
    client_.Delete(opened.metadata);
    // No frame has run since the call, so Delete has to remove the file before it returns.
    EXPECT_FALSE(std::filesystem::exists(cloud_.Path() / "purchase_data.sav"));
    const Opened again = Open("purchase_data.sav");
    EXPECT_EQ(again.metadata.totalTimePlayed.Ticks, 0);
    EXPECT_EQ(Read(again.metadata).second, "");
}

TEST_F(FolderSavedGamesClientTest, ADamagedRecordOpensAsAnInternalErrorAndIsLeftAlone) {
    for (const std::string& damaged :
         {std::string("no header line here"), engine::test::NestedJson(100000) + "\n{}"}) {
        SCOPED_TRACE(damaged.substr(0, 20));
        // The temporary stream closes at the end of this statement, so the damaged text is on disk
        // before the record is opened.
        std::ofstream(cloud_.Path() / "saved_currency.sav") << damaged;
        EXPECT_EQ(Open("saved_currency.sav").status, SavedGameRequestStatus::InternalError);
        std::ifstream in(cloud_.Path() / "saved_currency.sav");
        // The file must keep its exact bytes. Treating a damaged record like a new name would
        // replace it with an empty one and lose whatever could still be recovered.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
    }
}

TEST_F(FolderSavedGamesClientTest, DataOverTheServiceLimitIsRefused) {
    const Opened opened = Open("big");
    EXPECT_EQ(
        Commit(opened.metadata, "", 0, std::string(FolderSavedGamesClient::kMaxDataBytes + 1, 'x')).status,
        SavedGameRequestStatus::BadInputError);
}

TEST(CloudFolder, DefaultsToAFolderBesideTheDataFolder) {
    const engine::test::TempFolder parent;
    const std::filesystem::path previous = CloudFolder::Override();
    // An empty override brings back the default location, which is worked out from the data
    // folder.
    CloudFolder::SetOverride({});
    const std::filesystem::path dataPrevious = engine::DataFolder::Override();
    // With a slash at the end, the standard library's parent_path of "device-a/" is "device-a"
    // itself, so taking the parent directly would put the cloud inside the data folder instead of
    // beside it.
    for (const std::string data : {"device-a", "device-a/"}) {
        engine::DataFolder::SetOverride(parent.Path().string() + "/" + data);
        EXPECT_EQ(CloudFolder::Path(), parent.Path() / "crumbtower-cloud") << data;
    }
    CloudFolder::SetOverride(parent.Path() / "elsewhere");
    EXPECT_EQ(CloudFolder::Path(), parent.Path() / "elsewhere");
    // Both overrides outlive this test, so they are put back for the tests that run after it.
    engine::DataFolder::SetOverride(dataPrevious);
    CloudFolder::SetOverride(previous);
}

}  // namespace
}  // namespace platform
