#include "game/services/DataSaveLoad.h"

#include <cstdio>
#include <deque>
#include <map>
#include <system_error>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/SetAside.h"
#include "engine/storage/TimeSpan.h"

namespace Velmora {
namespace {

constexpr std::string_view kPrefix = "(Velmora/DataSaveLoad): ";

// Stands in while no client is set: every open fails, so signed-in calls take their failure paths.
class UnreachableCloud final : public platform::ISavedGamesClient {
public:
    void Open(const std::string&, OpenCallback callback) override {
        callback(platform::SavedGameRequestStatus::InternalError, {});
    }
    void ReadData(const platform::SavedGameMetadata&, ReadCallback callback) override {
        callback(platform::SavedGameRequestStatus::InternalError, {});
    }
    void Commit(const platform::SavedGameMetadata&, const platform::SavedGameMetadataUpdate&, std::string,
                CommitCallback callback) override {
        callback(platform::SavedGameRequestStatus::InternalError, {});
    }
    void Delete(const platform::SavedGameMetadata&) override {}
};

// The key comes from the device identifier's ASCII bytes read as a little-endian integer, of which only the
// low 16 bits count: the first byte is the low byte, the second the high one. DeviceId guarantees at least
// 16 printable ASCII characters, so the high byte is below 0x80 and ASCII text never scrambles to a
// surrogate.
char16_t Key() {
    const std::string id = engine::DeviceId::Get();
    return static_cast<char16_t>(static_cast<unsigned char>(id[0]) | static_cast<unsigned char>(id[1]) << 8);
}

// "Saved at: " is followed by the device's local date and time in the invariant general form.
std::string LocalDateTimeText() {
    const engine::DateTime now = engine::DateTime::Now();
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", now.Month(), now.Day(), now.Year(),
                  now.Hour(), now.Minute(), now.Second());
    return text;
}

}  // namespace

void DataSaveLoad::Say(engine::LogLevel level, std::string_view text) {
    std::string line(kPrefix);
    line += text;
    engine::Log::Write(level, line);
}

void DataSaveLoad::DefaultSaveCallback(bool success) {
    Say(success ? engine::LogLevel::Info : engine::LogLevel::Warning,
        success ? "Successfully saved" : "Failed to save");
}

std::string DataSaveLoad::EncryptDecrypt(std::string_view text) {
    const char16_t key = Key();
    std::u16string units = Utf16Text::FromUtf8(text);
    for (char16_t& unit : units) unit ^= key;
    return Utf16Text::ToUtf8(units);
}

std::string DataSaveLoad::GetDataPath() {
    return engine::DataFolder::Path().string();
}

// The caller's name is used unchanged, as the text after the folder and a slash.
std::string DataSaveLoad::LocalPath(const std::string& filename) {
    return GetDataPath() + "/" + filename;
}

bool DataSaveLoad::HasLocalFile(const std::string& filename) {
    std::error_code ec;
    return std::filesystem::is_regular_file(LocalPath(filename), ec);
}

DataSaveLoad::LocalText DataSaveLoad::ReadLocalText(const std::string& filename) {
    LocalText file;
    if (!HasLocalFile(filename)) return file;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(LocalPath(filename), ec);
    if (!ec && size > kMaxFileBytes) {
        file.state = LocalText::State::Refused;
        file.error = "the file holds " + std::to_string(size) + " bytes, more than any record (" +
                     std::to_string(kMaxFileBytes) + "); not read";
        return file;
    }
    file.bytes = engine::AtomicFile::Read(LocalPath(filename), kMaxFileBytes);
    if (!file.bytes) {
        file.state = LocalText::State::Refused;
        file.error = "the file cannot be read";
        return file;
    }
    file.state = LocalText::State::Read;
    file.text = Utf16Text::ToUtf8(Utf16Text::FromFileBytes(*file.bytes));
    return file;
}

void DataSaveLoad::WriteLocal(const std::string& filename, const std::string& json,
                              const SaveCallback& callback) {
    Say(engine::LogLevel::Info, "Saved JSON - " + json);
    const std::string bytes = EncryptDecrypt(json);
    // A file the reader would refuse must not replace one it can read.
    if (bytes.size() > kMaxFileBytes) {
        Say(engine::LogLevel::Error, "Failed to save local file with exception: the record of " + filename +
                                         " takes " + std::to_string(bytes.size()) +
                                         " bytes, more than any record (" + std::to_string(kMaxFileBytes) +
                                         "); the stored one is kept");
        callback(false);
        return;
    }
    // Temp file, flush, rename: a crash at any moment leaves the previous record or this one.
    if (!engine::AtomicFile::Write(LocalPath(filename), bytes)) {
        Say(engine::LogLevel::Warning,
            "Failed to save local file with exception: cannot write " + LocalPath(filename));
        callback(false);
        return;
    }
    Say(engine::LogLevel::Info, "Saved Local File: " + filename);
    callback(true);
}

void DataSaveLoad::SetAside(const std::string& filename) {
    std::string error;
    if (const auto aside = engine::SetAside(LocalPath(filename), "unreadable", error))
        Say(engine::LogLevel::Warning,
            "Set the unreadable file " + filename + " aside as " + aside->string());
    else
        Say(engine::LogLevel::Warning, "Could not set the unreadable file " + filename + " aside: " + error);
}

