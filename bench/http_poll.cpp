// Cost of HttpClient::poll() per frame: idle, and with transfers waiting on a silent server.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/net/HttpClient.h"

namespace {

// A loopback socket that completes connections in the kernel backlog and never answers.
struct SilentPort {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    SilentPort() {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 64);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~SilentPort() { ::close(fd); }
};

void BM_PollIdle(benchmark::State& state) {
    engine::HttpClient http;
    for (auto _ : state) benchmark::DoNotOptimize(http.poll());
}
BENCHMARK(BM_PollIdle);

void BM_PollWithWaitingTransfers(benchmark::State& state) {
    SilentPort silent;
    engine::HttpClient http;
    http.setTimeout(600);
    for (int i = 0; i < state.range(0); ++i)
        http.get("http://127.0.0.1:" + std::to_string(silent.port) + "/wait", [](const engine::HttpResponse&) {});
    for (int i = 0; i < 20; ++i) http.poll();  // let the connections settle
    for (auto _ : state) benchmark::DoNotOptimize(http.poll());
}
BENCHMARK(BM_PollWithWaitingTransfers)->Arg(1)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
