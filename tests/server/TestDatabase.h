#pragma once
// The database a test's server writes to: a fresh SQLite file, or, when POMI_TEST_PG names the test
// cluster's file (see pg_cluster.sh), a fresh database on that PostgreSQL cluster, dropped afterwards.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

class TestDatabase {
public:
    /// The cluster's socket folder, or empty when the tests run on SQLite.
    static std::string clusterSocket() {
        const char* file = std::getenv("POMI_TEST_PG");
        if (!file || !*file) return {};
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("socket=", 0) == 0) return line.substr(7);
        return {};
    }
    /// Why the PostgreSQL run cannot go ahead; empty when it can (or when the tests run on SQLite).
    static std::string unavailable() {
        const char* file = std::getenv("POMI_TEST_PG");
        if (!file || !*file || !clusterSocket().empty()) return {};
        std::ifstream in(file);
        std::string line;
        if (std::getline(in, line) && line.rfind("unavailable: ", 0) == 0) return line.substr(13);
        return std::string("no PostgreSQL test cluster: ") + file + " is missing (its fixture did not run)";
    }
    static bool postgres() { return !clusterSocket().empty(); }
    static std::string uri(const std::string& database) {
        return "postgresql:///" + database + "?host=" + clusterSocket() + "&user=pomi";
    }

    explicit TestDatabase(const std::filesystem::path& dir) {
        if (!postgres()) {
            db_ = (dir / "server.sqlite").string();
            return;
        }
        static std::atomic<int> counter{0};
        name_ = "pomi_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        admin("CREATE DATABASE " + name_);
        db_ = uri(name_);
    }
    ~TestDatabase() {
        if (!name_.empty()) admin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    /// What --db gets.
    const std::string& db() const { return db_; }
    /// A statement on the cluster's maintenance database; false (with the message) when it fails.
    static bool admin(const std::string& sql, std::string* error = nullptr) {
        PGconn* c = PQconnectdb(uri("postgres").c_str());
        PGresult* r = PQexec(c, sql.c_str());
        bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok && error) *error = PQerrorMessage(c);
        PQclear(r);
        PQfinish(c);
        return ok;
    }

private:
    std::string db_, name_;
};

/// Rows of a query on a server's database (a file or a postgresql:// URI), every column as text (NULL as
/// "<null>"); no rows when the query fails.
inline std::vector<std::vector<std::string>> queryRows(const std::string& db, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    if (db.rfind("postgresql://", 0) == 0) {
        PGconn* c = PQconnectdb(db.c_str());
        PGresult* r = PQexec(c, sql.c_str());
        if (PQresultStatus(r) == PGRES_TUPLES_OK)
            for (int i = 0; i < PQntuples(r); ++i) {
                std::vector<std::string> row;
                for (int j = 0; j < PQnfields(r); ++j)
                    row.push_back(PQgetisnull(r, i, j) ? "<null>" : PQgetvalue(r, i, j));
                rows.push_back(std::move(row));
            }
        PQclear(r);
        PQfinish(c);
        return rows;
    }
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                auto* text = sqlite3_column_text(st, i);
                row.push_back(text ? reinterpret_cast<const char*>(text) : "<null>");
            }
            rows.push_back(std::move(row));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return rows;
}

/// The SQL for member `name` of the ad log's JSON `info` column, as text.
inline std::string infoMember(const std::string& name) {
    return TestDatabase::postgres() ? "info->>'" + name + "'" : "json_extract(info, '$." + name + "')";
}
