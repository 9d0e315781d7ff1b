#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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

/// A store that failed to do what was asked; answered as an internal error.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The database cannot be reached (down, restarting, locked for too long): answered 503, and the store
/// tries again on a later request. Nothing asked was committed, or it is not known whether it was.
struct StoreUnavailable : StoreError {
    using StoreError::StoreError;
};

/// Ranks and logs. Every call is safe from several threads at once, and a write has been committed
/// when it returns.
class Store {
public:
    virtual ~Store() = default;

    /// Keeps the best score per (gid, uid), updates the nick, and returns the entry's rank among that gid
    /// (1 = highest; equal scores share a rank).
    virtual int setRank(const std::string& gid, const std::string& uid, const std::string& nick, double score) = 0;
    /// The top `limit` entries of a gid, highest first.
    virtual std::vector<RankEntry> listRanks(const std::string& gid, int limit = 50) = 0;

    virtual void addAdLog(const AdLogRecord& record) = 0;
    /// `code` empty is stored as none.
    virtual void addHouseIconLog(const std::string& gid, const std::string& cType, const std::string& code) = 0;

    /// What the store is, for the log: a file path, or a connection's parameters without the password.
    virtual std::string describe() const = 0;
};

/// Whether `--db` names a PostgreSQL database (a `postgresql://` or `postgres://` URI) rather than a file.
bool isPostgresUri(const std::string& db);

/// The store `db` names: PostgreSQL for a URI (`postgresql://` alone takes everything from the PG*
/// environment variables), otherwise an SQLite file. The schema is created or brought up to date first.
/// `connections` bounds a PostgreSQL store's connection pool. Throws StoreError when the store cannot be used.
std::unique_ptr<Store> openStore(const std::string& db, unsigned connections);

}  // namespace server
