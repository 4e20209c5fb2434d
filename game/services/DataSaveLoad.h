#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/Json.h"
#include "game/services/ReadFailure.h"
#include "game/services/SaveDataWrapper.h"
#include "game/services/SocialIntegration.h"
#include "game/services/Utf16Text.h"
#include "platform/gamesservices/ISavedGamesClient.h"

namespace Velmora {

// The game's one save service. A record (any type with to_json/from_json) is wrapped with its save moment
// and save count, then kept either in a local file of the data folder (indented JSON, scrambled with this
// device's 16-bit key) or, while the player is signed in, in a cloud saved game of the same name (compact
// JSON, plain UTF-8). Failures are logged and reported through the callbacks, never thrown.
//
// Beyond the plain file-or-cloud choice it keeps the player's data safe:
// - local files are written atomically, so a crash leaves the old or the new record;
// - the scrambled text is pure ASCII (non-ASCII is written as JSON \u escapes), so every payload survives
//   the scrambling and the file is always valid UTF-8;
// - a file larger than kMaxFileBytes is refused unread;
// - a file that exists but cannot be read is never destroyed: before it would be replaced or absorbed it is
//   renamed to its name + ".unreadable" (a later one to ".unreadable.2" and on: an earlier copy is never
//   replaced);
// - a record whose file would be larger than kMaxFileBytes is not written (the stored one stays), since it
//   could never be read back;
// - cloud operations on one name run one after the other, so a read sees the saves asked for before it;
// - a cloud operation without an answer after kCloudTimeoutSeconds ends as a failure and its late answers
//   are dropped, so one lost report cannot hold a name for ever;
// - the failure callback says why (ReadFailure), so a caller can tell "nothing stored yet" from "the cloud
//   could not be asked";
// - a cloud read that absorbs a local file removes it only once the cloud has the chosen record, and an
//   empty cloud record absorbs a readable local file instead of failing (the progress of a player who
//   played signed out would otherwise be overwritten by the first cloud save).
class DataSaveLoad {
public:
    template <class T>
    using SaveDataWrapper = Velmora::SaveDataWrapper<T>;
    // Picks the payload to keep when a cloud read finds a local file of the same name. The local wrapper is
    // missing when that file cannot be read.
    template <class T>
    using ConflictResolution =
        std::function<T(const std::optional<SaveDataWrapper<T>>& local, const SaveDataWrapper<T>& cloud)>;
    using SaveCallback = std::function<void(bool success)>;

    // No record of the game comes near this; a larger file is damage or something else, and is not read.
    static constexpr size_t kMaxFileBytes = 1024 * 1024;
    // Of unscaled game time; the games service itself gives up on a request well before this.
    static constexpr float kCloudTimeoutSeconds = 30;

    // To the cloud when signed in and not forceLocal, else to the local file.
    template <class T>
    static void SaveObject(const std::string& filename, const T& saveObject, bool forceLocal = false,
                           SaveCallback callback = {});

    // Exactly one of the two callbacks runs: at once for a local file, in a later frame for the cloud.
    template <class T>
    static void ReadSavedObject(const std::string& filename, std::function<void(T)> successCallback,
                                ReadFailedCallback unsuccessfulCallback = {}, bool forceLocal = false,
                                ConflictResolution<T> conflictCallback = {});

    // Touches only the store the signed-in state selects.
    static void DeleteSaveData(const std::string& filename, bool forceLocal = false);

    // True from a ReadSavedObject call until its callbacks have returned, for any read in flight.
    static bool IsLoading() { return loadingFiles > 0; }
    // True while a cloud save has not been reported yet (local saves finish inside their call).
    static bool IsSaving() { return savingFiles > 0; }

    // XORs every UTF-16 code unit with the device's key; its own inverse for any text.
    static std::string EncryptDecrypt(std::string_view text);

