/*
 * Keeps the app's local notifications in one JSON file and shows the due ones on the desktop. No
 * store is held between calls: each loads the whole file into a Store, works on it and saves it if
 * something changed. Calls that register, send or update use LoadForChange, which moves an
 * unreadable file aside and starts empty; the status query, the cancels and DeliverDue use Load
 * and leave such a file alone. Nothing here waits for a fire time: an entry is shown when
 * DeliverDue is called at or after that moment.
 */
#include "platform/notifications/NotificationSchedule.h"

#include <algorithm>
#include <limits>
#include <set>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Json.h"
#include "engine/storage/SetAside.h"

namespace platform {
namespace {
constexpr const char* kLog = "NotificationSchedule: ";

// These names are the file format: if one changes, Load refuses files written with the old name.
// ImportanceFromName searches through this function, so a new importance needs a case here and a
// place in the list there; without the case it would be saved as "default".
const char* ImportanceName(NotificationImportance importance) {
    switch (importance) {
        case NotificationImportance::None:
            return "none";
        case NotificationImportance::Low:
            return "low";
        case NotificationImportance::High:
            return "high";
        case NotificationImportance::Default:
            break;
    }
    return "default";
}

std::optional<NotificationImportance> ImportanceFromName(const std::string& name) {
    for (auto importance : {NotificationImportance::None, NotificationImportance::Low,
                            NotificationImportance::Default, NotificationImportance::High})
        if (name == ImportanceName(importance)) return importance;
    return std::nullopt;
}

std::optional<engine::DateTime> UtcMoment(const engine::Json& json, const char* key) {
    const auto text = engine::JsonValue(json, key, "");
    const auto moment = engine::DateTime::Parse(text);
    // A time without a zone names no definite moment, so it is refused rather than taken as local
    // or UTC.
    if (!moment || moment->Kind() == engine::DateTimeKind::Unspecified) return std::nullopt;
    return moment->ToUniversalTime();
}

std::string Describe(int32_t id) {
    return "notification " + std::to_string(id);
}
}  // namespace

// The pointer leads into `entries`, so it is good only until an entry is added or erased.
NotificationSchedule::Entry* NotificationSchedule::Store::Find(int32_t id) {
    const auto at = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    return at == entries.end() ? nullptr : &*at;
}

bool NotificationSchedule::Store::HasChannel(const std::string& id) const {
    return std::any_of(channels.begin(), channels.end(),
                       [&id](const NotificationChannel& c) { return c.id == id; });
}

// The desktop may be null, and then due notifications are only logged. It is not owned and must
// outlive this object. utcNow is called unchecked, so it must hold a function.
NotificationSchedule::NotificationSchedule(std::function<engine::DateTime()> utcNow,
                                           IDesktopNotifier* desktop)
    : utcNow_(std::move(utcNow)), desktop_(desktop) {}

std::filesystem::path NotificationSchedule::Path() {
    return engine::DataFolder::Path() / "notifications.json";
}

// A missing file gives an empty store, while nullopt means a file that exists but cannot be used.
// It is all or nothing: one bad channel or entry refuses the whole file, so a later Save can't
// write back a store that silently lost the rest.
std::optional<NotificationSchedule::Store> NotificationSchedule::Load() const {
    const std::filesystem::path path = Path();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return Store{};
    std::string why =
        "it cannot be read (not a file, or larger than " + std::to_string(kMaxFileBytes) + " bytes)";
    // Logs the reason and yields the empty result, so each check below can leave in one statement.
    auto refuse = [&](std::string reason) -> std::optional<Store> {
        engine::Log::Warning(kLog + std::string("the schedule ") + path.string() +
                             " is unreadable: " + reason + "; it is left as it is");
        return std::nullopt;
    };
    const std::optional<std::string> bytes = engine::AtomicFile::Read(path, kMaxFileBytes);
    if (!bytes) return refuse(why);
    const std::optional<engine::Json> json = engine::ParseJson(*bytes);
    if (!json) return refuse("not valid JSON");
    if (!json->is_object() || !json->contains("notifications") || !(*json)["notifications"].is_array() ||
        !json->contains("channels") || !(*json)["channels"].is_array())
        return refuse("no \"channels\" and \"notifications\" lists");

    Store store;
    store.nextId = engine::JsonValue<int32_t>(*json, "nextId", 1);
    // Chosen ids must be positive because SendNotification answers 0 for "nothing scheduled".
    if (store.nextId < 1) return refuse("\"nextId\" is not a positive whole number");
    for (const engine::Json& c : (*json)["channels"]) {
        NotificationChannel channel;
        channel.id = engine::JsonValue(c, "id", "");
        channel.name = engine::JsonValue(c, "name", "");
        channel.description = engine::JsonValue(c, "description", "");
        const auto importance = ImportanceFromName(engine::JsonValue(c, "importance", ""));
        if (channel.id.empty() || !importance) return refuse("a channel has no id or no known importance");
        channel.importance = *importance;
        store.channels.push_back(std::move(channel));
    }
    // Ids must be unique: Find stops at the first match, so a second entry with the same id could
    // not be reached through it.
    std::set<int32_t> ids;
    for (const engine::Json& n : (*json)["notifications"]) {
        Entry entry;
        // Unlike nextId, an entry's id may be zero or negative, because a caller of the other
        // SendNotification picks it freely.
        const auto id = n.is_object() && n.contains("id") ? engine::JsonAs<int32_t>(n["id"]) : std::nullopt;
        const auto fire = UtcMoment(n, "fireTime");
        const auto scheduled = UtcMoment(n, "scheduledAt");
        const std::string status = engine::JsonValue(n, "status", "");
        // Read wider than it is stored, so the range check below can refuse a bad value. Narrowed
        // directly, 4294967296 would become 0, which stands for "not on the desktop".
        const auto desktopId = engine::JsonValue<int64_t>(n, "desktopId", 0);
        if (!id || !fire || !scheduled || (status != "scheduled" && status != "delivered") ||
            !std::in_range<uint32_t>(desktopId) || !n.contains("title") || !n["title"].is_string() ||
            !n.contains("body") || !n["body"].is_string())
            return refuse("an entry lacks its id, title, body, fire time, scheduling time or status");
        if (!ids.insert(*id).second) return refuse("two entries share the id " + std::to_string(*id));
        entry.id = *id;
        entry.channel = engine::JsonValue(n, "channel", "");
        // The checks above have shown that title and body are strings; get would throw on another
        // type.
        entry.title = n["title"].get<std::string>();
        entry.body = n["body"].get<std::string>();
        entry.fireTime = *fire;
        entry.scheduledAt = *scheduled;
        entry.status = status == "scheduled" ? NotificationStatus::Scheduled : NotificationStatus::Delivered;
        entry.desktopId = static_cast<uint32_t>(desktopId);
        store.entries.push_back(std::move(entry));
    }
    return store;
}

// Always gives the caller a store to work on. After an unreadable file that store has no channels
// either, so both SendNotification overloads refuse until RegisterNotificationChannel has been
// called again.
NotificationSchedule::Store NotificationSchedule::LoadForChange() const {
    if (std::optional<Store> store = Load()) return std::move(*store);
    std::string error;
    if (const auto aside = engine::SetAside(Path(), "unreadable", error))
        engine::Log::Warning(kLog + std::string("kept the unreadable schedule as ") + aside->string() +
                             " and started a new one");
    else
        engine::Log::Error(kLog + std::string("cannot move the unreadable schedule aside: ") + error);
    return Store{};
}

// Writes the whole store, under the keys and status words that Load expects. The result says
// whether the write succeeded; only the SendNotification that chooses an id passes it on to its
// caller.
bool NotificationSchedule::Save(const Store& store) const {
    engine::Json file;
    file["nextId"] = store.nextId;
    engine::Json& channels = file["channels"] = engine::Json::array();
    for (const NotificationChannel& c : store.channels)
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"description", c.description},
                            {"importance", ImportanceName(c.importance)}});
    engine::Json& list = file["notifications"] = engine::Json::array();
    // Both times were turned into UTC by MakeEntry, Load or Rebase. Their text must keep saying
    // so, since UtcMoment refuses a time without a zone.
    for (const Entry& e : store.entries)
        list.push_back({{"id", e.id},
                        {"channel", e.channel},
                        {"title", e.title},
                        {"body", e.body},
                        {"fireTime", e.fireTime.ToString()},
                        {"scheduledAt", e.scheduledAt.ToString()},
                        {"status", e.status == NotificationStatus::Scheduled ? "scheduled" : "delivered"},
                        {"desktopId", e.desktopId}});
    // Text that is not UTF-8 is kept with replacement characters rather than refused.
    return engine::AtomicFile::Write(Path(),
                                     file.dump(1, ' ', false, engine::Json::error_handler_t::replace));
}

