#pragma once

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

struct RankEntry {
  int rank = 0;
  std::string nick;
  double score = 0;
};

/// One ad-log record as the game sends it (every member of its `info`).
struct AdLogRecord {
  std::string flag, uid, appid, adid, gcode, rewardApp;
  long long rewardType = 0, rewardCode = 0;
  std::string infoJson;  ///< the whole `info` object, so members added later are kept too
};

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// SQLite file holding ranks and logs. WAL mode; one connection shared by the
/// server's worker threads behind a mutex (SQLite serialises writers anyway).
/// Every statement uses bound parameters.
class ServerStore {
 public:
  /// Opens (creating if needed) the database file; throws StoreError with SQLite's message.
  explicit ServerStore(const std::string& path);
  ~ServerStore();
  ServerStore(const ServerStore&) = delete;
  ServerStore& operator=(const ServerStore&) = delete;

  /// Keeps the best score per (gid, uid), updates the nick, and returns the entry's
  /// rank among that gid (1 = highest; equal scores share a rank).
  int setRank(const std::string& gid, const std::string& uid, const std::string& nick, double score);
  /// The top `limit` entries of a gid, highest first.
  std::vector<RankEntry> listRanks(const std::string& gid, int limit = 50);

  void addAdLog(const AdLogRecord& record);
  void addHouseIconLog(const std::string& gid, const std::string& cType, const std::string& code);

 private:
  void close();
  void exec(const char* sql);
  sqlite3_stmt* prepare(const char* sql);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsertRank_ = nullptr;
  sqlite3_stmt* rankOf_ = nullptr;
  sqlite3_stmt* listRanks_ = nullptr;
  sqlite3_stmt* insertAdLog_ = nullptr;
  sqlite3_stmt* insertHouseLog_ = nullptr;
};

}  // namespace server