    // The cloud saved games. Until one is set, a signed-in call fails as if the cloud could not be opened.
    static void SetSavedGamesClient(platform::ISavedGamesClient* client) { savedGamesClient = client; }

    static void DefaultSaveCallback(bool success);
    static void DefaultFailLoadCallback() {}

private:
    friend class CloudCallWatch;
    using Done = std::function<void()>;
    // One cloud operation while it runs. It ends at its last report or at the time-out, whichever comes
    // first; reports that come after that are dropped.
    struct CloudCall {
        std::string filename;
        bool ended = false;
        float secondsLeft = kCloudTimeoutSeconds;
        std::function<void()> timeOut;  // the operation's failure path, set by the operation
    };
    using CloudCallPtr = std::shared_ptr<CloudCall>;
    using CloudOperation =
        std::function<void(platform::ISavedGamesClient& client, const CloudCallPtr& call, Done done)>;

    // A cloud record with no data and no local file to take its place.
    struct NoCloudRecord : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    struct LocalText {
        enum class State { Missing, Refused, Read } state = State::Missing;
        std::optional<std::string> bytes;  // as stored, to notice a later change
        std::string text;                  // decoded
        std::string error;
    };

    static inline int32_t loadingFiles = 0;
    static inline int32_t savingFiles = 0;
    static inline platform::ISavedGamesClient* savedGamesClient = nullptr;

    static void Say(engine::LogLevel level, std::string_view text);
    static std::string GetDataPath();
    static std::string LocalPath(const std::string& filename);
    static bool HasLocalFile(const std::string& filename);
    static LocalText ReadLocalText(const std::string& filename);
    static void WriteLocal(const std::string& filename, const std::string& json,
                           const SaveCallback& callback);
    static void SetAside(const std::string& filename);
    static void RetireAbsorbedLocal(const std::string& filename,
                                    const std::optional<std::string>& absorbedBytes, bool wasReadable);
    static void DeleteLocal(const std::string& filename);
    static void DeleteCloud(const std::string& filename);
    struct CloudQueue {
        std::deque<CloudOperation> waiting;  // the front one is running
        CloudCallPtr running;
    };
    static std::map<std::string, CloudQueue>& CloudQueues();
    static void RunCloudOperation(const std::string& filename, CloudOperation operation);
    static void StartFront(const std::string& filename);
    static void ExpireOverdueCalls(float elapsedSeconds);
    // `f` wrapped to run only while `call` has not ended.
    template <class F>
    static auto WhileRunning(CloudCallPtr call, F f) {
        return [call = std::move(call), f = std::move(f)](auto&&... args) {
            if (!call->ended) f(std::forward<decltype(args)>(args)...);
        };
    }
    static void WriteSavedGame(platform::ISavedGamesClient& client,
                               const platform::SavedGameMetadata& metadata, std::string bytes,
                               SaveCallback callback);