// Builds a fresh entry, leaving status and desktopId at Entry's defaults. The time of the call is
// kept in scheduledAt because Rebase needs it to tell that the clock was set back. A fire time
// already past is accepted and is due at the next DeliverDue.
NotificationSchedule::Entry NotificationSchedule::MakeEntry(int32_t id, const Notification& notification,
                                                            const std::string& channel) const {
    Entry entry;
    entry.id = id;
    entry.channel = channel;
    entry.title = notification.title;
    entry.body = notification.text;
    entry.fireTime = notification.fireTime.ToUniversalTime();
    entry.scheduledAt = utcNow_().ToUniversalTime();
    return entry;
}

// A desktopId of 0 means the desktop shows nothing for this entry; DeliverDue stores 0 when
// showing failed.
void NotificationSchedule::TakeOffDesktop(const Entry& entry) const {
    if (desktop_ && entry.desktopId != 0) desktop_->Close(entry.desktopId);
}

void NotificationSchedule::RegisterNotificationChannel(const NotificationChannel& channel) {
    Store store = LoadForChange();
    const auto at = std::find_if(store.channels.begin(), store.channels.end(),
                                 [&channel](const NotificationChannel& c) { return c.id == channel.id; });
    // Registering the same channel again writes nothing. A known id with other details is replaced
    // in place, so entries that name the channel keep it.
    if (at != store.channels.end()) {
        if (at->name == channel.name && at->description == channel.description &&
            at->importance == channel.importance)
            return;
        *at = channel;
    } else {
        store.channels.push_back(channel);
    }
    Save(store);
}

