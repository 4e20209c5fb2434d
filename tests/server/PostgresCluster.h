#pragma once
// A throwaway PostgreSQL for the tests: initdb + pg_ctl in a temporary folder, reachable only through a Unix
// socket in that folder. Started on first use in a test process and stopped when the process ends.
#include <string>

namespace server_test {

class PostgresCluster {
public:
    // The one cluster of this process, started now if need be; nullptr with the reason in `why` when
    // PostgreSQL is not installed or does not start.
    static PostgresCluster* Shared(std::string& why);
    // A fresh, empty database; its connection URI.
    std::string NewDatabase();
    ~PostgresCluster();

private:
    PostgresCluster() = default;
    bool Start(std::string& why);
    std::string folder_;
    std::string binaries_;
    std::string asUser_;  // "runuser -u postgres -- " when running as root, which initdb refuses
    int databases_ = 0;
};

}  // namespace server_test
