// libcurl behind the HTTP client: one worker thread drives a multi handle; finished
// transfers are queued for the main thread, which alone touches the reply functions.
#include "engine/services/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace eng {

namespace {

// libcurl's global setup must run once per process, however many clients are made. call_once also
// makes gCurlReady visible to every constructor that passes it.
std::once_flag gCurlInit;
bool gCurlReady = false;

// Claims every byte as handled, since libcurl fails a transfer whose callback returns less.
// Without a callback it would write the body to standard output.
size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

struct CurlHttpClient::Worker {
    struct Request {
        uint64_t id;
        std::string url;
        long connectMs, totalMs;
    };
    // libcurl keeps pointers to this object and its error buffer, so it lives on the heap and must
    // outlast the easy handle.
    struct Transfer {
        uint64_t id;
        CURL* easy;
        char error[CURL_ERROR_SIZE];
    };
    // A transfer that began and failed still carries a response, with its error text. The empty
    // case reaches the requester as a null pointer.
    struct Done {
        uint64_t id;
        std::optional<HttpResponse> response;  // empty: the request could not be made
    };

    // While the worker thread runs, other threads may only call curl_multi_wakeup() on this
    // handle.
    CURLM* multi = nullptr;
    std::atomic<bool> stop{false};
    std::mutex mutex;             // guards queued and done
    std::deque<Request> queued;   // main thread -> worker
    std::vector<Done> done;       // worker -> main thread
    std::vector<Transfer*> active;  // worker only

    void finish(uint64_t id, std::optional<HttpResponse> r) {
        std::lock_guard<std::mutex> lock(mutex);
        done.push_back({id, std::move(r)});
    }

    // Runs on the worker thread. Each way out either adds the transfer to active or queues an
    // empty result, so the requester hears back in both cases.
    void start(const Request& q) {
        CURL* easy = curl_easy_init();
        if (!easy) {
            log("http: could not start a request for %s", q.url.c_str());
            finish(q.id, std::nullopt);
            return;
        }
        auto* t = new Transfer{q.id, easy, {0}};
        curl_easy_setopt(easy, CURLOPT_URL, q.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        // Keeps libcurl from using signals for timeouts, which is unsuitable when transfers run
        // off the main thread.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, q.connectMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, q.totalMs);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 requires the certificate to name the host being contacted.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
#if LIBCURL_VERSION_NUM >= 0x075500
        // The redirect list is set as well, so a server cannot send the transfer on to another
        // scheme such as file. From 7.85.0 (0x075500) the string options replace the bit masks
        // below.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discardBody);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
        // Lets complete() find the Transfer again from the bare easy handle.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "MoonfeastMakeover/1");
#if LIBCURL_VERSION_NUM >= 0x075700
        // Shutting down must not wait for a name lookup that is still running.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            log("http: could not queue a request for %s", q.url.c_str());
            curl_easy_cleanup(easy);
            delete t;
            finish(q.id, std::nullopt);
            return;
        }
        active.push_back(t);
    }

    // Turns a finished transfer into a response. A status of 204 succeeds, while 404 gives the
    // error "HTTP status 404" even though the transfer itself went through.
    void complete(CURL* easy, CURLcode code) {
        Transfer* t = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        HttpResponse r;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (code != CURLE_OK) {
            // The buffer stays empty when libcurl has no detail to add, so the general text for
            // the code stands in.
            r.error = t->error[0] ? t->error : curl_easy_strerror(code);
        } else if (r.status >= 200 && r.status < 400) {
            r.succeeded = true;
        } else {
            r.error = "HTTP status " + std::to_string(r.status);
        }
        // The id is copied out first because drop() deletes t.
        uint64_t id = t->id;
        drop(t);
        finish(id, std::move(r));
    }

    // The handle leaves the multi handle before it is cleaned up, as libcurl requires, and t goes
    // last because the easy handle points into it.
    void drop(Transfer* t) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
        for (auto& a : active)
            if (a == t) {
                // The last entry fills the gap, so order is not kept. The loop must break here,
                // since pop_back() may invalidate its iterators.
                a = active.back();
                active.pop_back();
                break;
            }
        delete t;
    }

