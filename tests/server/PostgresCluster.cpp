/*
 * Runs a private PostgreSQL server for the tests and hands out empty databases on it. Shared()
 * starts the server on first use and keeps it for the rest of the process; NewDatabase() then
 * creates a database and returns its connection URI. Data, logs and socket all live in one
 * temporary folder, which the destructor removes after stopping the server.
 */
#include "PostgresCluster.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pqxx/pqxx>

namespace server_test {
namespace {
// The error code turns a missing folder into an empty loop instead of an exception. The result is
// then an empty string, which Start reports as PostgreSQL not being installed.
std::string FindBinaries() {
    std::string best;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        const auto bin = entry.path() / "bin";
        if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "pg_ctl") &&
            bin.string() > best)
            best = bin.string();
    }
    return best;
}

// The URI names no host before the path; the host parameter is a folder, which makes libpq connect
// through the Unix socket there.
std::string SocketUri(const std::string& folder, const std::string& database) {
    return "postgresql:///" + database + "?host=" + folder + "&user=crumbtower";
}
}  // namespace

// A failed start is remembered too: later calls return null with the same reason and do not try
// again.
PostgresCluster* PostgresCluster::Shared(std::string& why) {
    static std::unique_ptr<PostgresCluster> cluster;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto started = std::unique_ptr<PostgresCluster>(new PostgresCluster());
        if (started->Start(failure)) cluster = std::move(started);
    }
    why = failure;
    return cluster.get();
}

bool PostgresCluster::Start(std::string& why) {
    binaries_ = FindBinaries();
    if (binaries_.empty()) {
        why = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb); scripts/bootstrap installs it";
        return false;
    }
    // mkdtemp writes the final name over the X's, so it needs a string it can change.
    std::string pattern = (std::filesystem::temp_directory_path() / "crumbtower-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        why = "no temporary folder for PostgreSQL";
        return false;
    }
    folder_ = pattern;
    // PostgreSQL refuses to run as root. The folder is given to the postgres user, and the
    // commands run as that user.
    if (geteuid() == 0) {
        const passwd* postgres = getpwnam("postgres");
        if (!postgres || chown(folder_.c_str(), postgres->pw_uid, postgres->pw_gid) != 0) {
            why = "running as root and there is no postgres user to run PostgreSQL as";
            return false;
        }
        asUser_ = "runuser -u postgres -- ";
    }
    const std::string data = folder_ + "/data";
    const std::string initdb = asUser_ + binaries_ + "/initdb -D " + data +
                               " -U crumbtower --auth=trust -E UTF8 --no-sync >" + folder_ + "/initdb.log 2>&1";
    if (std::system(initdb.c_str()) != 0) {
        why = "initdb failed; see " + folder_ + "/initdb.log";
        return false;
    }
    // -w waits until the server accepts connections, so NewDatabase can connect straight away. An
    // empty listen_addresses leaves only the socket in the folder, so no TCP port can clash; -F
    // skips fsync for speed.
    const std::string start = asUser_ + binaries_ + "/pg_ctl -D " + data + " -l " + folder_ +
                              "/server.log -w -o \"-k " + folder_ +
                              " -c listen_addresses='' -F -c max_connections=200\" start >/dev/null 2>&1";
    if (std::system(start.c_str()) != 0) {
        why = "pg_ctl start failed; see " + folder_ + "/server.log";
        return false;
    }
    return true;
}

std::string PostgresCluster::NewDatabase() {
    const std::string name = "t" + std::to_string(++databases_);
    pqxx::connection admin(SocketUri(folder_, "postgres"));
    // CREATE DATABASE cannot run inside a transaction block, so this must not be an ordinary
    // pqxx::work.
    pqxx::nontransaction work(admin);
    work.exec("CREATE DATABASE " + name);  // our own generated name, never outside input
    return SocketUri(folder_, name);
}

// The server has to stop before its files are removed. Immediate mode skips the orderly shutdown,
// which costs nothing as the data is thrown away.
PostgresCluster::~PostgresCluster() {
    const std::string stop =
        asUser_ + binaries_ + "/pg_ctl -D " + folder_ + "/data -m immediate stop >/dev/null 2>&1";
    if (std::system(stop.c_str()) != 0) std::fprintf(stderr, "PostgresCluster: pg_ctl stop failed\n");
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

}  // namespace server_test
