#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "GroupCommit.h"
#include "Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// An SQLite file holding ranks and logs, for one server process on one machine. WAL mode with a full sync
/// at each commit, so an answered write survives a power cut. Writes that arrive together share one
/// transaction (group commit): each in its own savepoint, so one failing leaves the others, and none
/// returns before the commit. One connection shared by the worker threads behind a mutex (SQLite
/// serialises writers anyway). Every statement uses bound parameters.
class SqliteStore : public Store {
public:
    /// Opens (creating if needed) the database file and brings its schema up to date; throws StoreError with
    /// SQLite's message.
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int setRank(const std::string& gid, const std::string& uid, const std::string& nick, double score) override;
    std::vector<RankEntry> listRanks(const std::string& gid, int limit = 50) override;
    void addAdLog(const AdLogRecord& record) override;
    void addHouseIconLog(const std::string& gid, const std::string& cType, const std::string& code) override;
    std::string describe() const override { return path_; }

private:
    void close();
    void migrate();
    void exec(const char* sql);
    sqlite3_stmt* prepare(const char* sql);
    [[noreturn]] void fail();

    void commitBatch(const std::vector<GroupCommit::Write*>& batch);
    void insertAdLog(const AdLogRecord& record);

    std::string path_;
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsertRank_ = nullptr;
    sqlite3_stmt* rankOf_ = nullptr;
    sqlite3_stmt* listRanks_ = nullptr;
    sqlite3_stmt* insertAdLog_ = nullptr;
    sqlite3_stmt* insertHouseLog_ = nullptr;

    GroupCommit group_;
};

}  // namespace server