    void run() {
        while (!stop.load()) {
            std::deque<Request> fresh;
            {
                // The lock covers only the swap, so get() on the main thread never waits for
                // network work.
                std::lock_guard<std::mutex> lock(mutex);
                fresh.swap(queued);
            }
            for (const Request& q : fresh) start(q);

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            // The message is no longer valid once complete() removes its handle, so the handle and
            // result are passed by value and m is not used afterwards.
            while (CURLMsg* m = curl_multi_info_read(multi, &left))
                if (m->msg == CURLMSG_DONE) complete(m->easy_handle, m->data.result);
            // A wakeup sent between this check and the poll is not lost: it makes the next
            // curl_multi_poll() return at once.
            if (stop.load()) break;
            // Sleeps until a socket is ready, a timeout is due, or get() or the destructor
            // wakes it.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Abandon whatever is still under way.
        while (!active.empty()) drop(active.back());
    }
};

CurlHttpClient::CurlHttpClient() : worker_(std::make_unique<Worker>()) {
    std::call_once(gCurlInit, [] { gCurlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    if (gCurlReady) worker_->multi = curl_multi_init();
    // Without a multi handle no thread starts, and get() uses that to fail each request.
    if (!worker_->multi) {
        log("http: the network library could not start; every request will fail");
        return;
    }
    thread_ = std::thread([w = worker_.get()] { w->run(); });
}

// The flag is set before the wakeup so that the worker sees it on waking. The join must precede
// the multi cleanup, because the worker removes its remaining transfers from that handle as it
// ends.
CurlHttpClient::~CurlHttpClient() {
    if (thread_.joinable()) {
        worker_->stop.store(true);
        curl_multi_wakeup(worker_->multi);
        thread_.join();
    }
    if (worker_->multi) curl_multi_cleanup(worker_->multi);
    replies_.clear();  // never run: their requesters may be long gone
}

void CurlHttpClient::get(const std::string& url, Reply reply) {
    const uint64_t id = nextId_++;
    if (reply) replies_.emplace(id, std::move(reply));
    else replies_.emplace(id, Reply([](const HttpResponse*) {}));
    if (url.empty() || !thread_.joinable()) {
        if (url.empty()) log("http: a request without an address was ignored");
        // Even an immediate failure goes through the done queue, so the reply runs from poll() and
        // never inside get().
        worker_->finish(id, std::nullopt);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        // The timeouts are copied into the request, so a later setTimeouts() affects only requests
        // made after it.
        worker_->queued.push_back({id, url, connectMs_, totalMs_});
    }
    curl_multi_wakeup(worker_->multi);
}

void CurlHttpClient::poll() {
    std::vector<Worker::Done> arrived;
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        // Swapping the list out releases the lock before any reply runs; a reply that calls get()
        // would otherwise lock the same mutex twice.
        arrived.swap(worker_->done);
    }
    for (auto& d : arrived) {
        auto it = replies_.find(d.id);
        if (it == replies_.end()) continue;
        // The reply is moved out and its entry erased before the call, because the reply may call
        // get() and so change replies_.
        Reply reply = std::move(it->second);
        replies_.erase(it);
        reply(d.response ? &*d.response : nullptr);
    }
}

void CurlHttpClient::setTimeouts(double connect, double total) {
    // Written as negations so that NaN is refused along with zero and negative values.
    if (!(connect > 0) || !(total > 0) || !std::isfinite(connect) || !std::isfinite(total)) {
        log("http: timeouts %g s / %g s ignored (both must be positive)", connect, total);
        return;
    }
    const double day = 86400;  // longer waits are as good as none
    // 100000 s is cut to 86400 s, or 86400000 ms, which fits a 32-bit long. 0.0002 s rounds to 0
    // and is raised to 1, since libcurl reads 0 as its default connect timeout or as no total
    // limit.
    connectMs_ = std::max(1L, std::lround(std::min(connect, day) * 1000));
    totalMs_ = std::max(1L, std::lround(std::min(total, day) * 1000));
}

std::unique_ptr<HttpClient> makeHttpClient() { return std::make_unique<CurlHttpClient>(); }

}  // namespace eng
