/*
 * Keeps ranks and logs in one SQLite database through five statements that are prepared once and
 * reused. The constructor opens the file, creates the tables and then prepares the statements, in
 * that order because preparing needs the tables. Each public operation takes the mutex, binds its
 * values, steps the statement and lets StatementUse reset it. SQLite failures surface as
 * StoreError.
 */
#include "ServerStore.h"

#include <sqlite3.h>

namespace server {
namespace {

// Resets a statement on every exit path so the next use starts clean.
struct StatementUse {
  // Borrowed, not owned: the statement is finalized in close().
  sqlite3_stmt* st;
  ~StatementUse() {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
};

void bindText(sqlite3_stmt* st, int index, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive the call.
  sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

ServerStore::ServerStore(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite can hand back a connection even when opening fails. Its message belongs to that
    // connection, so it is copied before the close.
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("cannot open database " + path + ": " + message);
  }
  // Waits up to 5 seconds for a lock held by another connection before giving up with an error.
  sqlite3_busy_timeout(db_, 5000);
  // The destructor does not run for an object whose constructor throws, so the catch below has to
  // release what was opened.
  try {
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec(
        "CREATE TABLE IF NOT EXISTS ranks ("
        " gid TEXT NOT NULL, uid TEXT NOT NULL, nick TEXT NOT NULL, score REAL NOT NULL,"
        " updated INTEGER NOT NULL DEFAULT (strftime('%s','now')), PRIMARY KEY (gid, uid))");
    exec("CREATE INDEX IF NOT EXISTS ranks_by_score ON ranks (gid, score DESC)");
    exec(
        "CREATE TABLE IF NOT EXISTS ad_logs ("
        " id INTEGER PRIMARY KEY, flag TEXT NOT NULL, uid TEXT, appid TEXT, adid TEXT, gcode TEXT,"
        " reward_type INTEGER, reward_code INTEGER, reward_app TEXT, info TEXT NOT NULL,"
        " created INTEGER NOT NULL DEFAULT (strftime('%s','now')))");
    exec(
        "CREATE TABLE IF NOT EXISTS house_icon_logs ("
        " id INTEGER PRIMARY KEY, gid TEXT NOT NULL, c_type TEXT NOT NULL, code TEXT,"
        " created INTEGER NOT NULL DEFAULT (strftime('%s','now')))");
    // With 50 stored, a new score of 30 leaves 50 but still replaces the nick and refreshes
    // `updated`. The conflict target relies on the primary key (gid, uid).
    upsertRank_ = prepare(
        "INSERT INTO ranks (gid, uid, nick, score) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (gid, uid) DO UPDATE SET nick = excluded.nick, "
        "score = max(score, excluded.score), updated = strftime('%s','now')");
    // Counts strictly higher scores and adds 1: scores 90, 80, 80, 70 rank 1, 2, 2, 4. rank() in
    // the listing below numbers ties the same way, so the two answers agree.
    rankOf_ = prepare(
        "SELECT 1 + (SELECT count(*) FROM ranks r WHERE r.gid = ?1 AND r.score > me.score) "
        "FROM ranks me WHERE me.gid = ?1 AND me.uid = ?2");
    // Ranks are worked out over all rows of the gid before LIMIT cuts them. Among equal scores the
    // row updated earliest comes first.
    listRanks_ = prepare(
        "SELECT rank() OVER (ORDER BY score DESC), nick, score FROM ranks WHERE gid = ?1 "
        "ORDER BY score DESC, updated ASC LIMIT ?2");
    insertAdLog_ = prepare(
        "INSERT INTO ad_logs (flag, uid, appid, adid, gcode, reward_type, reward_code, reward_app, info) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    insertHouseLog_ = prepare("INSERT INTO house_icon_logs (gid, c_type, code) VALUES (?1, ?2, ?3)");
  } catch (...) {
    close();
    throw;
  }
}

ServerStore::~ServerStore() { close(); }

void ServerStore::close() {
  // Statements go before the connection, since sqlite3_close refuses while one is still open.
  // Finalizing null does nothing, so this also works after a constructor that stopped halfway.
  for (sqlite3_stmt* st : {upsertRank_, rankOf_, listRanks_, insertAdLog_, insertHouseLog_}) sqlite3_finalize(st);
  upsertRank_ = rankOf_ = listRanks_ = insertAdLog_ = insertHouseLog_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void ServerStore::exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // SQLite allocated the text, so it is copied and then freed before the throw.
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw StoreError(message);
  }
}

sqlite3_stmt* ServerStore::prepare(const char* sql) {
  sqlite3_stmt* st = nullptr;
  // The persistent flag tells SQLite that the statement will be kept and reused for long.
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
    throw StoreError(sqlite3_errmsg(db_));
  return st;
}

int ServerStore::setRank(const std::string& gid, const std::string& uid, const std::string& nick, double score) {
  // Held across both statements, so no other worker's write slips in between storing the score and
  // reading its rank.
  std::lock_guard lock(mutex_);
  {
    StatementUse use{upsertRank_};
    bindText(upsertRank_, 1, gid);
    bindText(upsertRank_, 2, uid);
    bindText(upsertRank_, 3, nick);
    sqlite3_bind_double(upsertRank_, 4, score);
    if (sqlite3_step(upsertRank_) != SQLITE_DONE) throw StoreError(sqlite3_errmsg(db_));
  }
  StatementUse use{rankOf_};
  bindText(rankOf_, 1, gid);
  bindText(rankOf_, 2, uid);
  // The row was just written, so no row here counts as an error. The rank is that of the best
  // score kept, which may be higher than the one just sent.
  if (sqlite3_step(rankOf_) != SQLITE_ROW) throw StoreError(sqlite3_errmsg(db_));
  return sqlite3_column_int(rankOf_, 0);
}

std::vector<RankEntry> ServerStore::listRanks(const std::string& gid, int limit) {
  std::lock_guard lock(mutex_);
  // Declared after the lock and so destroyed before it: the shared statement is reset while the
  // mutex is still held.
  StatementUse use{listRanks_};
  bindText(listRanks_, 1, gid);
  sqlite3_bind_int(listRanks_, 2, limit);
  std::vector<RankEntry> entries;
  int rc;
  while ((rc = sqlite3_step(listRanks_)) == SQLITE_ROW) {
    RankEntry e;
    e.rank = sqlite3_column_int(listRanks_, 0);
    const unsigned char* nick = sqlite3_column_text(listRanks_, 1);
    // SQLite's pointer is good only until the next step, so the text is copied; null becomes empty
    // text.
    e.nick = nick ? reinterpret_cast<const char*>(nick) : "";
    e.score = sqlite3_column_double(listRanks_, 2);
    entries.push_back(std::move(e));
  }
  // The loop ends on any code but SQLITE_ROW, so a failure partway throws instead of returning a
  // shortened list.
  if (rc != SQLITE_DONE) throw StoreError(sqlite3_errmsg(db_));
  return entries;
}

void ServerStore::addAdLog(const AdLogRecord& r) {
  std::lock_guard lock(mutex_);
  StatementUse use{insertAdLog_};
  bindText(insertAdLog_, 1, r.flag);
  bindText(insertAdLog_, 2, r.uid);
  bindText(insertAdLog_, 3, r.appid);
  bindText(insertAdLog_, 4, r.adid);
  bindText(insertAdLog_, 5, r.gcode);
  sqlite3_bind_int64(insertAdLog_, 6, r.rewardType);
  sqlite3_bind_int64(insertAdLog_, 7, r.rewardCode);
  bindText(insertAdLog_, 8, r.rewardApp);
  bindText(insertAdLog_, 9, r.infoJson);
  if (sqlite3_step(insertAdLog_) != SQLITE_DONE) throw StoreError(sqlite3_errmsg(db_));
}

void ServerStore::addHouseIconLog(const std::string& gid, const std::string& cType, const std::string& code) {
  std::lock_guard lock(mutex_);
  StatementUse use{insertHouseLog_};
  bindText(insertHouseLog_, 1, gid);
  bindText(insertHouseLog_, 2, cType);
  // Stores NULL for an absent code, which the table allows for this column alone among the three.
  if (code.empty())
    sqlite3_bind_null(insertHouseLog_, 3);
  else
    bindText(insertHouseLog_, 3, code);
  if (sqlite3_step(insertHouseLog_) != SQLITE_DONE) throw StoreError(sqlite3_errmsg(db_));
}

}  // namespace server
