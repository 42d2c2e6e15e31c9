// The browser's HTTP client: the page's fetch(), replies run on the main thread by poll().
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/http.h"

namespace eng {

class FetchHttpClient : public HttpClient {
public:
    FetchHttpClient();
    // Replies not yet delivered are destroyed without running; fetches still under way are
    // forgotten (what they bring back is dropped).
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    // Starts a GET of `url` and returns at once. The browser follows redirects; the body is
    // never read. A page may only read the status of its own origin's answers: another
    // origin's answer counts as a success with status 0 (it came back, which is what a
    // reachability probe asks). `reply` runs later, inside poll(), exactly once: with the
    // response, or with nullptr when the request could not be made at all (an empty URL).
    // It must not rely on its requester, which may be gone by then.
    void get(const std::string& url, Reply reply) override;
    // Runs the replies that have arrived. Never waits.
    void poll() override;
    // Seconds, both > 0 (otherwise logged and ignored). The browser has no connect timeout
    // of its own: the total one covers the connection too.
    void setTimeouts(double connect, double total) override;
    int inFlight() const override { return static_cast<int>(replies_.size()); }

    // Called from the page's script when a fetch ends (main thread, between frames):
    // `status` the HTTP status (0: none or hidden), `outcome` 0 answered, 1 network error,
    // 2 timed out.
    void arrived(uint32_t id, int status, int outcome);

private:
    std::map<uint32_t, Reply> replies_;
    std::vector<std::pair<uint32_t, std::optional<HttpResponse>>> arrived_;  // empty: not made
    uint32_t nextId_ = 1;
    double totalSeconds_ = 10;
};

}  // namespace eng