void NotificationSchedule::CancelAllDisplayedNotifications() {
    std::optional<Store> store = Load();
    if (!store) return;  // nothing it holds can be trusted to be on show, and the file stays as it is
    // Delivered covers entries that came due but could not be shown. They are forgotten here too,
    // and TakeOffDesktop skips the desktop call for them.
    const auto shown = [](const Entry& e) { return e.status == NotificationStatus::Delivered; };
    if (std::none_of(store->entries.begin(), store->entries.end(), shown)) return;
    // Closing comes before erasing, because the desktop's ids are lost with the entries.
    for (const Entry& e : store->entries)
        if (shown(e)) TakeOffDesktop(e);
    std::erase_if(store->entries, shown);
    Save(*store);
}

int32_t NotificationSchedule::SendNotification(const Notification& notification, const std::string& channel) {
    Store store = LoadForChange();
    if (!store.HasChannel(channel)) {
        engine::Log::Warning(kLog + std::string("no channel \"") + channel +
                             "\" is registered; nothing scheduled");
        return 0;
    }
    // nextId is only a first guess, as a caller may have taken that id itself. With nextId 5 and
    // entries 5 and 6 present, the loop stops at 7 and nextId becomes 8. Past the largest int32_t
    // the count goes on at 1, which avoids overflow and keeps chosen ids positive.
    int32_t id = store.nextId;
    while (store.Find(id)) id = id == std::numeric_limits<int32_t>::max() ? 1 : id + 1;
    store.nextId = id == std::numeric_limits<int32_t>::max() ? 1 : id + 1;
    store.entries.push_back(MakeEntry(id, notification, channel));
    // If the write fails the entry is lost with this local store, so the caller is told that
    // nothing was scheduled.
    return Save(store) ? id : 0;
}

void NotificationSchedule::SendNotification(const Notification& notification, const std::string& channel,
                                            int32_t id) {
    Store store = LoadForChange();
    if (!store.HasChannel(channel)) {
        engine::Log::Warning(kLog + std::string("no channel \"") + channel + "\" is registered; " +
                             Describe(id) + " not scheduled");
        return;
    }
    if (Entry* old = store.Find(id)) {
        // Must come before the assignment, which overwrites the desktopId needed to close the old
        // notification.
        TakeOffDesktop(*old);
        *old = MakeEntry(id, notification, channel);
    } else {
        store.entries.push_back(MakeEntry(id, notification, channel));
    }
    Save(store);
}

// Only reads the file. An entry whose fire time has passed still counts as Scheduled until
// DeliverDue has handled it.
NotificationStatus NotificationSchedule::CheckScheduledNotificationStatus(int32_t id) {
    std::optional<Store> store = Load();
    if (!store) return NotificationStatus::Unavailable;
    const Entry* entry = store->Find(id);
    return entry ? entry->status : NotificationStatus::Unknown;
}

