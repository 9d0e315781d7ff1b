#include "PostgresStore.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>

#include <libpq-fe.h>
#include <poll.h>

namespace server {
namespace {

// Every server migrating a database takes this lock first (a constant of ours, "pomi" in ASCII).
constexpr long long kMigrationLock = 0x706f6d69;

// Each entry brings the schema from the version before it to its own; schema_version keeps the last one.
const char* const kMigrations[] = {
    // 1
    "CREATE TABLE ranks ("
    " gid text NOT NULL, uid text NOT NULL, nick text NOT NULL, score double precision NOT NULL,"
    " updated timestamptz NOT NULL DEFAULT now(), PRIMARY KEY (gid, uid));"
    // The top list in order, from this index alone.
    "CREATE INDEX ranks_top ON ranks (gid, score DESC, updated);"
    "CREATE TABLE ad_logs ("
    " id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, flag text NOT NULL, uid text, appid text, adid text,"
    " gcode text, reward_type bigint, reward_code bigint, reward_app text, info json NOT NULL,"
    " created timestamptz NOT NULL DEFAULT now());"
    "CREATE TABLE house_icon_logs ("
    " id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, gid text NOT NULL, c_type text NOT NULL, code text,"
    " created timestamptz NOT NULL DEFAULT now());",
    // 2: players per score, kept by the database itself, so one player's rank sums the scores above
    // theirs instead of counting every player above them. A best score only rises, so a transaction
    // takes the lower count's row before the higher one and two uploads cannot deadlock.
    "CREATE TABLE rank_counts (gid text NOT NULL, score double precision NOT NULL, players bigint NOT NULL,"
    " PRIMARY KEY (gid, score)) WITH (fillfactor = 70);"  // room for each count's next version in its page
    "INSERT INTO rank_counts SELECT gid, score, count(*) FROM ranks GROUP BY gid, score;"
    "CREATE FUNCTION ranks_count() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
    " IF TG_OP = 'UPDATE' THEN"
    "  IF NEW.score = OLD.score THEN RETURN NULL; END IF;"
    "  UPDATE rank_counts SET players = players - 1 WHERE gid = OLD.gid AND score = OLD.score;"
    " END IF;"
    " INSERT INTO rank_counts VALUES (NEW.gid, NEW.score, 1)"
    "  ON CONFLICT (gid, score) DO UPDATE SET players = rank_counts.players + 1;"
    " RETURN NULL; END $$;"
    "CREATE TRIGGER ranks_count AFTER INSERT OR UPDATE OF score ON ranks"
    " FOR EACH ROW EXECUTE FUNCTION ranks_count();",
};

// Type oids of the parameters (pg_type.h): text, float8, int4.
constexpr Oid kText = 25, kFloat8 = 701, kInt4 = 23;

struct Statement {
    const char* name;
    const char* sql;
    std::vector<Oid> types;
};

const Statement kUpsertRank{
    "upsert_rank",
    "WITH up AS (INSERT INTO ranks (gid, uid, nick, score) VALUES ($1, $2, $3, $4) "
    "ON CONFLICT (gid, uid) DO UPDATE SET nick = excluded.nick, score = greatest(ranks.score, excluded.score), "
    "updated = now() RETURNING score) "
    "SELECT 1 + (SELECT coalesce(sum(players), 0) FROM rank_counts c WHERE c.gid = $1 AND c.score > up.score) "
    "FROM up",
    {kText, kText, kText, kFloat8}};
const Statement kListRanks{
    "list_ranks",
    // Ranked within the top rows alone, which holds every better score than theirs.
    "SELECT rank() OVER (ORDER BY score DESC), nick, score FROM (SELECT nick, score, updated FROM ranks "
    "WHERE gid = $1 ORDER BY score DESC, updated LIMIT $2) top ORDER BY score DESC, updated",
    {kText, kInt4}};
const Statement* const kStatements[] = {&kUpsertRank, &kListRanks};

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The connection went away under a statement (the database stopped, restarted, or the network broke).
struct Lost {
    std::string message;
};

std::string trimmed(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// SQLSTATE classes that say the database, not the statement, is at fault: connection exceptions (08),
// insufficient resources (53), operator intervention such as a shutdown (57).
bool databaseAtFault(const PGresult* result) {
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    if (!state) return false;
    std::string_view s(state);
    return s.rfind("08", 0) == 0 || s.rfind("53", 0) == 0 || s.rfind("57", 0) == 0;
}

// Checks a result; throws Lost when the connection is gone, StoreUnavailable when the database refuses
// for now, StoreError when the statement failed.
Result check(PGconn* conn, PGresult* raw, ExecStatusType want) {
    Result result(raw, &PQclear);
    if (result && PQresultStatus(raw) == want) return result;
    std::string message = trimmed(result ? PQresultErrorMessage(raw) : PQerrorMessage(conn));
    if (message.empty()) message = trimmed(PQerrorMessage(conn));
    if (PQstatus(conn) == CONNECTION_BAD) throw Lost{message};
    if (result && databaseAtFault(raw)) throw StoreUnavailable(message);
    throw StoreError(message);
}

Result exec(PGconn* conn, const char* sql, ExecStatusType want = PGRES_COMMAND_OK) {
    return check(conn, PQexec(conn, sql), want);
}

Result run(PGconn* conn, const Statement& st, const std::vector<const char*>& values,
           ExecStatusType want = PGRES_TUPLES_OK) {
    return check(
        conn, PQexecPrepared(conn, st.name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0), want);
}

// host, port, database and user as given, for the log; never the password.
std::string describeUri(const std::string& uri) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(uri.c_str(), &error);
    if (!options) {
        // libpq's message may quote part of the URI, password included.
        PQfreemem(error);
        throw StoreError("cannot read the PostgreSQL URI given to --db");
    }
    std::string text = "postgresql";
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        std::string_view key(o->keyword);
        if (o->val && *o->val &&
            (key == "host" || key == "hostaddr" || key == "port" || key == "dbname" || key == "user"))
            text += std::string(" ") + o->keyword + "=" + o->val;
    }
    PQconninfoFree(options);
    return text == "postgresql" ? "postgresql (from the PG* environment variables)" : text;
}

// The connection has nothing to read while idle unless the database has closed it or is about to.
bool stale(PGconn* conn) {
    if (PQstatus(conn) != CONNECTION_OK || PQtransactionStatus(conn) != PQTRANS_IDLE) return true;
    pollfd p{PQsocket(conn), POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    return !PQconsumeInput(conn) || PQstatus(conn) != CONNECTION_OK;
}

std::string formatDouble(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

}  // namespace

PostgresStore::PostgresStore(const std::string& uri, unsigned connections)
    : uri_(uri), description_(describeUri(uri)), capacity_(connections ? connections : 1) {
    try {
        release(acquire());
    } catch (const StoreUnavailable& e) {
        std::fprintf(stderr,
                     "pomi-server: warning: database %s unavailable for now (%s); requests that need it are "
                     "answered 503 until it is back\n",
                     description_.c_str(), e.what());
    }
}

PostgresStore::~PostgresStore() {
    for (PGconn* conn : idle_) PQfinish(conn);
}

PGconn* PostgresStore::connect() {
    {
        std::lock_guard lock(mutex_);
        if (std::chrono::steady_clock::now() < retryAfter_) throw StoreUnavailable(lastRefusal_);
    }
    // Ours first: whatever the URI itself says comes later and wins.
    const char* keys[] = {"connect_timeout", "tcp_user_timeout", "application_name", "options", "dbname", nullptr};
    const char* values[] = {"5", "10000", "pomi-server", "-c statement_timeout=10000", uri_.c_str(), nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 1);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::string message = "cannot connect: " + trimmed(PQerrorMessage(conn));
        PQfinish(conn);
        std::lock_guard lock(mutex_);
        // Every request of a busy server would otherwise try again at once while the database is down.
        retryAfter_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
        lastRefusal_ = message;
        throw StoreUnavailable(message);
    }
    try {
        {
            std::lock_guard lock(migrateMutex_);
            if (!migrated_) {
                migrate(conn);
                migrated_ = true;
            }
        }
        for (const Statement* st : kStatements)
            check(conn, PQprepare(conn, st->name, st->sql, static_cast<int>(st->types.size()), st->types.data()),
                  PGRES_COMMAND_OK);
    } catch (const Lost& lost) {
        PQfinish(conn);
        throw StoreUnavailable(lost.message);
    } catch (...) {
        PQfinish(conn);
        throw;
    }
    return conn;
}

void PostgresStore::migrate(PGconn* conn) {
    exec(conn, "BEGIN");
    try {
        exec(conn, ("SELECT pg_advisory_xact_lock(" + std::to_string(kMigrationLock) + ")").c_str(), PGRES_TUPLES_OK);
        exec(conn, "CREATE TABLE IF NOT EXISTS schema_version (version integer NOT NULL)");
        Result have = exec(conn, "SELECT coalesce(max(version), 0) FROM schema_version", PGRES_TUPLES_OK);
        const int current = std::atoi(PQgetvalue(have.get(), 0, 0));
        const int known = static_cast<int>(std::size(kMigrations));
        if (current > known)
            throw StoreError("database " + description_ + " has schema version " + std::to_string(current) +
                             ", newer than this server's " + std::to_string(known));
        for (int v = current + 1; v <= known; ++v) {
            exec(conn, kMigrations[v - 1]);
            exec(conn, ("INSERT INTO schema_version (version) VALUES (" + std::to_string(v) + ")").c_str());
        }
        exec(conn, "COMMIT");
    } catch (...) {
        PQclear(PQexec(conn, "ROLLBACK"));
        throw;
    }
}

PGconn* PostgresStore::acquire() {
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            while (!idle_.empty()) {
                PGconn* conn = idle_.back();
                idle_.pop_back();
                if (!stale(conn)) return conn;
                PQfinish(conn);
                --open_;
            }
            if (open_ < capacity_) break;
            if (!freed_.wait_for(lock, std::chrono::seconds(10), [&] { return !idle_.empty() || open_ < capacity_; }))
                throw StoreUnavailable("every database connection stayed busy for 10 s");
        }
        ++open_;
    }
    try {
        return connect();
    } catch (...) {
        std::lock_guard lock(mutex_);
        --open_;
        freed_.notify_one();
        throw;
    }
}

