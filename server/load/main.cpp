// pomi-load: a bounded load run against a pomi-server (or a balancer in front of several), loopback only.
// Each connection sends, in turn, a version check, a rank upload and an ad log, with its own player and
// log ids, until the time is up; then prints, per kind, the answers that were right and the latency.
// --written FILE lists every write answered "ok" (rank: uid and score, adlog: uid), to be found in the
// database afterwards.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

// The values index kNames and each connection's tallies, so their order must match kNames; kKinds
// is the count and stays last.
enum Kind { kVersion, kRank, kAdLog, kKinds };
const char* const kNames[kKinds] = {"verchk", "rank", "adlog"};

// Used twice: one per connection and kind while the load runs, then one per kind for the merged
// totals.
struct Tally {
    long ok = 0, failed = 0;
    std::vector<float> ms;                ///< latency of each right answer
    std::map<std::string, long> reasons;  ///< of the failures: the status, or what the client met
};

// The JSON text is percent-encoded because a raw '&', '+' or '%' in it would change the meaning of
// the form field.
std::string form(const Json& object) { return "myObject=" + httplib::detail::encode_query_param(object.dump()); }

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: pomi-load --url http://127.0.0.1:PORT [--seconds S] [--connections N] [--tag T] "
                 "[--written FILE]\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    std::string url, tag = "load", written;
    double seconds = 3;
    int connections = 8;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Each option takes a value, so a last argument without one, even a lone --help, ends in
        // the usage text and exit status 2.
        if (i + 1 >= argc) usage();
        std::string value = argv[++i];
        if (arg == "--url")
            url = value;
        else if (arg == "--seconds")
            seconds = std::atof(value.c_str());
        else if (arg == "--connections")
            connections = std::max(1, std::atoi(value.c_str()));
        else if (arg == "--tag")
            tag = value;
        else if (arg == "--written")
            written = value;
        else
            usage();
    }
    // Never aimed at another machine: this is a load generator.
    if (url.rfind("http://127.0.0.1:", 0) != 0 && url.rfind("http://localhost:", 0) != 0) {
        std::fprintf(stderr, "pomi-load: only loopback URLs (http://127.0.0.1:PORT)\n");
        return 2;
    }
    // Checked before the deadline is worked out and any thread starts.
    if (seconds <= 0 || seconds > 60) {
        std::fprintf(stderr, "pomi-load: --seconds must be within (0, 60]\n");
        return 2;
    }

    // One deadline for all connections, set before the threads start, so their start-up counts as
    // part of the run. Going through duration<double> keeps fractions such as 2.5 seconds.
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // Sized once, before any thread exists: connection c writes only to slot c here and in
    // `writes`, so no lock is needed. Growing either vector during the run would break that.
    std::vector<std::array<Tally, kKinds>> tallies(connections);
    std::vector<std::vector<std::string>> writes(connections);
    std::vector<std::thread> threads;
    for (int c = 0; c < connections; ++c) {
        // `c` is copied because the loop goes on changing it; the rest is captured by reference
        // and lives until the joins below.
        threads.emplace_back([&, c] {
            httplib::Client http(url);
            http.set_keep_alive(true);
            // The deadline is looked at only between requests, so these timeouts limit how long a
            // stuck request can hold up the end of the run.
            http.set_connection_timeout(2);
            http.set_read_timeout(5);
            // A fixed seed per connection (1 for connection 0, 7920 for connection 1) makes the
            // scores repeat from run to run.
            std::mt19937 random(static_cast<unsigned>(c) * 7919u + 1u);
            // Built once, as the version check carries nothing that changes between turns.
            // nlohmann::json turns a braced list of pairs that each start with a string into an
            // object.
            const std::string verchk =
                form({{"info", {{"gid", "M0087"}, {"flag", "verchk"}}}, {"value", {{"adid", "load"}}}});
            for (long n = 0; Clock::now() < end; ++n) {
                const Kind kind = static_cast<Kind>(n % kKinds);
                // Connection 3 at turn 7 gives "load-3-7". Ids are unique within a run, but a
                // second run with the same tag repeats them, so give each run its own --tag when
                // its rows must be told apart.
                const std::string id = tag + "-" + std::to_string(c) + "-" + std::to_string(n);
                // Drawn at every turn, even when the kind sends no score, so a given id gets the
                // same score in each run.
                const int score = static_cast<int>(random() % 100000);
                std::string path, body, expect;
                switch (kind) {
                case kVersion:
                    path = "/minigame/game_action6.php?ran=0.5";
                    body = verchk;
                    // Only a fragment is looked for, here and for the rank, because what follows
                    // it varies; the ad log's expected text is a whole JSON object.
                    expect = "\"result\":{";
                    break;
                case kRank:
                    path = "/minigame/rankV2.php?ran=0.5";
                    body = form({{"info", {{"gid", "M0087"}, {"flag", "set"}}},
                                 {"value", {{"uid", id}, {"nick", "load"}, {"score", score}}}});
                    expect = "\"rank_info\":{\"rank\":";
                    break;
                default:
                    path = "/minigame/adoru_action.php?ran=0.5";
                    body = form({{"info",
                                  {{"flag", "adoru_view"},
                                   {"uid", id},
                                   {"appid", "air.com.oru.PomiKitchen"},
                                   {"adid", "load"},
                                   {"gcode", "M0087"},
                                   {"reward_type", 1},
                                   {"reward_code", 1},
                                   {"reward_app", "air.com.oru.PomiBakery"}}}});
                    expect = "{\"result\":\"ok\"}";
                    break;
                }
                // The time covers the whole exchange, including opening the connection when none
                // is open yet.
                const auto start = Clock::now();
                auto res = http.Post(path, body, "application/x-www-form-urlencoded");
                const float ms = std::chrono::duration<float, std::milli>(Clock::now() - start).count();
                Tally& t = tallies[c][kind];
                // `res` is empty when no answer arrived. Status 200 alone is not enough: the body
                // must also hold the expected text, or the request counts as failed.
                if (res && res->status == 200 && res->body.find(expect) != std::string::npos) {
                    ++t.ok;
                    t.ms.push_back(ms);
                    // Noted only after a right answer. A write whose answer timed out may still be
                    // in the database without being listed, so the list is what must be found
                    // there, not everything that may be.
                    if (kind == kRank) writes[c].push_back("rank " + id + " " + std::to_string(score));
                    if (kind == kAdLog) writes[c].push_back("adlog " + id);
                } else {
                    ++t.failed;
                    // Keyed by the status, such as "503", or by the client's error text when there
                    // was no answer.
                    ++t.reasons[res ? std::to_string(res->status) : httplib::to_string(res.error())];
                }
            }
        });
    }
    // The tallies and writes may be read only after every thread has ended.
    for (auto& t : threads) t.join();

    for (int k = 0; k < kKinds; ++k) {
        Tally all;
        for (auto& per : tallies) {
            all.ok += per[k].ok;
            all.failed += per[k].failed;
            all.ms.insert(all.ms.end(), per[k].ms.begin(), per[k].ms.end());
            for (auto& [why, n] : per[k].reasons) all.reasons[why] += n;
        }
        std::sort(all.ms.begin(), all.ms.end());
        // Takes the sample at the rounded-down position in the sorted latencies: with 200 samples,
        // p99 is index 0.99 * 199 = 197 and p50 is index 99. With no right answer it gives 0. The
        // sort above must come first.
        auto at = [&](double q) { return all.ms.empty() ? 0.0 : all.ms[static_cast<size_t>(q * (all.ms.size() - 1))]; };
        std::string why;
        // Builds a suffix such as " (500 x1, 503 x2)", in the map's key order; it stays empty when
        // nothing failed.
        for (auto& [reason, n] : all.reasons) why += (why.empty() ? " (" : ", ") + reason + " x" + std::to_string(n);
        if (!why.empty()) why += ")";
        // The rate divides by the seconds asked for, not by the time that really passed.
        std::printf("%-7s ok %ld failed %ld%s  %.0f/s  p50 %.2f ms  p99 %.2f ms\n", kNames[k], all.ok, all.failed,
                    why.c_str(), all.ok / seconds, at(0.5), at(0.99));
    }
    // Lines are grouped by connection, not in order of time, for example "rank load-3-7 51234" and
    // then "adlog load-3-8".
    if (!written.empty()) {
        std::ofstream out(written);
        for (auto& per : writes)
            for (auto& line : per) out << line << '\n';
    }
    // Failed requests show only in the printed lines; they do not change the exit status.
    return 0;
}
