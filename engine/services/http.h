// The HTTP client: GET requests answered later, on the main thread, between frames. The body
// is not kept.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace eng {

struct HttpResponse {
    bool succeeded = false;  // a 2xx or 3xx status arrived
    long status = 0;         // 0 when no status arrived
    std::string error;       // why it failed
};

class HttpClient {
public:
    // `reply` gets nullptr when the request could not be made at all. It runs inside poll(),
    // possibly after whatever asked for it is gone, so it must not rely on its requester.
    using Reply = std::function<void(const HttpResponse*)>;
    virtual ~HttpClient() = default;
    virtual void get(const std::string& url, Reply reply) = 0;
    // Runs the replies that have arrived, on the main thread. The runtime calls it once after
    // every frame, in the background too (engine/runtime/runtime.h); code that steps a stage
    // by hand calls it itself.
    virtual void poll() = 0;
    // Connect and total timeouts in seconds.
    virtual void setTimeouts(double connect, double total) = 0;
    virtual int inFlight() const = 0;
};

// The build's real client (libcurl on the desktop); the runtime makes one when asked for the
// network.
std::unique_ptr<HttpClient> makeHttpClient();

}  // namespace eng