void PostgresStore::release(PGconn* conn) {
    std::lock_guard lock(mutex_);
    idle_.push_back(conn);
    freed_.notify_one();
}

void PostgresStore::discard(PGconn* conn) {
    PQfinish(conn);
    std::lock_guard lock(mutex_);
    --open_;
    freed_.notify_one();
}

template <class Use>
auto PostgresStore::withConnection(bool idempotent, Use use) {
    for (int attempt = 0;; ++attempt) {
        PGconn* conn = acquire();
        try {
            auto value = use(conn);
            release(conn);
            return value;
        } catch (const Lost& lost) {
            discard(conn);
            if (!idempotent || attempt > 0) throw StoreUnavailable("lost the database connection: " + lost.message);
        } catch (...) {
            // A statement's own failure leaves the connection usable unless it broke it too.
            if (PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) == PQTRANS_IDLE)
                release(conn);
            else
                discard(conn);
            throw;
        }
    }
}

int PostgresStore::setRank(const std::string& gid, const std::string& uid, const std::string& nick, double score) {
    const std::string scoreText = formatDouble(score);
    // Uploading a score again changes nothing (the best one stays), so it may be retried.
    return withConnection(true, [&](PGconn* conn) {
        Result r = run(conn, kUpsertRank, {gid.c_str(), uid.c_str(), nick.c_str(), scoreText.c_str()});
        if (PQntuples(r.get()) != 1) throw StoreError("rank upload returned no rank");
        return std::atoi(PQgetvalue(r.get(), 0, 0));
    });
}

