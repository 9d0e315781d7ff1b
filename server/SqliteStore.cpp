#include "SqliteStore.h"

#include <iterator>

#include <sqlite3.h>

namespace server {
namespace {

// Each entry brings the schema from the version before it to its own; a database records the last one it
// has in schema_version. Version 1 is the schema of servers that kept no version, hence IF NOT EXISTS.
const char* const kMigrations[] = {
    // 1
    "CREATE TABLE IF NOT EXISTS ranks ("
    " gid TEXT NOT NULL, uid TEXT NOT NULL, nick TEXT NOT NULL, score REAL NOT NULL,"
    " updated INTEGER NOT NULL DEFAULT (strftime('%s','now')), PRIMARY KEY (gid, uid));"
    "CREATE INDEX IF NOT EXISTS ranks_by_score ON ranks (gid, score DESC);"
    "CREATE TABLE IF NOT EXISTS ad_logs ("
    " id INTEGER PRIMARY KEY, flag TEXT NOT NULL, uid TEXT, appid TEXT, adid TEXT, gcode TEXT,"
    " reward_type INTEGER, reward_code INTEGER, reward_app TEXT, info TEXT NOT NULL,"
    " created INTEGER NOT NULL DEFAULT (strftime('%s','now')));"
    "CREATE TABLE IF NOT EXISTS house_icon_logs ("
    " id INTEGER PRIMARY KEY, gid TEXT NOT NULL, c_type TEXT NOT NULL, code TEXT,"
    " created INTEGER NOT NULL DEFAULT (strftime('%s','now')));",
    // 2: the top list's order (score, then who got there first) read straight from the index, no sort.
    "DROP INDEX IF EXISTS ranks_by_score;"
    "CREATE INDEX ranks_top ON ranks (gid, score DESC, updated);",
    // 3: players per score, kept by the database itself, so one player's rank sums the scores above
    // theirs instead of counting every player above them.
    "CREATE TABLE rank_counts (gid TEXT NOT NULL, score REAL NOT NULL, players INTEGER NOT NULL,"
    " PRIMARY KEY (gid, score));"
    "INSERT INTO rank_counts SELECT gid, score, count(*) FROM ranks GROUP BY gid, score;"
    "CREATE TRIGGER ranks_count_insert AFTER INSERT ON ranks BEGIN"
    " INSERT INTO rank_counts VALUES (new.gid, new.score, 1)"
    " ON CONFLICT (gid, score) DO UPDATE SET players = players + 1; END;"
    "CREATE TRIGGER ranks_count_update AFTER UPDATE OF score ON ranks WHEN new.score <> old.score BEGIN"
    " UPDATE rank_counts SET players = players - 1 WHERE gid = old.gid AND score = old.score;"
    " INSERT INTO rank_counts VALUES (new.gid, new.score, 1)"
    " ON CONFLICT (gid, score) DO UPDATE SET players = players + 1; END;",
};

// Resets a statement on every exit path so the next use starts clean.
struct StatementUse {
    sqlite3_stmt* st;
    ~StatementUse() {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

void bindText(sqlite3_stmt* st, int index, const std::string& text) {
    sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path) : path_(path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    try {
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        migrate();
        upsertRank_ = prepare(
            "INSERT INTO ranks (gid, uid, nick, score) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT (gid, uid) DO UPDATE SET nick = excluded.nick, "
            "score = max(score, excluded.score), updated = strftime('%s','now') RETURNING score");
        rankOf_ = prepare("SELECT 1 + coalesce(sum(players), 0) FROM rank_counts WHERE gid = ?1 AND score > ?2");
        // Ranked within the top rows alone, which holds every better score than theirs: a window over the
        // whole game took 2 s at a million players.
        listRanks_ = prepare(
            "SELECT rank() OVER (ORDER BY score DESC), nick, score FROM (SELECT nick, score, updated FROM ranks "
            "WHERE gid = ?1 ORDER BY score DESC, updated LIMIT ?2) ORDER BY score DESC, updated");
        insertAdLog_ = prepare(
            "INSERT INTO ad_logs (flag, uid, appid, adid, gcode, reward_type, reward_code, reward_app, info) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        insertHouseLog_ = prepare("INSERT INTO house_icon_logs (gid, c_type, code) VALUES (?1, ?2, ?3)");
    } catch (...) {
        close();
        throw;
    }
}

SqliteStore::~SqliteStore() { close(); }

void SqliteStore::close() {
    for (sqlite3_stmt* st : {upsertRank_, rankOf_, listRanks_, insertAdLog_, insertHouseLog_}) sqlite3_finalize(st);
    upsertRank_ = rankOf_ = listRanks_ = insertAdLog_ = insertHouseLog_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// The write lock taken up front makes a second server starting on the same file wait for the first one's
// migration, then find nothing left to do.
void SqliteStore::migrate() {
    exec("BEGIN IMMEDIATE");
    try {
        exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        int have = 0;
        {
            sqlite3_stmt* st = prepare("SELECT coalesce(max(version), 0) FROM schema_version");
            if (sqlite3_step(st) == SQLITE_ROW) have = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
        const int known = static_cast<int>(std::size(kMigrations));
        if (have > known)
            throw StoreError("database " + path_ + " has schema version " + std::to_string(have) +
                             ", newer than this server's " + std::to_string(known));
        for (int v = have + 1; v <= known; ++v) {
            exec(kMigrations[v - 1]);
            exec(("INSERT INTO schema_version (version) VALUES (" + std::to_string(v) + ")").c_str());
        }
        exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteStore::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError(message);
    }
}

sqlite3_stmt* SqliteStore::prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        throw StoreError(sqlite3_errmsg(db_));
    return st;
}

// A file locked past the busy timeout, a full disk or an I/O error may pass; anything else is a fault.
void SqliteStore::fail() {
    std::string message = sqlite3_errmsg(db_);
    switch (sqlite3_errcode(db_) & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
        throw StoreUnavailable(message);
    default:
        throw StoreError(message);
    }
}

// A fault of the batch itself (BEGIN, a savepoint, COMMIT) is thrown, after a rollback, and GroupCommit
// hands it to every write that has no error of its own.
void SqliteStore::commitBatch(const std::vector<GroupCommit::Write*>& batch) {
    std::lock_guard lock(mutex_);
    auto run = [&](const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail();
    };
    run("BEGIN IMMEDIATE");
    try {
        for (GroupCommit::Write* w : batch) {
            run("SAVEPOINT write");
            try {
                w->run();
                run("RELEASE write");
            } catch (...) {
                w->error = std::current_exception();
                sqlite3_exec(db_, "ROLLBACK TO write; RELEASE write", nullptr, nullptr, nullptr);
            }
        }
        run("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

int SqliteStore::setRank(const std::string& gid, const std::string& uid, const std::string& nick, double score) {
    int rank = 0;
    GroupCommit::Write write{[&] {
        double best = score;
        {
            StatementUse use{upsertRank_};
            bindText(upsertRank_, 1, gid);
            bindText(upsertRank_, 2, uid);
            bindText(upsertRank_, 3, nick);
            sqlite3_bind_double(upsertRank_, 4, score);
            if (sqlite3_step(upsertRank_) != SQLITE_ROW) fail();
            best = sqlite3_column_double(upsertRank_, 0);
            if (sqlite3_step(upsertRank_) != SQLITE_DONE) fail();
        }
        StatementUse use{rankOf_};
        bindText(rankOf_, 1, gid);
        sqlite3_bind_double(rankOf_, 2, best);
        if (sqlite3_step(rankOf_) != SQLITE_ROW) fail();
        rank = sqlite3_column_int(rankOf_, 0);
    }};
    group_.commit(write, [this](const auto& batch) { commitBatch(batch); });
    return rank;
}

std::vector<RankEntry> SqliteStore::listRanks(const std::string& gid, int limit) {
    std::lock_guard lock(mutex_);
    StatementUse use{listRanks_};
    bindText(listRanks_, 1, gid);
    sqlite3_bind_int(listRanks_, 2, limit);
    std::vector<RankEntry> entries;
    int rc;
    while ((rc = sqlite3_step(listRanks_)) == SQLITE_ROW) {
        RankEntry e;
        e.rank = sqlite3_column_int(listRanks_, 0);
        const unsigned char* nick = sqlite3_column_text(listRanks_, 1);
        e.nick = nick ? reinterpret_cast<const char*>(nick) : "";
        e.score = sqlite3_column_double(listRanks_, 2);
        entries.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) fail();
    return entries;
}

void SqliteStore::addAdLog(const AdLogRecord& r) {
    GroupCommit::Write write{[&] { insertAdLog(r); }};
    group_.commit(write, [this](const auto& batch) { commitBatch(batch); });
}

void SqliteStore::insertAdLog(const AdLogRecord& r) {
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
    if (sqlite3_step(insertAdLog_) != SQLITE_DONE) fail();
}

void SqliteStore::addHouseIconLog(const std::string& gid, const std::string& cType, const std::string& code) {
    GroupCommit::Write write{[&] {
        StatementUse use{insertHouseLog_};
        bindText(insertHouseLog_, 1, gid);
        bindText(insertHouseLog_, 2, cType);
        if (code.empty())
            sqlite3_bind_null(insertHouseLog_, 3);
        else
            bindText(insertHouseLog_, 3, code);
        if (sqlite3_step(insertHouseLog_) != SQLITE_DONE) fail();
    }};
    group_.commit(write, [this](const auto& batch) { commitBatch(batch); });
}

}  // namespace server
