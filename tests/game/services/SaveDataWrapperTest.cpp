/*
 * Exercises the envelope that carries a save's payload together with its save time and save count.
 * The time is held as a UTC file time, given back as local time, and written to JSON as a raw
 * integer. The tests follow it from construction through the setter to JSON and back, with Note as
 * a small payload.
 */
#include <gtest/gtest.h>

#include "SaveTesting.h"
#include "engine/storage/DateTime.h"
#include "game/services/SaveDataWrapper.h"

namespace Velmora {
namespace {

using test::Note;

TEST(SaveDataWrapper, StartsEmptyOrWithThePayloadAndZeroCounts) {
    const SaveDataWrapper<Note> empty;
    EXPECT_EQ(empty.LastSavedFileTime(), 0);
    EXPECT_EQ(empty.saveNumber, 0u);
    EXPECT_EQ(empty.data, Note{});
    const SaveDataWrapper<Note> wrapped(Note{"x", 2});
    EXPECT_EQ(wrapped.data, (Note{"x", 2}));
    EXPECT_EQ(wrapped.saveNumber, 0u);
}

TEST(SaveDataWrapper, LastSavedIsAFileTimeReadBackAsLocalTime) {
    SaveDataWrapper<Note> wrapper;
    // 09:33:41 UTC has a fraction-free file time, so the comparisons below are exact.
    const engine::DateTime moment(2025, 12, 23, 9, 33, 41, engine::DateTimeKind::Utc);
    wrapper.SetLastSaved(moment);
    EXPECT_EQ(wrapper.LastSavedFileTime(), moment.ToFileTimeUtc());
    EXPECT_EQ(wrapper.LastSaved().Kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(wrapper.LastSaved().ToUniversalTime(), moment);
    // The same moment in local form must give the same stored number, or the file time would
    // depend on the device's time zone.
    wrapper.SetLastSaved(moment.ToLocalTime());
    EXPECT_EQ(wrapper.LastSavedFileTime(), moment.ToFileTimeUtc()) << "local times are converted to UTC";
}

TEST(SaveDataWrapper, WritesItsThreeMembersInOrderAndReadsThemBackStrictly) {
    SaveDataWrapper<Note> wrapper(Note{"x", 2});
    wrapper.saveNumber = 5;
    wrapper.SetLastSaved(engine::DateTime::FromFileTimeUtc(1234));
    const engine::Json json = wrapper;
    EXPECT_EQ(json.dump(), R"({"lastSaved":1234,"saveNumber":5,"data":{"text":"x","number":2}})");
    const auto back = json.get<SaveDataWrapper<Note>>();
    EXPECT_EQ(back.LastSavedFileTime(), 1234);
    EXPECT_EQ(back.saveNumber, 5u);
    EXPECT_EQ(back.data, wrapper.data);
    // Each text is well-formed JSON, so the refusal has to come from reading the members:
    // lastSaved missing, lastSaved with a fraction, saveNumber at 2^32, one more than 32 unsigned
    // bits hold, and a null payload.
    for (const char* bad : {R"({"saveNumber":5,"data":{"text":"x","number":2}})",
                            R"({"lastSaved":1.5,"saveNumber":5,"data":{"text":"x","number":2}})",
                            R"({"lastSaved":1,"saveNumber":4294967296,"data":{"text":"x","number":2}})",
                            R"({"lastSaved":1,"saveNumber":5,"data":null})"}) {
        EXPECT_ANY_THROW(engine::ParseJson(bad)->get<SaveDataWrapper<Note>>()) << bad;
    }
}

TEST(SaveDataWrapper, ItsTextFormNamesTheRawTimeTheCountAndThePayload) {
    SaveDataWrapper<Note> wrapper(Note{"x", 2});
    wrapper.saveNumber = 3;
    wrapper.SetLastSaved(engine::DateTime::FromFileTimeUtc(99));
    EXPECT_EQ(wrapper.ToString(),
              R"(Wrapped Save Data - Last Saved: 99 / Save Number: 3 / Data: '{"text":"x","number":2}')");
}

}  // namespace
}  // namespace Velmora