std::vector<RankEntry> PostgresStore::listRanks(const std::string& gid, int limit) {
    const std::string limitText = std::to_string(limit);
    return withConnection(true, [&](PGconn* conn) {
        Result r = run(conn, kListRanks, {gid.c_str(), limitText.c_str()});
        std::vector<RankEntry> entries;
        for (int i = 0, n = PQntuples(r.get()); i < n; ++i) {
            RankEntry e;
            e.rank = std::atoi(PQgetvalue(r.get(), i, 0));
            e.nick = PQgetvalue(r.get(), i, 1);
            e.score = std::strtod(PQgetvalue(r.get(), i, 2), nullptr);
            entries.push_back(std::move(e));
        }
        return entries;
    });
}

namespace {

// One field of a COPY text row: NULL as \N, the row's separators and backslash escaped. PostgreSQL text
// cannot hold NUL, so a value ends at its first one, as a bound parameter's C string does.
void appendField(std::string& row, const char* value) {
    if (!row.empty() && row.back() != '\n') row += '\t';
    if (!value) {
        row += "\\N";
        return;
    }
    for (const char* c = value; *c; ++c) {
        switch (*c) {
        case '\\':
            row += "\\\\";
            break;
        case '\t':
            row += "\\t";
            break;
        case '\n':
            row += "\\n";
            break;
        case '\r':
            row += "\\r";
            break;
        default:
            row += *c;
        }
    }
}

void endRow(std::string& row) { row += '\n'; }

// Sends `rows` (COPY text) into the table `copy` names: one statement however many rows.
void copyRows(PGconn* conn, const char* copy, const std::string& rows) {
    check(conn, PQexec(conn, copy), PGRES_COPY_IN);
    if (PQputCopyData(conn, rows.data(), static_cast<int>(rows.size())) != 1 || PQputCopyEnd(conn, nullptr) != 1) {
        std::string message = trimmed(PQerrorMessage(conn));
        if (PQstatus(conn) == CONNECTION_BAD) throw Lost{message};
        throw StoreError(message);
    }
    PGresult* result = PQgetResult(conn);
    while (PGresult* more = PQgetResult(conn)) PQclear(more);
    check(conn, result, PGRES_COMMAND_OK);
}

constexpr const char* kCopyAdLogs =
    "COPY ad_logs (flag, uid, appid, adid, gcode, reward_type, reward_code, reward_app, info) FROM STDIN";
constexpr const char* kCopyHouseLogs = "COPY house_icon_logs (gid, c_type, code) FROM STDIN";

}  // namespace