void DataSaveLoad::RetireAbsorbedLocal(const std::string& filename,
                                       const std::optional<std::string>& absorbedBytes, bool wasReadable) {
    if (!HasLocalFile(filename)) return;
    // A local save made while the commit was on its way is newer than what the cloud now holds.
    if (engine::AtomicFile::Read(LocalPath(filename), kMaxFileBytes) != absorbedBytes) {
        Say(engine::LogLevel::Info, "Local file " + filename + " changed since it was resolved; kept");
        return;
    }
    if (!wasReadable) return SetAside(filename);
    std::error_code ec;
    std::filesystem::remove(LocalPath(filename), ec);
}

void DataSaveLoad::DeleteSaveData(const std::string& filename, bool forceLocal) {
    if (forceLocal || !SocialIntegration::IsSignedIn())
        DeleteLocal(filename);
    else
        DeleteCloud(filename);
}

void DataSaveLoad::DeleteLocal(const std::string& filename) {
    if (!HasLocalFile(filename)) return;
    std::error_code ec;
    std::filesystem::remove(LocalPath(filename), ec);
}

void DataSaveLoad::DeleteCloud(const std::string& filename) {
    RunCloudOperation(
        filename, [filename](platform::ISavedGamesClient& client, const CloudCallPtr& call, Done done) {
            call->timeOut = done;
            client.Open(filename,
                        WhileRunning(call, [&client, done](platform::SavedGameRequestStatus status,
                                                           const platform::SavedGameMetadata& metadata) {
                            if (status == platform::SavedGameRequestStatus::Success) client.Delete(metadata);
                            done();
                        }));
        });
}

// Counts down the running cloud calls once per frame. Kept across scene loads; made again by the next cloud
// operation once its engine has gone.
class CloudCallWatch : public engine::Behaviour {
public:
    static void EnsureRunning() {
        static engine::Ref<CloudCallWatch> watch;
        if (watch) return;
        engine::Engine* engine = engine::Engine::CurrentOrNull();
        if (!engine) return;
        watch = engine->keptScene().CreateObject("CloudCallWatch")->AddComponent<CloudCallWatch>();
    }

protected:
    void Update() override { DataSaveLoad::ExpireOverdueCalls(engine::Time::unscaledDeltaTime()); }
};

std::map<std::string, DataSaveLoad::CloudQueue>& DataSaveLoad::CloudQueues() {
    static std::map<std::string, CloudQueue> queues;
    return queues;
}

void DataSaveLoad::RunCloudOperation(const std::string& filename, CloudOperation operation) {
    CloudCallWatch::EnsureRunning();
    CloudQueue& queue = CloudQueues()[filename];
    queue.waiting.push_back(std::move(operation));
    if (queue.waiting.size() == 1) StartFront(filename);
}

void DataSaveLoad::StartFront(const std::string& filename) {
    platform::ISavedGamesClient* client = savedGamesClient;
    static UnreachableCloud unreachable;
    if (!client) {
        Say(engine::LogLevel::Error, "No saved-games client is set; the cloud cannot be reached");
        client = &unreachable;
    }
    CloudQueue& queue = CloudQueues()[filename];
    auto call = std::make_shared<CloudCall>();
    call->filename = filename;
    queue.running = call;
    Done done = [filename, call] {
        if (call->ended) return;
        call->ended = true;
        // The failure path holds a copy of this function, and so the call itself: let it go.
        call->timeOut = nullptr;
        CloudQueue& ended = CloudQueues()[filename];
        ended.waiting.pop_front();
        ended.running.reset();
        if (ended.waiting.empty())
            CloudQueues().erase(filename);
        else
            StartFront(filename);
    };
    // Until the operation names its own failure path, a time-out just ends it.
    call->timeOut = done;
    // A copy: finishing pops the queue entry while the operation may still be on the stack.
    const CloudOperation operation = queue.waiting.front();
    operation(*client, call, std::move(done));
}

void DataSaveLoad::ExpireOverdueCalls(float elapsedSeconds) {
    // Collected first: ending a call starts the next one, which changes the queues.
    std::vector<CloudCallPtr> overdue;
    for (auto& [filename, queue] : CloudQueues()) {
        if (!queue.running) continue;
        queue.running->secondsLeft -= elapsedSeconds;
        if (queue.running->secondsLeft <= 0) overdue.push_back(queue.running);
    }
    for (const CloudCallPtr& call : overdue) {
        if (call->ended) continue;
        Say(engine::LogLevel::Warning, "No answer from the cloud for " + call->filename + " within " +
                                           std::to_string(static_cast<int>(kCloudTimeoutSeconds)) +
                                           " s; the operation failed");
        // A copy: the call may be released while its failure path runs.
        const std::function<void()> timeOut = call->timeOut;
        timeOut();
    }
}

void DataSaveLoad::WriteSavedGame(platform::ISavedGamesClient& client,
                                  const platform::SavedGameMetadata& metadata, std::string bytes,
                                  SaveCallback callback) {
    platform::SavedGameMetadataUpdate update;
    update.totalTimePlayed =
        engine::TimeSpan{metadata.totalTimePlayed.Ticks + engine::TimeSpan::TicksPerMinute};
    update.description = "Saved at: " + LocalDateTimeText();
    client.Commit(metadata, update, std::move(bytes),
                  [callback = std::move(callback)](platform::SavedGameRequestStatus status,
                                                   const platform::SavedGameMetadata&) {
                      if (callback) callback(status == platform::SavedGameRequestStatus::Success);
                  });
}

}  // namespace Velmora
