/*
 * Runs engine::HttpClient against a MiniHttpServer on loopback and checks encoding, errors,
 * timeouts, cancelling and the schemes it accepts. A test starts requests with get or post, drives
 * the client through pumpUntil, then examines what the callbacks stored in its local variables.
 * Callbacks run only inside poll(), on the test's own thread, so those locals need no locking.
 * They must outlive the pumping, though, because the lambdas capture them by reference.
 */
#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "MiniHttpServer.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/net/HttpClient.h"

using engine::HttpClient;
using engine::HttpResponse;

namespace {

// Polls like the frame loop does until `done` holds or `limit` of wall time passes.
template <class Pred>
bool pumpUntil(HttpClient& http, Pred done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    // The steady clock keeps the limit right even if the system time is changed during a run.
    auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the first poll, so one that already holds returns true
    // without driving the client at all. The deadline is looked at only between polls.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A port nobody listens on: bound once to learn a free number, then released.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero initialisation leaves sin_port at 0, which asks the kernel to pick a free port;
    // getsockname then reads back which one it chose. The socket never listens, so a later
    // connection is refused at once instead of running into the timeout.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace

TEST(HttpClientEncoding, UrlEncodeAndFormBodies) {
    // Letters, digits and -_.~ pass unchanged; other bytes become % and two upper-case hex digits.
    // Text is escaped per UTF-8 byte, so 포 gives the three groups %ED%8F%AC. The last input is
    // built with an explicit length of 2, because a plain literal would end at its NUL.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"abcXYZ019-_.~", "abcXYZ019-_.~"},
        {"a b&c=d+e", "a%20b%26c%3Dd%2Be"},
        {"{\"gid\":\"M0087\"}", "%7B%22gid%22%3A%22M0087%22%7D"},
        {"포미", "%ED%8F%AC%EB%AF%B8"},
        {std::string("\0/", 2), "%00%2F"},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpClient::urlEncode(c.in), c.out) << c.in;
    // Keys are escaped like values, a space becomes %20 and not +, and a field with an empty value
    // still keeps its = sign.
    EXPECT_EQ(HttpClient::encodeForm({{"myObject", "{\"a\":1}"}, {"x y", ""}}), "myObject=%7B%22a%22%3A1%7D&x%20y=");
}

TEST(HttpClient, PostSendsFormBodyAndAnswersOnlyFromPoll) {
    MiniHttpServer server(MiniHttpServer::Mode::Answer);
    engine::Trace trace;
    trace.keepInMemory();
    HttpClient http(nullptr, &trace);
    std::optional<HttpResponse> got;
    http.post(server.url("/minigame/game_action6.php?ran=0.25"), {{"myObject", "{\"info\":{\"flag\":\"verchk\"}}"}},
              [&](const HttpResponse& r) { got = r; });
    EXPECT_FALSE(got) << "callbacks must wait for poll()";
    // A request counts as pending from the call that starts it until its answer is delivered,
    // which is why the count is back at 0 after the pump.
    EXPECT_EQ(http.pending(), 1u);
    ASSERT_TRUE(pumpUntil(http, [&] { return got.has_value(); }));
    EXPECT_TRUE(got->ok()) << got->error;
    EXPECT_EQ(got->status, 200);
    // The server echoes the raw request as its body, so these checks on the response really
    // examine what the client put on the wire.
    EXPECT_NE(got->body.find("POST /minigame/game_action6.php?ran=0.25 HTTP/1.1"), std::string::npos) << got->body;
    EXPECT_NE(got->body.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
    // Including the blank line in the search proves that the form starts right after the headers,
    // not merely that it occurs somewhere.
    EXPECT_NE(got->body.find("\r\n\r\nmyObject=%7B%22info%22%3A%7B%22flag%22%3A%22verchk%22%7D%7D"), std::string::npos);
    EXPECT_EQ(http.pending(), 0u);

    // The finished request leaves exactly one http event, holding both the method and the status
    // of the answer.
    auto events = trace.events("http");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["method"], "POST");
    EXPECT_EQ(events[0]["status"], 200);
}

TEST(HttpClient, HttpErrorStatusIsAnAnswerNotATransportError) {
    MiniHttpServer server(MiniHttpServer::Mode::Answer);
    HttpClient http;
    std::optional<HttpResponse> got;
    http.get(server.url("/status/404"), [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(pumpUntil(http, [&] { return got.has_value(); }));
    EXPECT_EQ(got->status, 404);
    // An empty error with ok() false means that the server did answer. A transport failure is the
    // reverse: it has an error text and status 0, as the refused connection in the next test
    // shows.
    EXPECT_TRUE(got->error.empty());
    EXPECT_FALSE(got->ok());
}

TEST(HttpClient, RefusedConnectionAndBadUrlAreReportedAsErrors) {
    engine::Log log;
    log.setEchoToStderr(false);
    std::vector<std::string> lines;
    // The sink collects each log line, so the test can count diagnostics at the end.
    log.addSink([&](engine::Log::Level, const std::string& line) { lines.push_back(line); });
    HttpClient http(&log);
    int calls = 0;
    std::optional<HttpResponse> refused, empty;
    http.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/x", [&](const HttpResponse& r) {
        ++calls;
        refused = r;
    });
    http.post("", {}, [&](const HttpResponse& r) { empty = r; });
    EXPECT_FALSE(empty) << "even an early failure is delivered from poll()";
    ASSERT_TRUE(pumpUntil(http, [&] { return refused && empty; }));
    // Further polls after both answers would expose a callback that is delivered a second time.
    for (int i = 0; i < 5; ++i) http.poll();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(refused->error.empty());
    EXPECT_EQ(refused->status, 0);
    EXPECT_FALSE(refused->timedOut);
    EXPECT_FALSE(empty->error.empty());
    EXPECT_EQ(lines.size(), 2u) << "one diagnostic per failed request";
}

TEST(HttpClient, ServerThatNeverAnswersTimesOut) {
    MiniHttpServer server(MiniHttpServer::Mode::Hold);
    HttpClient http;
    // The limit is in seconds. The time measured must lie between 250 ms, a little under the limit
    // to allow for timer rounding, and 2000 ms, which is far below the default of 15 seconds and
    // so proves that the setting took effect.
    http.setTimeout(0.3);
    std::optional<HttpResponse> got;
    auto start = std::chrono::steady_clock::now();
    http.get(server.url("/slow"), [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(pumpUntil(
        http, [&] { return got.has_value(); }, std::chrono::seconds(3)));
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(got->timedOut);
    EXPECT_FALSE(got->error.empty());
    EXPECT_GE(took, std::chrono::milliseconds(250));
    EXPECT_LT(took, std::chrono::milliseconds(2000));
}

TEST(HttpClient, TimeoutComesFromSettingsAndRejectsNonsense) {
    EXPECT_DOUBLE_EQ(HttpClient().timeout(), 15.0);
    EXPECT_DOUBLE_EQ(HttpClient(engine::Settings::parse({"--http-timeout", "2.5"}), nullptr, nullptr).timeout(), 2.5);
    HttpClient http;
    // Zero, negative and infinite values must not become the timeout; after each the client still
    // reports the default 15 seconds.
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::infinity()}) {
        http.setTimeout(bad);
        EXPECT_DOUBLE_EQ(http.timeout(), 15.0) << bad;
    }
}

TEST(HttpClient, CancelledRequestsNeverCallBack) {
    MiniHttpServer server(MiniHttpServer::Mode::Answer);
    HttpClient http;
    std::vector<std::string> order;
    auto a = http.get(server.url("/a"), [&](const HttpResponse&) { order.push_back("a"); });
    auto b = http.get(server.url("/b"), [&](const HttpResponse&) { order.push_back("b"); });
    // Stays 0 until the callback of /c has started /d, so the pump below can tell whether the
    // nested request exists yet.
    HttpClient::RequestId c = 0;
    // A callback may cancel a sibling that finished in the same poll and start a new request.
    http.get(server.url("/c"), [&](const HttpResponse&) {
        order.push_back("c");
        http.cancel(b);
        c = http.get(server.url("/d"), [&](const HttpResponse&) { order.push_back("d"); });
    });
    // Even a request that fails immediately can still be cancelled, since its answer waits for the
    // next poll.
    auto early = http.get("", [&](const HttpResponse&) { order.push_back("early"); });  // fails before curl
    EXPECT_TRUE(http.cancel(a));
    // The first cancel already removed the request, so a second one with the same id finds nothing
    // and returns false.
    EXPECT_FALSE(http.cancel(a));
    EXPECT_TRUE(http.cancel(early));
    // Four requests were started; cancelling a and early leaves b and c.
    EXPECT_EQ(http.pending(), 2u);
    EXPECT_FALSE(http.cancel(9999));
    // Waiting for c != 0 as well as an empty queue makes sure that /d was started from inside the
    // callback and has finished too.
    ASSERT_TRUE(pumpUntil(http, [&] { return http.pending() == 0 && c != 0; }));
    EXPECT_EQ(std::count(order.begin(), order.end(), "a"), 0);
    EXPECT_EQ(std::count(order.begin(), order.end(), "early"), 0);
    EXPECT_EQ(std::count(order.begin(), order.end(), "d"), 1);
    EXPECT_EQ(std::count(order.begin(), order.end(), "c"), 1);
    // b either ran before c in the same poll or was dropped by c; never after.
    auto bAt = std::find(order.begin(), order.end(), "b");
    if (bAt != order.end()) {
        EXPECT_LT(bAt, std::find(order.begin(), order.end(), "c"));
    }
}

TEST(HttpClient, ManyConcurrentRequestsAllComplete) {
    MiniHttpServer server(MiniHttpServer::Mode::Answer);
    HttpClient http;
    int ok = 0;
    // The server handles one connection at a time, so most of these wait in its listen queue of
    // 128 while the client keeps them all open.
    for (int i = 0; i < 40; ++i)
        http.get(server.url("/n" + std::to_string(i)), [&](const HttpResponse& r) { ok += r.ok(); });
    ASSERT_TRUE(pumpUntil(http, [&] { return http.pending() == 0; }));
    EXPECT_EQ(ok, 40);
}

// A server's answer names these: only http and https are fetched, redirects included; nothing else is
// opened, read or connected to.
TEST(HttpClient, FetchesOnlyHttpAndHttps) {
    MiniHttpServer server(MiniHttpServer::Mode::Answer);
    HttpClient http;
    struct Case {
        std::string url;
        bool fetched;
    };
    const Case cases[] = {
        {server.url("/x.png"), true},
        {"HTTP://" + server.url("/x.png").substr(7), true},
        {"file:///etc/passwd", false},
        {"FILE:///etc/passwd", false},
        {"file:///dev/zero", false},
        {"file:///dev/stdin", false},
        {"ftp://127.0.0.1/x", false},
        {"gopher://127.0.0.1/x", false},
        {"javascript:alert(1)", false},
        {"data:image/png;base64,iVBORw0K", false},
        {"/upload/x.png", false},
        {"//127.0.0.1/x.png", false},
        {server.url("/redirect?file:///etc/passwd"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::optional<HttpResponse> got;
        const auto started = std::chrono::steady_clock::now();
        http.get(c.url, [&](const HttpResponse& r) { got = r; });
        ASSERT_TRUE(pumpUntil(http, [&] { return got.has_value(); }));
        // Reading /dev/zero would never end and /dev/stdin could block, so a refusal must come
        // quickly and not through the 15 second timeout.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        EXPECT_EQ(got->ok(), c.fetched) << got->error;
        if (!c.fetched) {
            // This matters most for the redirect, because the server sends a body with its 302 and
            // the caller must not receive it.
            EXPECT_TRUE(got->body.empty());
        }
    }
}
