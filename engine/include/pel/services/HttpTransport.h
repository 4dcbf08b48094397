// What HttpClient needs from the platform: one HTTP transfer performed to its
// end. Backends implement it (engine/src/backends/); each HttpClient owns the
// one made for it by pel/platform/Backends.h and calls it from its worker
// thread only, so a transport needs no locking of its own.
#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace pel {

struct HttpTransfer {
    bool post = false;                 // else GET
    std::string url;
    std::vector<std::string> headers;  // "Name:value" each
    std::vector<char> data;            // body of a POST
    std::string protocols;             // allowed URL schemes ("http,https"); "" = any
    long connectTimeoutMs = 0, readTimeoutMs = 0;
};

struct HttpTransferResult {
    bool completed = false;  // an answer arrived (whatever its status)
    long code = 0;           // the HTTP status, 0 without an answer
    std::vector<char> body;
    std::vector<std::string> headers;  // raw lines (status line first), without line ends
    std::string error;                 // why it did not complete
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Follows redirects and accepts compressed bodies. Gives up as soon as
    // `abort` turns true (the client is shutting down).
    virtual HttpTransferResult perform(const HttpTransfer& transfer, const std::atomic<bool>& abort) = 0;
};

}  // namespace pel
