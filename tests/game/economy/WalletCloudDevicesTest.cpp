/*
 * Plays one account's wallet on two devices and checks that balances travel between them through
 * the cloud folder. UseDevice selects a device by redirecting the data folder, and must come
 * before the Launch or save that belongs to it. Play then alternates frames with settling, so that
 * reads and writes finish before anything is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "WalletTesting.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/TempFolder.h"
#include "game/services/DataSaveLoad.h"
#include "game/services/SaveTesting.h"
#include "platform/gamesservices/CloudFolder.h"
#include "platform/gamesservices/FolderSavedGamesClient.h"

namespace {

using Velmora::DataSaveLoad;
using wallet_test::Launch;

// Two data folders side by side share the default cloud folder beside them: two devices, one account.
class WalletCloudDevicesTest : public ::testing::Test {
protected:
    // Remembers both folder overrides so the destructor can restore them; they are shared by the
    // whole process.
    WalletCloudDevicesTest()
        : previousData(engine::DataFolder::Override()), previousCloud(platform::CloudFolder::Override()) {
        platform::CloudFolder::SetOverride({});
        DataSaveLoad::SetSavedGamesClient(&client);
        WalletLedger::saveOnChange = true;
    }
    ~WalletCloudDevicesTest() override {
        // The save code holds a plain pointer to the client member, so it is cleared before that
        // member is destroyed.
        DataSaveLoad::SetSavedGamesClient(nullptr);
        platform::CloudFolder::SetOverride(previousCloud);
        engine::DataFolder::SetOverride(previousData);
    }

    void UseDevice(const char* name) { engine::DataFolder::SetOverride(root.Path() / name); }

    // Runs the game until the wallet has read its records and written what changed.
    static void Play(Launch& game, int frames) {
        for (int i = 0; i < frames; ++i) {
            game.engine.Frame();
            Velmora::test::Settle(game.engine);
        }
    }

    std::filesystem::path previousData, previousCloud;
    engine::test::TempFolder root;
    engine::LogCapture log;
    platform::FolderSavedGamesClient client;
    Velmora::test::SignedIn signedIn;
};

TEST_F(WalletCloudDevicesTest, EachDeviceSeesTheOthersBalancesAfterARead) {
    UseDevice("phone");
    {
        // The inner scope ends this launch, so the next device can learn the balance only from
        // what was stored.
        Launch phone;
        Play(phone, 2);
        phone.coins->AddCurrency(30);  // 40
        phone.theme->PurchaseTrue();
        Play(phone, 2);
    }
    EXPECT_TRUE(std::filesystem::exists(root.Path() / "crumbtower-cloud" / "saved_currency.sav"));
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "phone" / "saved_currency.sav"))
        << "signed in: cloud only";

    UseDevice("tablet");
    {
        Launch tablet;
        Play(tablet, 2);
        EXPECT_EQ(tablet.coins->count, 40);
        EXPECT_TRUE(tablet.theme->purchased);
        // The tablet spends from the balance it read, 40 to 25, and the phone must later see 25,
        // not its own last value.
        tablet.coins->Consume(15);  // 25
        Play(tablet, 2);
    }

    UseDevice("phone");
    Launch phone;
    Play(phone, 2);
    EXPECT_EQ(phone.coins->count, 25);

    // While the phone keeps running, the tablet commits again; the phone's next sign-in read follows it.
    UseDevice("tablet");
    // No tablet is launched here, so the save is settled through the phone's engine. The data
    // folder must point to the tablet until that is done.
    DataSaveLoad::SaveObject("saved_currency.sav", SavedCurrencies({{"coins", 31}, {"powerup_sticky", 1}}));
    Velmora::test::Settle(phone.engine);
    UseDevice("phone");
    // A running game picks up the other device's commit by reading again on sign-in, which
    // replaces 25 with 31.
    phone.ledger->SocialIntegration_OnSignInAttempt(true);
    Play(phone, 2);
    EXPECT_EQ(phone.coins->count, 31);
}

// Coins earned signed out start in a local file. The first signed-in launch must move them to the
// cloud and remove the file, after which the tablet sees the same 17.
TEST_F(WalletCloudDevicesTest, BalancesPlayedSignedOutJoinTheCloudAtTheFirstSignedInRead) {
    UseDevice("phone");
    Velmora::SocialIntegration::SetSignedIn(false);
    {
        Launch offline;
        Play(offline, 1);
        offline.coins->AddCurrency(7);  // 17, in a local file
        Play(offline, 1);
    }
    ASSERT_TRUE(std::filesystem::exists(root.Path() / "phone" / "saved_currency.sav"));
    Velmora::SocialIntegration::SetSignedIn(true);
    {
        Launch online;
        Play(online, 3);
        EXPECT_EQ(online.coins->count, 17);
        EXPECT_FALSE(std::filesystem::exists(root.Path() / "phone" / "saved_currency.sav")) << "absorbed";
    }

    UseDevice("tablet");
    Launch tablet;
    Play(tablet, 2);
    EXPECT_EQ(tablet.coins->count, 17);
}

}  // namespace
