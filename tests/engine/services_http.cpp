// The HTTP client against a small server of the test's own on 127.0.0.1: answers, failures,
// a silent server, replies whose requester is gone, and shutting down mid-request.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/recording.h"
#include "engine/core/context.h"
#include "engine/services/curl_http.h"

using eng::CurlHttpClient;
using eng::HttpResponse;
using Clock = std::chrono::steady_clock;

namespace {

// Answers GET requests by path; "/silent" accepts and never answers.
class LocalServer {
public:
    // Binding to port 0 lets the kernel pick a free port, which getsockname() then reads back for
    // url() and port(). The socket already listens when the constructor returns, so a client may
    // connect at once, even before the thread first polls.
    LocalServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 64) != 0) std::abort();
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        if (::pipe(stop_) != 0) std::abort();
        // Started last, in the body: serve() reads fd_ and stop_ and uses m_, hits_ and held_,
        // which are declared after thread_ and so are not yet built while thread_ itself is being
        // initialised.
        thread_ = std::thread([this] { serve(); });
    }
    // One byte in the pipe wakes serve() from its endless poll. Descriptors are closed only after
    // the join, so the thread never works on a closed one and held_ can be read without the lock.
    ~LocalServer() {
        char c = 'x';
        (void)!::write(stop_[1], &c, 1);
        thread_.join();
        for (int s : held_) ::close(s);
        ::close(fd_);
        ::close(stop_[0]);
        ::close(stop_[1]);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }
    // Counts a request once its path has been read, before the answer is sent: a hit does not mean
    // that the client has its response. Asking for a path not seen yet inserts a zero entry, so
    // this cannot be const.
    int hits(const std::string& path) {
        std::lock_guard<std::mutex> l(m_);
        return hits_[path];
    }
    int silentConnections() {
        std::lock_guard<std::mutex> l(m_);
        return static_cast<int>(held_.size());
    }