void NotificationSchedule::UpdateScheduledNotification(int32_t id, const Notification& notification,
                                                       const std::string& channel) {
    Store store = LoadForChange();
    Entry* entry = store.Find(id);
    // A delivered entry is not brought back by an update; sending again under the same id does
    // that.
    if (!entry || entry->status != NotificationStatus::Scheduled) {
        engine::Log::Warning(kLog + Describe(id) + " is not scheduled, so there is nothing to update");
        return;
    }
    // The id and its channel stay; only what it says and when change.
    *entry = MakeEntry(id, notification, entry->channel);
    // MakeEntry carried the old channel over, so entry->channel is still the original here. Asking
    // for another channel is only logged; the new text and time are saved all the same.
    if (channel != entry->channel)
        engine::Log::Warning(kLog + Describe(id) + " stays on its channel \"" + entry->channel + "\"");
    Save(store);
}

void NotificationSchedule::CancelNotification(int32_t id) {
    std::optional<Store> store = Load();
    if (!store) {
        // An unreadable schedule shows nothing, so there is nothing to cancel; it stays for a person to look
        // at.
        engine::Log::Warning(kLog + std::string("cannot cancel ") + Describe(id) +
                             ": the schedule is unreadable");
        return;
    }
    const Entry* entry = store->Find(id);
    // An unknown id is no error, and the file is not rewritten for it.
    if (!entry) return;
    // Done before erase_if, since `entry` points into the list that it changes.
    TakeOffDesktop(*entry);
    std::erase_if(store->entries, [id](const Entry& e) { return e.id == id; });
    Save(*store);
}

// Handles a clock that now reads earlier than when the entry was scheduled, by keeping the delay
// instead of the moment. Scheduled at 10:00 for 12:00 with the clock now at 09:00, the entry moves
// to 11:00 and would otherwise wait three hours. Returns true when it changed the entry, so that
// DeliverDue saves it.
bool NotificationSchedule::Rebase(Entry& entry, engine::DateTime now) const {
    if (now >= entry.scheduledAt) return false;
    const engine::TimeSpan delay = entry.fireTime - entry.scheduledAt;
    const engine::DateTime before = entry.fireTime;
    // A fire time before the scheduling time gives a negative delay, which is raised to 0, so the
    // entry fires now.
    entry.fireTime = now.AddTicks(std::max<int64_t>(delay.Ticks, 0));
    // Moving this along as well stops the next call from shifting the entry again, unless the
    // clock goes back further.
    entry.scheduledAt = now;
    engine::Log::Warning(kLog + std::string("the clock is behind the time ") + Describe(entry.id) +
                         " was scheduled at; it now fires at " + entry.fireTime.ToString() + " instead of " +
                         before.ToString());
    return true;
}

// Shows the entries whose time has come and returns how many came due, counting those that could
// not be shown. An unreadable file gives 0.
int NotificationSchedule::DeliverDue() {
    std::optional<Store> store = Load();
    if (!store) return 0;
    // Read once, so all entries in this pass are judged against the same moment.
    const engine::DateTime now = utcNow_().ToUniversalTime();
    bool changed = false;
    int due = 0;
    for (Entry& entry : store->entries) {
        if (entry.status != NotificationStatus::Scheduled) continue;
        // Rebase must run before the comparison below, as it may move fireTime. The |= calls it
        // for each scheduled entry; a short-circuiting || would skip it once `changed` is true.
        changed |= Rebase(entry, now);
        if (entry.fireTime > now) continue;
        ++due;
        // This text stands when there is no desktop object; otherwise a failing Show puts its own
        // reason here.
        std::string why = "no desktop notification service";
        const std::optional<uint32_t> shown =
            desktop_ ? desktop_->Show(entry.title, entry.body, why) : std::nullopt;
        if (shown) {
            engine::Log::Info(kLog + std::string("showed ") + Describe(entry.id));
        } else {
            engine::Log::Warning(kLog + Describe(entry.id) + " is due but cannot be shown (" + why + "): \"" +
                                 entry.title + "\" " + entry.body);
        }
        // Marked delivered even when showing failed, so the entry is logged once and not tried
        // again on each call.
        entry.status = NotificationStatus::Delivered;
        entry.desktopId = shown.value_or(0);
        changed = true;
    }
    // One write covers the whole pass, and a pass that neither moved nor delivered an entry leaves
    // the file untouched.
    if (changed) Save(*store);
    return due;
}

}  // namespace platform
