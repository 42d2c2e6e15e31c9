// The real HTTP client: libcurl on one worker thread, replies run on the main thread by poll().
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/services/http.h"

namespace eng {

class CurlHttpClient : public HttpClient {
public:
    // Starts the worker thread. Timeouts default to 5 s to connect and 10 s in all.
    CurlHttpClient();
    // Stops the worker promptly (in-flight transfers are abandoned, not waited for) and
    // destroys every reply not yet delivered without running it.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // Queues a GET of `url` and returns at once (main thread only). Only http and https are
    // followed, redirects up to kMaxRedirects hops, TLS peers and host names verified, the
    // body thrown away. `reply` runs later, inside poll(), exactly once: with the response,
    // or with nullptr when the request could not be made at all (an empty URL, no transfer
    // handle). The client keeps `reply` until then and destroys it on the main thread.
    // A reply may outlive whatever asked for it (a screen replaced in the meantime): it
    // must not rely on its requester (capture nothing of it, or a weak handle). A reply may
    // call get() again; it must not destroy the client.
    void get(const std::string& url, Reply reply) override;
    // Runs the replies that have arrived, on the calling (main) thread (the runtime calls it
    // after every frame). Never waits for the network.
    void poll() override;
    // Applies to requests made after the call. Seconds, both > 0; other values are logged
    // and ignored.
    void setTimeouts(double connect, double total) override;
    // Requests whose reply has not run yet.
    int inFlight() const override { return static_cast<int>(replies_.size()); }

    static constexpr int kMaxRedirects = 5;

private:
    struct Worker;  // the worker thread's side
    std::unique_ptr<Worker> worker_;
    std::thread thread_;
    std::map<uint64_t, Reply> replies_;  // main thread only
    uint64_t nextId_ = 1;
    long connectMs_ = 5000, totalMs_ = 10000;
};

}  // namespace eng