private:
    // Connections are answered one after another on this thread. A "/silent" one is only put
    // aside, so it does not keep later requests waiting.
    void serve() {
        for (;;) {
            pollfd p[2] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (::poll(p, 2, -1) < 0) continue;
            // Checked before accepting, so a stop request wins over connections still in the
            // queue.
            if (p[1].revents) return;
            int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0) answer(c);
        }
    }
    // Takes over the descriptor c: it is closed at the end, or handed to held_ for "/silent" and
    // closed by the destructor.
    void answer(int c) {
        // A peer that connects and sends nothing gives up its turn after two seconds; without
        // this, recv() would block the only server thread, and the destructor's join with it.
        timeval tv{2, 0};
        ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        std::string req;
        char buf[4096];
        // The request may arrive in pieces, so read until the blank line that ends the headers. A
        // GET carries no body to wait for.
        while (req.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.append(buf, static_cast<size_t>(n));
        }
        // For "GET /ok HTTP/1.1" the spaces are at 3 and 7, giving substr(4, 3) = "/ok". Without a
        // first space, sp1 + 1 wraps to 0, the second search fails as well, and the path stays
        // empty.
        size_t sp1 = req.find(' '), sp2 = req.find(' ', sp1 + 1);
        std::string path = (sp1 == std::string::npos || sp2 == std::string::npos) ? "" : req.substr(sp1 + 1, sp2 - sp1 - 1);
        {
            // The lock covers only the shared records, not the sending below, so hits() never
            // waits for a slow client.
            std::lock_guard<std::mutex> l(m_);
            ++hits_[path];
            // The socket stays open, so the client sees an accepted connection on which no byte
            // ever arrives, not a closed one.
            if (path == "/silent") {
                held_.push_back(c);
                return;
            }
        }
        // The defaults serve unknown paths such as "/missing"; the redirects change status and
        // header but keep this body.
        std::string status = "404 Not Found", extra, body = "nothing here";
        if (path == "/ok") status = "200 OK", body = "hello";
        else if (path == "/empty") status = "204 No Content", body = "";
        else if (path == "/large") status = "200 OK", body = std::string(4 << 20, 'z');
        else if (path == "/moved") status = "302 Found", extra = "Location: /ok\r\n";
        else if (path == "/loop") status = "302 Found", extra = "Location: /loop\r\n";
        else if (path == "/to-file") status = "302 Found", extra = "Location: file:///etc/hostname\r\n";
        else if (path == "/broken") status = "500 Internal Server Error", body = "oops";
        std::string head = "HTTP/1.1 " + status + "\r\n" + extra + "Content-Length: " + std::to_string(body.size()) +
                           "\r\nConnection: close\r\n\r\n";
        std::string all = head + body;
        // send() may take only part of the data, which matters for the 4 << 20 = 4,194,304 byte
        // body of "/large". MSG_NOSIGNAL turns a client that has gone away into an error return
        // instead of a SIGPIPE that would end the test process.
        size_t sent = 0;
        while (sent < all.size()) {
            ssize_t n = ::send(c, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        ::close(c);
    }

    int fd_ = -1, port_ = 0, stop_[2] = {-1, -1};
    std::thread thread_;
    std::mutex m_;
    // This and held_ are guarded by m_ while the thread runs.
    std::map<std::string, int> hits_;
    std::vector<int> held_;
};

// What a reply saw.
struct Seen {
    // Kept apart from hadResponse, so that a reply run with a null pointer can be told from one
    // that never ran.
    bool called = false;
    bool hadResponse = false;
    HttpResponse response;
    std::thread::id thread;
};

// The reply shares ownership of the record, so either side may let go first. The response is
// copied, so the test can look at it after the reply has returned.
CurlHttpClient::Reply recordInto(std::shared_ptr<Seen> seen) {
    return [seen](const HttpResponse* r) {
        seen->called = true;
        seen->thread = std::this_thread::get_id();
        seen->hadResponse = r != nullptr;
        if (r) seen->response = *r;
    };
}

// Polls between "frames" until `done` holds; the deadline only guards against a hang.
// Returns the longest single poll() call.
Clock::duration pumpUntil(CurlHttpClient& client, const std::function<bool()>& done, double limitSeconds = 20) {
    // Running into the deadline is not reported as a failure; callers have to check afterwards
    // that what they waited for happened.
    Clock::duration longest{};
    const auto deadline = Clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done() && Clock::now() < deadline) {
        auto t0 = Clock::now();
        client.poll();
        // Only the time inside poll() counts, not the sleep between calls.
        longest = std::max(longest, Clock::now() - t0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return longest;
}

// Each test gets a fixture of its own, so hit counts, held connections and captured log lines
// start empty.
class Http : public ::testing::Test {
protected:
    void SetUp() override {
        // Nothing may leave this machine: no proxy between us and 127.0.0.1.
        for (const char* v : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            ::unsetenv(v);
        ctx.log = &logs;
        // The earlier context is put back in TearDown(), before ctx and logs are destroyed with
        // the fixture.
        previous = eng::installContext(&ctx);
    }
    void TearDown() override { eng::installContext(previous); }

    LocalServer server;
    eng::CapturedLog logs;
    eng::Context ctx;
    eng::Context* previous = nullptr;
};

}  // namespace

TEST_F(Http, StatusesRedirectsAndProtocols) {
    struct Case {
        std::string url;
        bool succeeded;
        // The status of the last response received: "/moved" ends on the 200 of "/ok", while the
        // redirects that are given up keep their 302. It is 0 where no HTTP response came at all.
        long status;
    } cases[] = {
        {server.url("/ok"), true, 200},
        {server.url("/empty"), true, 204},
        {server.url("/large"), true, 200},
        {server.url("/moved"), true, 200},
        {server.url("/missing"), false, 404},
        {server.url("/broken"), false, 500},
        {server.url("/loop"), false, 302},     // too many hops
        {server.url("/to-file"), false, 302},  // redirected off http
        {"file:///etc/hostname", false, 0},
        {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/", false, 0},
    };
    CurlHttpClient client;
    std::vector<std::shared_ptr<Seen>> seen;
    for (const auto& c : cases) {
        seen.push_back(std::make_shared<Seen>());
        client.get(c.url, recordInto(seen.back()));
    }
    // Refused schemes count as in flight too: their failure is delivered by poll(), like every
    // other result here.
    EXPECT_EQ(client.inFlight(), static_cast<int>(std::size(cases)));
    for (auto& s : seen) EXPECT_FALSE(s->called) << "a reply ran inside get()";
    pumpUntil(client, [&] { return client.inFlight() == 0; });

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Seen& s = *seen[i];
        SCOPED_TRACE(cases[i].url);
        ASSERT_TRUE(s.called);
        // Refused schemes and redirects also bring a response object with an error text, not a
        // null pointer.
        ASSERT_TRUE(s.hadResponse);
        EXPECT_EQ(s.thread, std::this_thread::get_id());
        EXPECT_EQ(s.response.succeeded, cases[i].succeeded);
        EXPECT_EQ(s.response.status, cases[i].status);
        EXPECT_EQ(s.response.error.empty(), cases[i].succeeded) << s.response.error;
    }
    // The first request plus one for each redirect followed.
    EXPECT_EQ(server.hits("/loop"), 1 + CurlHttpClient::kMaxRedirects);
    EXPECT_EQ(server.hits("/ok"), 2);  // direct and through the redirect
}

TEST_F(Http, AClosedPortFailsWithAReason) {
    // A bound socket that never listens: connections to it are refused.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, so bind() picks a free one. The socket is kept open until the reply has
    // come, which keeps the port from being given to something that listens.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);

    CurlHttpClient client;
    auto seen = std::make_shared<Seen>();
    client.get("http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/", recordInto(seen));
    pumpUntil(client, [&] { return seen->called; });
    ::close(fd);
    ASSERT_TRUE(seen->hadResponse);
    EXPECT_FALSE(seen->response.succeeded);
    EXPECT_EQ(seen->response.status, 0);
    EXPECT_FALSE(seen->response.error.empty());
}

TEST_F(Http, ASilentServerTimesOutWithoutHoldingUpTheFrames) {
    CurlHttpClient client;
    // Shorter than the first timeout of 1.0, so it is this value that has to end the silent
    // request.
    const double total = 0.4;
    client.setTimeouts(1.0, total);
    auto silent = std::make_shared<Seen>();
    auto quick = std::make_shared<Seen>();
    const auto start = Clock::now();
    client.get(server.url("/silent"), recordInto(silent));
    client.get(server.url("/ok"), recordInto(quick));

    // The answering server is not held up by the silent one.
    pumpUntil(client, [&] { return quick->called; });
    EXPECT_TRUE(quick->response.succeeded);
    EXPECT_FALSE(silent->called);
    EXPECT_EQ(client.inFlight(), 1);

    const auto longestPoll = pumpUntil(client, [&] { return silent->called; });
    const double waited = std::chrono::duration<double>(Clock::now() - start).count();
    ASSERT_TRUE(silent->hadResponse);
    EXPECT_FALSE(silent->response.succeeded);
    EXPECT_FALSE(silent->response.error.empty());
    EXPECT_EQ(server.silentConnections(), 1);
    // With total = 0.4 the wait must lie between 0.36 and 4 seconds, and no single poll() may
    // reach 0.1. The lower bound shows that the request really waited and did not fail early.
    EXPECT_GE(waited, total * 0.9);
    EXPECT_LT(waited, total * 10);
    // Each poll() only hands over what has arrived: a small part of the wait.
    EXPECT_LT(std::chrono::duration<double>(longestPoll).count(), total / 4);
    EXPECT_EQ(client.inFlight(), 0);
}

TEST_F(Http, AReplyOutlivingItsRequesterTouchesNothingOfIt) {
    // A stand-in for a menu screen that is replaced before its answer comes. Its reply holds
    // a share of the screen's state; the client runs that reply once, only inside poll() on
    // the polling thread, and lets go of it (and so of the state) as soon as it has run.
    struct Screen {
        std::shared_ptr<int> alive = std::make_shared<int>(1);
    };
    CurlHttpClient client;
    std::vector<std::string> logged;
    auto screen = std::make_unique<Screen>();
    // A weak pointer watches the state without keeping it alive, so expired() tells exactly when
    // the last share is gone.
    std::weak_ptr<int> state = screen->alive;
    const std::thread::id polling_thread = std::this_thread::get_id();
    bool polling = false;
    int runs = 0;
    bool ran_inside_poll = true;
    // The body never uses held; it is captured only for its lifetime, as the one share left after
    // screen.reset().
    client.get(server.url("/ok"), [&, held = screen->alive](const HttpResponse* r) {
        ++runs;
        ran_inside_poll = ran_inside_poll && polling && std::this_thread::get_id() == polling_thread;
        logged.push_back(r && r->succeeded ? "Internet available" : "No internet connection");
    });
    screen.reset();  // the scene is replaced before the reply is delivered
    EXPECT_FALSE(state.expired()) << "the pending reply keeps what it was given";

    // The answer arrives, but nothing runs until someone polls.
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (server.hits("/ok") < 1 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The server counts the hit before it sends, so leave time for the answer itself to arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(runs, 0);

    polling = true;
    pumpUntil(client, [&] { return runs > 0; });
    // One poll more than needed, to show that a delivered reply is not run again.
    client.poll();
    polling = false;
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(ran_inside_poll);
    EXPECT_EQ(logged, std::vector<std::string>{"Internet available"});
    EXPECT_TRUE(state.expired()) << "the client still holds the reply, and the screen's state with it";
    EXPECT_EQ(client.inFlight(), 0);
}

TEST_F(Http, ShuttingDownAbandonsTransfersAndRunsNoReply) {
    const double total = 30;
    std::shared_ptr<int> captured = std::make_shared<int>(0);
    bool ran = false;
    double shutdownSeconds = 0;
    auto client = std::make_unique<CurlHttpClient>();
    // Long enough that a shutdown waiting for the silent transfer would stand out: the limit below
    // is 30 / 20 = 1.5 seconds.
    client->setTimeouts(total, total);
    client->get(server.url("/silent"), [captured, &ran](const HttpResponse*) { ran = true; });
    client->get(server.url("/ok"), [captured, &ran](const HttpResponse*) { ran = true; });
    // Wait until the silent request is really under way and the other has answered.
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while ((server.silentConnections() < 1 || server.hits("/ok") < 1) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(server.silentConnections(), 1);
    // The test's own share plus one in each reply. Nobody has polled, so the answered request
    // still holds its reply too.
    EXPECT_EQ(captured.use_count(), 3);
    const auto t0 = Clock::now();
    client.reset();
    shutdownSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    EXPECT_FALSE(ran);
    EXPECT_EQ(captured.use_count(), 1);  // both replies were destroyed
    EXPECT_LT(shutdownSeconds, total / 20);
}

TEST_F(Http, RequestsThatCannotBeMadeGetNoResponseOnTheNextPoll) {
    CurlHttpClient client;
    auto seen = std::make_shared<Seen>();
    client.get("", recordInto(seen));
    EXPECT_FALSE(seen->called);
    EXPECT_EQ(client.inFlight(), 1);
    pumpUntil(client, [&] { return seen->called; });
    EXPECT_TRUE(seen->called);
    // Null is the mark of a request that never became a transfer; a refused connection, by
    // contrast, brings a response with an error.
    EXPECT_FALSE(seen->hadResponse);
    EXPECT_EQ(logs.lines.size(), 1u);

    // Nonsense timeouts are refused and the defaults stay.
    logs.clear();
    // Zero, negative and infinite values, one bad argument per call, and each call logs one line.
    client.setTimeouts(0, 10);
    client.setTimeouts(5, -1);
    client.setTimeouts(1.0 / 0.0, 10);
    EXPECT_EQ(logs.lines.size(), 3u);
}

TEST_F(Http, AReplyMayAskAgain) {
    CurlHttpClient client;
    int answers = 0;
    // A std::function rather than auto, because the lambda names itself. Answers 1 and 2 each ask
    // again and the third stops, making three hits. The new request starts inside poll(), so
    // inFlight() is not zero when pumpUntil() looks between them.
    std::function<void(const HttpResponse*)> again = [&](const HttpResponse* r) {
        if (r && r->succeeded && ++answers < 3) client.get(server.url("/ok"), again);
    };
    client.get(server.url("/ok"), again);
    pumpUntil(client, [&] { return client.inFlight() == 0; });
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(server.hits("/ok"), 3);
}

// A TLS server with a self-made certificate: the client must refuse it.
TEST_F(Http, AnUntrustedCertificateIsRefused) {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl tool to make a certificate";
    // The process id keeps test runs going on at the same time out of each other's files.
    const std::string dir = "/tmp/mf-tls-" + std::to_string(::getpid());
    // The certificate names the address being contacted, so a name mismatch is not the reason for
    // the refusal; what is missing is a trusted issuer.
    const std::string make = "mkdir -p " + dir + " && openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                             "-addext subjectAltName=IP:127.0.0.1 -keyout " + dir + "/key.pem -out " + dir +
                             "/cert.pem >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);

    // A free port for the TLS server.
    int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&a), &len);
    const int port = ntohs(a.sin_port);
    ::close(probe);

    pid_t tls = ::fork();
    ASSERT_GE(tls, 0);
    // The child must not return into the test framework: it either becomes openssl or leaves
    // through _exit(), which skips the parent's exit handlers and buffered output.
    if (tls == 0) {
        const std::string accept = "127.0.0.1:" + std::to_string(port);
        const std::string cert = dir + "/cert.pem", key = dir + "/key.pem";
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0), ::dup2(null, 1), ::dup2(null, 2);
        ::execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(), "-cert", cert.c_str(),
                 "-key", key.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Wait until it listens.
    bool up = false;
    // Connecting is the only sign that the server is ready. Each try uses a new socket, up to ten
    // seconds in all.
    for (auto deadline = Clock::now() + std::chrono::seconds(10); !up && Clock::now() < deadline;) {
        int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in to = a;
        to.sin_port = htons(static_cast<uint16_t>(port));
        up = ::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
        ::close(s);
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    CurlHttpClient client;
    auto seen = std::make_shared<Seen>();
    // No assertion here yet: one that failed would return early and leave the child process and
    // the key files behind. The result is checked after the cleanup.
    if (up) {
        client.get("https://127.0.0.1:" + std::to_string(port) + "/", recordInto(seen));
        pumpUntil(client, [&] { return seen->called; });
    }
    ::kill(tls, SIGTERM);
    ::waitpid(tls, nullptr, 0);
    std::system(("rm -rf " + dir).c_str());

    ASSERT_TRUE(up) << "the TLS server did not start";
    ASSERT_TRUE(seen->hadResponse);
    EXPECT_FALSE(seen->response.succeeded);
    EXPECT_EQ(seen->response.status, 0);
    // A status of 0 would also fit a refused connection, so the error text has to show that the
    // certificate was the cause.
    EXPECT_NE(seen->response.error.find("certificate"), std::string::npos) << seen->response.error;
}
