/*
 * Turns the authored JSON of the daily login run into day bonuses tied to one wallet, or refuses
 * it as a whole. Load reads the text and hands it to Parse, which walks the days in order and has
 * ReadDay build each one. The reading helpers report trouble by throwing; Parse catches that, so
 * its caller sees an empty result and an error text instead of an exception. Reward and theme
 * names are looked up in the wallet during reading, so a finished run holds the wallet's objects
 * for them and not names.
 */
#include "content/DailyLoginRun.h"

#include <stdexcept>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "game/economy/DailyLoginRewardManager.h"
#include "game/services/RecordField.h"

using Velmora::RecordField;

namespace {
constexpr size_t kMaxBytes = 256 * 1024;

// Gives back a reference, not a copy, so the parsed document has to stay alive while the array is
// read.
const engine::Json& ArrayMember(const engine::Json& record, const char* key) {
    const engine::Json& value = RecordField::Member(record, key);
    if (!value.is_array()) throw std::invalid_argument(std::string("'") + key + "' must be an array");
    return value;
}

std::shared_ptr<DailyLoginDayBonus> ReadDay(const engine::Json& entry, const WalletData& wallet, bool last) {
    auto day = std::make_shared<DailyLoginDayBonus>();
    day->bonusIcon = RecordField::Get<std::string>(entry, "icon");
    for (const engine::Json& rewardEntry : ArrayMember(entry, "rewards")) {
        DailyRewardObject reward;
        reward.description = RecordField::Get<std::string>(rewardEntry, "description");
        const auto name = RecordField::Get<std::string>(rewardEntry, "reward");
        reward.rewardType = wallet.Currency(name);
        if (!reward.rewardType) throw std::invalid_argument("reward '" + name + "' is no currency of the wallet");
        reward.amount = RecordField::Get<int32_t>(rewardEntry, "amount");
        if (reward.amount < 1)
            throw std::invalid_argument("amount " + std::to_string(reward.amount) + " is below 1");
        day->rewards.push_back(std::move(reward));
    }
    if (day->rewards.empty()) throw std::invalid_argument("the day has no reward for its button to show");
    // A day without the key keeps an empty theme list, while a key that is present but not an
    // array is refused.
    if (entry.is_object() && entry.contains("themes")) {
        for (const engine::Json& themeName : ArrayMember(entry, "themes")) {
            const auto name = RecordField::As<std::string>(themeName, "themes");
            auto theme = wallet.OwnedItem(name);
            // A name that is a pack is refused even if OwnedItem finds it.
            if (!theme || wallet.Pack(name))
                throw std::invalid_argument("theme '" + name + "' is no theme of the wallet");
            day->potentialThemes.push_back(std::move(theme));
        }
    }
    // Catches both a missing "themes" key and an empty array, since either leaves the list empty.
    if (last && day->potentialThemes.empty())
        throw std::invalid_argument("the last day must name the theme it grants");
    return day;
}
}  // namespace

std::optional<DailyLoginRun> DailyLoginRun::Parse(const std::string& text, const WalletData& wallet,
                                                  std::string& error) {
    const std::optional<engine::Json> json = engine::ParseJson(text);
    if (!json) return error = "is not valid JSON", std::nullopt;
    DailyLoginRun run;
    // Stays empty until the loop starts, so a fault in the list itself, such as a wrong day count,
    // carries no day prefix.
    std::optional<size_t> reading;  // the day being read, for the error
    try {
        const engine::Json& days = ArrayMember(*json, "days");
        if (days.size() != DailyLoginRewardManager::kRunDays)
            throw std::invalid_argument("the run has " + std::to_string(days.size()) + " days, not " +
                                        std::to_string(DailyLoginRewardManager::kRunDays));
        for (size_t i = 0; i < days.size(); ++i) {
            reading = i;
            auto day = ReadDay(days[i], wallet, i + 1 == days.size());
            // Names count from 1: index 0 becomes "Day1".
            day->name = "Day" + std::to_string(i + 1);
            run.days.push_back(std::move(day));
        }
    } catch (const std::exception& e) {
        error = (reading ? "day " + std::to_string(*reading + 1) + ": " : std::string()) + e.what();
        return std::nullopt;
    }
    return run;
}

std::optional<DailyLoginRun> DailyLoginRun::Load(const std::filesystem::path& path, const WalletData& wallet,
                                                 std::string& error) {
    const std::optional<std::string> text = engine::AtomicFile::Read(path, kMaxBytes);
    if (!text) return error = "cannot read " + path.string(), std::nullopt;
    std::optional<DailyLoginRun> run = Parse(*text, wallet, error);
    // The parts add up from the inside out: the path, then the day, then the reason, as in
    // "daily.json: day 2: amount 0 is below 1".
    if (!run) error = path.string() + ": " + error;
    return run;
}