// A batch of logs goes in by COPY, one statement a table, so its cost hardly grows with its rows. It is
// not retried after a lost connection: it may have been committed, and would then be there twice. A row
// failing fails its whole batch; the logs are checked before they come here.
void PostgresStore::appendLog(LogWrite& write) {
    logs_.commit(write, [this](const std::vector<GroupCommit::Write*>& batch) {
        std::string adRows, houseRows;
        for (GroupCommit::Write* w : batch) {
            const auto& log = static_cast<const LogWrite&>(*w);
            (log.house ? houseRows : adRows) += log.row;
        }
        withConnection(false, [&](PGconn* conn) {
            // One COPY alone commits by itself; two need a transaction around them.
            const bool both = !adRows.empty() && !houseRows.empty();
            if (both) exec(conn, "BEGIN");
            if (!adRows.empty()) copyRows(conn, kCopyAdLogs, adRows);
            if (!houseRows.empty()) copyRows(conn, kCopyHouseLogs, houseRows);
            if (both) exec(conn, "COMMIT");
            return 0;
        });
    });
}

void PostgresStore::addAdLog(const AdLogRecord& r) {
    LogWrite write(false);
    const std::string type = std::to_string(r.rewardType), code = std::to_string(r.rewardCode);
    for (const std::string* field :
         {&r.flag, &r.uid, &r.appid, &r.adid, &r.gcode, &type, &code, &r.rewardApp, &r.infoJson})
        appendField(write.row, field->c_str());
    endRow(write.row);
    appendLog(write);
}

void PostgresStore::addHouseIconLog(const std::string& gid, const std::string& cType, const std::string& code) {
    LogWrite write(true);
    appendField(write.row, gid.c_str());
    appendField(write.row, cType.c_str());
    appendField(write.row, code.empty() ? nullptr : code.c_str());
    endRow(write.row);
    appendLog(write);
}

}  // namespace server
