// The HTTP client of the browser build: fetch() in the page, answered between frames.
#include "engine/services/fetch_http.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

namespace {

FetchHttpClient* gClient = nullptr;  // the one the page's answers go to

// The page's fetch of `url`, ended after `ms` at the latest; its end comes back through
// eng_fetch_arrived. no-cors: the probe may go to another origin, whose answer the page may
// not read but still sees arrive. Nothing is cached or sent along (no cookies), and the body
// is left to the browser, unread.
EM_JS(void, eng_fetch_start, (uint32_t id, const char* url, int ms), {
    var done = false;
    var end = function(status, outcome) {
        if (done) return;
        done = true;
        if (Module["_eng_fetch_arrived"]) Module["_eng_fetch_arrived"](id, status, outcome);
    };
    var abort = typeof AbortController !== "undefined" ? new AbortController() : null;
    var timer = setTimeout(function() {
        if (abort) abort.abort();
        end(0, 2);
    }, ms);
    var init = {method: "GET", mode: "no-cors", cache: "no-store", credentials: "omit", redirect: "follow"};
    if (abort) init.signal = abort.signal;
    try {
        fetch(UTF8ToString(url), init).then(function(r) {
            clearTimeout(timer);
            end(r.type === "opaque" ? 0 : r.status, 0);
        }, function() {
            clearTimeout(timer);
            end(0, 1);
        });
    } catch (e) {
        clearTimeout(timer);
        end(0, 1);
    }
});

}  // namespace

}  // namespace eng

// The page's fetch ends here (the name is the script's way in).
extern "C" EMSCRIPTEN_KEEPALIVE void eng_fetch_arrived(uint32_t id, int status, int outcome) {
    if (eng::gClient) eng::gClient->arrived(id, status, outcome);
}

namespace eng {

FetchHttpClient::FetchHttpClient() {
    if (gClient) log("http: a second browser HTTP client; the first one gets no more answers");
    gClient = this;
}

FetchHttpClient::~FetchHttpClient() {
    if (gClient == this) gClient = nullptr;
}

void FetchHttpClient::get(const std::string& url, Reply reply) {
    const uint32_t id = nextId_++;
    replies_[id] = std::move(reply);
    if (url.empty()) {
        arrived_.push_back({id, std::nullopt});
        return;
    }
    eng_fetch_start(id, url.c_str(), int(totalSeconds_ * 1000));
}

void FetchHttpClient::arrived(uint32_t id, int status, int outcome) {
    if (!replies_.count(id)) return;
    HttpResponse r;
    r.status = status;
    if (outcome == 0) {
        // An answer from another origin hides its status (0): that it came back is enough.
        r.succeeded = status == 0 || (status >= 200 && status < 400);
        if (!r.succeeded) r.error = "HTTP status " + std::to_string(status);
    } else {
        r.error = outcome == 2 ? "timed out" : "network error";
    }
    arrived_.push_back({id, r});
}

void FetchHttpClient::poll() {
    // A reply may ask for more; those wait for the next poll.
    std::vector<std::pair<uint32_t, std::optional<HttpResponse>>> ready;
    ready.swap(arrived_);
    for (auto& [id, response] : ready) {
        auto it = replies_.find(id);
        if (it == replies_.end()) continue;
        Reply reply = std::move(it->second);
        replies_.erase(it);
        if (reply) reply(response ? &*response : nullptr);
    }
}

void FetchHttpClient::setTimeouts(double connect, double total) {
    if (!(connect > 0) || !(total > 0)) {
        log("http: timeouts must be positive (got %g s and %g s); kept %g s", connect, total, totalSeconds_);
        return;
    }
    totalSeconds_ = total;
}

std::unique_ptr<HttpClient> makeHttpClient() { return std::make_unique<FetchHttpClient>(); }

}  // namespace eng
