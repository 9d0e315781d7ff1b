#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "GroupCommit.h"
#include "Store.h"

struct pg_conn;

namespace server {

/// Ranks and logs in a PostgreSQL database that several server processes share. A pool of connections
/// opened on demand; one lost or refused is answered StoreUnavailable and opened afresh on a later request,
/// so the server comes back by itself with the database. The schema is brought up to date once, on the
/// first connection, under an advisory lock so that servers starting together migrate it once.
/// Every statement is prepared with bound parameters, logs go in by COPY; a write returns once committed.
/// Logs that arrive together share one transaction, so one sync of the log serves many.
class PostgresStore : public Store {
public:
    /// `uri` as libpq reads it (PG* environment variables fill what it leaves out). When the database
    /// cannot be reached now, says so on stderr and serves anyway; throws StoreError for a URI libpq
    /// cannot read or a schema it cannot bring up to date.
    PostgresStore(const std::string& uri, unsigned connections);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    int setRank(const std::string& gid, const std::string& uid, const std::string& nick, double score) override;
    std::vector<RankEntry> listRanks(const std::string& gid, int limit = 50) override;
    void addAdLog(const AdLogRecord& record) override;
    void addHouseIconLog(const std::string& gid, const std::string& cType, const std::string& code) override;
    std::string describe() const override { return description_; }

private:
    pg_conn* acquire();
    void release(pg_conn* conn);
    void discard(pg_conn* conn);
    pg_conn* connect();
    void migrate(pg_conn* conn);
    /// Runs `use` on a pooled connection. A connection lost meanwhile is dropped; `idempotent` work is then
    /// tried once more on a fresh one, other work reports StoreUnavailable (it may or may not have committed).
    template <class Use>
    auto withConnection(bool idempotent, Use use);
    /// One log's row for COPY, in text form.
    struct LogWrite : GroupCommit::Write {
        explicit LogWrite(bool houseLog) : Write({}), house(houseLog) {}
        bool house;  ///< house_icon_logs, else ad_logs
        std::string row;
    };
    /// Puts `write` in the next batch of logs, one transaction, and returns once it has committed.
    /// Ranks are not batched: their counts' row locks would then be held across uploads.
    void appendLog(LogWrite& write);

    std::string uri_;
    std::string description_;
    unsigned capacity_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<pg_conn*> idle_;
    unsigned open_ = 0;  ///< idle plus lent out
    bool migrated_ = false;
    std::mutex migrateMutex_;
    std::chrono::steady_clock::time_point retryAfter_{};  ///< a refused connect is not tried again before
    std::string lastRefusal_;
    GroupCommit logs_;
};

}  // namespace server