    template <class T>
    static std::optional<SaveDataWrapper<T>> ParseWrapper(std::string_view text, std::string& error);
    template <class T>
    static std::optional<T> ParsePayload(std::string_view text, std::string& error);
    template <class T>
    static void SaveLocal(const std::string& filename, const T& payload, SaveCallback callback);
    template <class T>
    static std::optional<SaveDataWrapper<T>> ReadLocalWrapped(
        const std::string& filename, std::optional<std::string>* bytesSeen = nullptr);
    template <class T>
    static void ReadLocal(const std::string& filename, const std::function<void(T)>& success,
                          const ReadFailedCallback& failure);
    template <class T>
    static void CloudSave(const std::string& filename, T payload, SaveCallback callback);
    template <class T>
    static void CloudRead(const std::string& filename, std::function<void(T)> success,
                          ReadFailedCallback failure, ConflictResolution<T> conflict);
    template <class T>
    static T AbsorbCloudData(const std::string& filename, const std::string& bytes,
                             const ConflictResolution<T>& conflict);
    template <class T>
    static T LastPlayedConflictResolution(const std::optional<SaveDataWrapper<T>>& local,
                                          const SaveDataWrapper<T>& cloud);
};

template <class T>
void DataSaveLoad::SaveObject(const std::string& filename, const T& saveObject, bool forceLocal,
                              SaveCallback callback) {
    if (!callback) callback = DefaultSaveCallback;
    if (forceLocal || !SocialIntegration::IsSignedIn())
        SaveLocal(filename, saveObject, std::move(callback));
    else
        CloudSave(filename, saveObject, std::move(callback));
}

template <class T>
void DataSaveLoad::ReadSavedObject(const std::string& filename, std::function<void(T)> successCallback,
                                   ReadFailedCallback unsuccessfulCallback, bool forceLocal,
                                   ConflictResolution<T> conflictCallback) {
    if (!conflictCallback) conflictCallback = LastPlayedConflictResolution<T>;
    if (!unsuccessfulCallback) unsuccessfulCallback = DefaultFailLoadCallback;
    ++loadingFiles;
    if (forceLocal || !SocialIntegration::IsSignedIn())
        ReadLocal(filename, successCallback, unsuccessfulCallback);
    else
        CloudRead(filename, std::move(successCallback), std::move(unsuccessfulCallback),
                  std::move(conflictCallback));
}

template <class T>
std::optional<SaveDataWrapper<T>> DataSaveLoad::ParseWrapper(std::string_view text, std::string& error) {
    const std::optional<engine::Json> json = engine::ParseJson(text);
    if (!json) {
        error = "not valid JSON";
        return std::nullopt;
    }
    try {
        return json->template get<SaveDataWrapper<T>>();
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

template <class T>
std::optional<T> DataSaveLoad::ParsePayload(std::string_view text, std::string& error) {
    const std::optional<engine::Json> json = engine::ParseJson(text);
    if (!json) {
        error = "not valid JSON";
        return std::nullopt;
    }
    try {
        return json->template get<T>();
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

template <class T>
void DataSaveLoad::SaveLocal(const std::string& filename, const T& payload, SaveCallback callback) {
    if (!callback) callback = DefaultSaveCallback;
    SaveDataWrapper<T> wrapper(payload);
    if (std::optional<SaveDataWrapper<T>> previous = ReadLocalWrapped<T>(filename))
        wrapper.saveNumber = previous->saveNumber + 1;
    else if (HasLocalFile(filename))
        SetAside(filename);
    wrapper.SetLastSaved(engine::DateTime::UtcNow());
    std::string json;
    try {
        // ASCII only: scrambled non-ASCII could give lone surrogates, which UTF-8 cannot store.
        json = engine::Json(wrapper).dump(4, ' ', true);
    } catch (const std::exception& e) {
        Say(engine::LogLevel::Warning, std::string("Failed to save local file with exception: ") + e.what());
        callback(false);
        return;
    }
    WriteLocal(filename, json, callback);
}

template <class T>
std::optional<SaveDataWrapper<T>> DataSaveLoad::ReadLocalWrapped(const std::string& filename,
                                                                 std::optional<std::string>* bytesSeen) {
    const LocalText file = ReadLocalText(filename);
    if (bytesSeen) *bytesSeen = file.bytes;
    if (file.state == LocalText::State::Missing) return std::nullopt;
    std::string reason = file.error;
    if (file.state == LocalText::State::Read) {
        const std::string unscrambled = EncryptDecrypt(file.text);
        Say(engine::LogLevel::Info, "Loaded JSON from Local Drive - " + unscrambled);
        std::string scrambledError, plainError;
        if (auto wrapper = ParseWrapper<T>(unscrambled, scrambledError)) return wrapper;
        // A file holding the wrapper's JSON unscrambled stays readable.
        if (auto wrapper = ParseWrapper<T>(file.text, plainError)) return wrapper;
        reason = "not a save record (unscrambled: " + scrambledError + "; as stored: " + plainError + ")";
    }
    Say(engine::LogLevel::Error, "Failed to load file " + filename + ". Exception caught: " + reason);
    return std::nullopt;
}

template <class T>
void DataSaveLoad::ReadLocal(const std::string& filename, const std::function<void(T)>& success,
                             const ReadFailedCallback& failure) {
    if (std::optional<SaveDataWrapper<T>> wrapper = ReadLocalWrapped<T>(filename)) {
        Say(engine::LogLevel::Info, "Successfully Read Local File: " + filename);
        success(std::move(wrapper->data));
    } else if (!HasLocalFile(filename)) {
        // A record not written yet is the normal first launch, not a fault.
        failure(ReadFailure::NoRecord);
        Say(engine::LogLevel::Info, "Failed to read file " + filename + " (none is stored yet)");
    } else {
        failure(ReadFailure::Damaged);
        Say(engine::LogLevel::Error, "Failed to read file " + filename);
    }
    --loadingFiles;
}

template <class T>
void DataSaveLoad::CloudSave(const std::string& filename, T payload, SaveCallback callback) {
    if (!callback) callback = DefaultSaveCallback;
    Say(engine::LogLevel::Info, "Saving " + filename + " to the cloud");
    ++savingFiles;
    RunCloudOperation(
        filename, [filename, payload = std::move(payload), callback = std::move(callback)](
                      platform::ISavedGamesClient& client, const CloudCallPtr& call, Done done) {
            auto finish = [callback, done](bool success) {
                callback(success);
                --savingFiles;
                done();
            };
            call->timeOut = [finish] { finish(false); };
            client.Open(
                filename, WhileRunning(call, [&client, call, filename, payload, finish](
                                                 platform::SavedGameRequestStatus status,
                                                 const platform::SavedGameMetadata& metadata) {
                    if (status != platform::SavedGameRequestStatus::Success) return finish(false);
                    client.ReadData(
                        metadata, WhileRunning(call, [&client, call, filename, payload, finish, metadata](
                                                         platform::SavedGameRequestStatus status,
                                                         const std::string& bytes) {
                            if (status != platform::SavedGameRequestStatus::Success) return finish(false);
                            SaveDataWrapper<T> wrapper;
                            std::string error;
                            if (!bytes.empty()) {
                                if (std::optional<SaveDataWrapper<T>> stored = ParseWrapper<T>(bytes, error))
                                    wrapper = std::move(*stored);
                                else
                                    Say(engine::LogLevel::Warning,
                                        "Cloud data of " + filename + " is not a save record (" + error +
                                            "); it is replaced and counted from 1");
                            }
                            wrapper.data = payload;
                            ++wrapper.saveNumber;
                            wrapper.SetLastSaved(engine::DateTime::UtcNow());
                            std::string json;
                            try {
                                json = engine::Json(wrapper).dump();
                            } catch (const std::exception& e) {
                                Say(engine::LogLevel::Warning,
                                    std::string("Failed to save cloud file with exception: ") + e.what());
                                return finish(false);
                            }
                            Say(engine::LogLevel::Info, "Saved JSON - " + json);
                            WriteSavedGame(client, metadata, std::move(json), WhileRunning(call, finish));
                        }));
                }));
        });
}

template <class T>
void DataSaveLoad::CloudRead(const std::string& filename, std::function<void(T)> success,
                             ReadFailedCallback failure, ConflictResolution<T> conflict) {
    Say(engine::LogLevel::Info, "Loading " + filename + " from the cloud");
    RunCloudOperation(filename, [filename, success = std::move(success), failure = std::move(failure),
                                 conflict = std::move(conflict)](platform::ISavedGamesClient& client,
                                                                 const CloudCallPtr& call, Done done) {
        auto fail = [failure, done](ReadFailure why) {
            failure(why);
            --loadingFiles;
            done();
        };
        call->timeOut = [fail] { fail(ReadFailure::Unreachable); };
        client.Open(filename, WhileRunning(call, [&client, call, filename, success, fail, conflict, done](
                                                     platform::SavedGameRequestStatus status,
                                                     const platform::SavedGameMetadata& metadata) {
                        if (status != platform::SavedGameRequestStatus::Success)
                            return fail(ReadFailure::Unreachable);
                        client.ReadData(
                            metadata, WhileRunning(call, [filename, success, fail, conflict, done](
                                                             platform::SavedGameRequestStatus status,
                                                             const std::string& bytes) {
                                if (status != platform::SavedGameRequestStatus::Success)
                                    return fail(ReadFailure::Unreachable);
                                std::optional<T> result;
                                try {
                                    result = AbsorbCloudData<T>(filename, bytes, conflict);
                                } catch (const NoCloudRecord& e) {
                                    // Nothing in the cloud and nothing local to move up: the normal first
                                    // sign-in.
                                    Say(engine::LogLevel::Info,
                                        std::string("Read saved game error with exception: ") + e.what());
                                    return fail(ReadFailure::NoRecord);
                                } catch (const std::exception& e) {
                                    Say(engine::LogLevel::Error,
                                        std::string("Read saved game error with exception: ") + e.what());
                                }
                                if (!result) return fail(ReadFailure::Damaged);
                                success(std::move(*result));
                                --loadingFiles;
                                done();
                            }));
                    }));
    });
}

template <class T>
T DataSaveLoad::AbsorbCloudData(const std::string& filename, const std::string& bytes,
                                const ConflictResolution<T>& conflict) {
    // Decoded as UTF-8: malformed bytes become U+FFFD.
    const std::string text = Utf16Text::ToUtf8(Utf16Text::FromUtf8(bytes));
    Say(engine::LogLevel::Info, "Loaded JSON from Cloud (" + filename + ") - " + text);
    std::optional<SaveDataWrapper<T>> cloud;
    if (!bytes.empty()) {
        std::string error;
        cloud = ParseWrapper<T>(text, error);
        if (!cloud) {
            std::optional<T> payload = ParsePayload<T>(text, error);
            cloud = payload ? SaveDataWrapper<T>(std::move(*payload)) : SaveDataWrapper<T>();
        }
    }
    const std::string empty = "the saved game " + filename + " holds no data";
    if (!HasLocalFile(filename)) {
        if (!cloud) throw NoCloudRecord(empty);
        return std::move(cloud->data);
    }

    Say(engine::LogLevel::Info, "Conflict found between local and remote files. Resolving...");
    std::optional<std::string> absorbedBytes;
    const std::optional<SaveDataWrapper<T>> local = ReadLocalWrapped<T>(filename, &absorbedBytes);
    // An empty cloud record has nothing to weigh against: a readable local record moves up as it is.
    if (!cloud && !local) throw std::runtime_error(empty);
    T chosen = cloud ? conflict(local, *cloud) : local->data;
    const bool wasReadable = local.has_value();
    CloudSave(filename, chosen, [filename, absorbedBytes, wasReadable](bool saved) {
        DefaultSaveCallback(saved);
        if (saved) RetireAbsorbedLocal(filename, absorbedBytes, wasReadable);
    });
    return chosen;
}

template <class T>
T DataSaveLoad::LastPlayedConflictResolution(const std::optional<SaveDataWrapper<T>>& local,
                                             const SaveDataWrapper<T>& cloud) {
    // The stored moments are compared, not local clock readings, which repeat an hour when summer time ends.
    if (local && local->LastSavedFileTime() > cloud.LastSavedFileTime()) {
        Say(engine::LogLevel::Info, "Resolving conflict with local file.");
        return local->data;
    }
    Say(engine::LogLevel::Info, "Resolving conflict with remote file.");
    return cloud.data;
}

}  // namespace Velmora
