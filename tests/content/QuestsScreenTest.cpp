// The Quests screen and its button on the title, with the shipped content.
#include <gtest/gtest.h>

#include <string>

#include "ReturningPlayer.h"
#include "content/ArtCatalog.h"
#include "content/ContentPaths.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/CurrencyPurchaseObject.h"
#include "game/quests/QuestDisplay.h"
#include "game/quests/QuestListDisplay.h"
#include "game/quests/SavedQuestsData.h"
#include "game/quests/StackIngredientQuest.h"
#include "game/services/DataSaveLoad.h"
#include "game/services/ReceiveDateTime.h"

using engine::GameObject;
using Velmora::LiveOps::ReceiveDateTime;

namespace {
// Runs the title on the shipped content at a fixed moment, with taps scripted by frame. A test can
// compare what the screen shows with the quest list and wallet in content, which the scene works
// on too.
class QuestsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The same moment goes to the device clock and to the stored login reward, so the game
        // takes that reward as today's.
        const engine::DateTime now(2026, 12, 23, 12, 0, 0, engine::DateTimeKind::Utc);
        ReceiveDateTime::SetDeviceClock(now);
        // Stored before the scene loads; otherwise the terms or the login reward could lie over
        // the menu and catch the taps.
        content_test::ReturningPlayer(now);
        content = RegisterGameContent(Sound::Off);
        ASSERT_TRUE(content.quests);
        engine.SetInputSource(&input);
        ASSERT_TRUE(engine.LoadSceneNow("TitleScene"));
        engine.RunFrames(2);
    }
    void TearDown() override {
        // The input member is declared after the engine and so destroyed before it; clearing the
        // pointer keeps the engine from holding a dead source.
        engine.SetInputSource(nullptr);
        // The clock is static and would otherwise stay fixed for later tests in the same process.
        ReceiveDateTime::SetDeviceClock(std::nullopt);
    }
    void Tap(GameObject* o) {
        // The tap is filed for the coming frame at the centre of the object's rectangle; the
        // frames after it give the screen time to react.
        input.AddTap(engine::Time::frameCount() + 1,
                     o->GetComponent<engine::RectTransform>()->rect().center());
        engine.RunFrames(3);
    }
    // Inactive objects too.
    GameObject* Named(const std::string& name) {
        // Gives the first object of that name, or null if there is none, so callers assert the
        // result before using it.
        for (GameObject* o : engine.activeScene().AllObjects())
            if (o->name == name) return o;
        return nullptr;
    }
    Velmora::Quests::QuestList& Current() const { return *content.quests->currentQuests; }

    engine::test::TempDataFolder folder;
    GameContent content;
    engine::Engine engine;
    engine::ScriptedInput input;
};
}  // namespace

TEST_F(QuestsScreenTest, TheButtonOpensThreeCardsAndAClaimPaysOnceAndIsSaved) {
    // Three quests have been drawn by the time the title runs, before the screen is opened.
    ASSERT_EQ(Current().Count(), 3);
    GameObject* screen = Named("QuestsScreen");
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->activeSelf());
    GameObject* badge = Named("QuestBadge");
    ASSERT_TRUE(badge);
    EXPECT_FALSE(badge->activeSelf());

    // Completed directly on the list, so the badge has to notice the change by itself within one
    // frame.
    Current()[0]->Complete();
    engine.Frame();
    EXPECT_TRUE(badge->activeSelf()) << "a reward waits";

    Tap(GameObject::Find("QuestsButton"));
    ASSERT_TRUE(screen->activeSelf());
    auto* list = screen->GetComponentInChildren<Velmora::Quests::QuestListDisplay>();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Displays().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        auto* card = list->Displays()[static_cast<size_t>(i)]->GetComponent<Velmora::Quests::QuestDisplay>();
        // Card and list must refer to the same quest in the same order, so that a claim on card 0
        // marks quest 0 in the list that is saved.
        EXPECT_EQ(card->CurrentQuest(), Current()[i]);
        EXPECT_EQ(card->descriptionText->text, Current()[i]->GetDescription());
    }

    const auto coins = content.wallet->Currency("Coins");
    // The balance is noted first because the test fixes only the change: from 40 coins, a reward
    // of 10 must give 50.
    const int before = coins->count;
    auto* first = list->Displays()[0]->GetComponent<Velmora::Quests::QuestDisplay>();
    GameObject* claim = first->claimButton->gameObject();
    Tap(claim);
    EXPECT_EQ(coins->count, before + Current()[0]->rewardQuantity);
    EXPECT_TRUE(Current()[0]->Claimed());
    EXPECT_TRUE(first->claimedMarker->activeSelf());
    // With the button hidden there is nothing left to tap, so the reward cannot be claimed twice
    // from the card. The badge goes out too, as no other quest was completed.
    EXPECT_FALSE(claim->activeSelf());
    EXPECT_FALSE(badge->activeSelf());

    // Stays empty unless the callback runs, which tells a missing record from one with the claim
    // unset.
    std::optional<Velmora::Quests::SavedQuestsData> stored;
    Velmora::DataSaveLoad::ReadSavedObject<Velmora::Quests::SavedQuestsData>(
        content.quests->currentQuests->saveFileName, [&](auto record) { stored = record; }, {}, true);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->savedQuestData[0].claimed);

    Tap(GameObject::Find("QuestsBackButton"));
    EXPECT_FALSE(screen->activeSelf());
}

// A card for an ingredient quest shows that ingredient's own picture, whichever ingredient was drawn.
TEST_F(QuestsScreenTest, AnIngredientQuestsCardShowsThatIngredientsPicture) {
    // Ends up as the last randomised ingredient quest in the pool, or null if there is none.
    std::shared_ptr<StackIngredientQuest> authored;
    for (int i = 0; i < content.quests->availableQuests->Count(); ++i)
        if (auto q = std::dynamic_pointer_cast<StackIngredientQuest>((*content.quests->availableQuests)[i]))
            if (q->randomizeType) authored = q;
    ASSERT_TRUE(authored) << "no randomised ingredient quest is shipped";
    Tap(GameObject::Find("QuestsButton"));
    auto* list = Named("QuestsScreen")->GetComponentInChildren<Velmora::Quests::QuestListDisplay>();
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->Displays().empty());
    // Any card will do, since its quest is replaced for each row below.
    auto* card = list->Displays()[0]->GetComponent<Velmora::Quests::QuestDisplay>();
    ASSERT_TRUE(card->icon);
    const engine::PictureCatalog pictures = LoadArtCatalog(ContentArtDir());

    using Type = SandwichStackPart::IngredientType;
    // The picture name does double duty: it must be the card's picture and also appear in the
    // description.
    const struct {
        Type type;
        const char* picture;
    } cases[] = {{Type::Bread, "Bread"},
                 {Type::Cheese, "Cheese"},
                 {Type::Egg, "Egg"},
                 {Type::Lettuce, "Lettuce"},
                 {Type::Tomato, "Tomato"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        // A clone, so the shipped quest stays unchanged; setting the type by hand makes the check
        // independent of the random draw.
        auto quest = std::dynamic_pointer_cast<StackIngredientQuest>(authored->Clone());
        quest->ingredientType = c.type;
        card->SetQuest(quest);
        // No frame has run since SetQuest, so the card has to update its picture and text within
        // that call.
        EXPECT_EQ(card->icon->picture, c.picture);
        EXPECT_TRUE(pictures.contains(c.picture)) << "the art has no picture of that name";
        EXPECT_NE(card->descriptionText->text.find(c.picture), std::string::npos)
            << card->descriptionText->text;
    }
}
