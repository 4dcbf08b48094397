// What HttpClient needs from the platform: one HTTP transfer performed to its
// end. Backends implement it (engine/src/backends/); each HttpClient owns the
// one made for it by pel/platform/Backends.h and calls it from its worker
// thread only, so a transport needs no locking of its own.
#pragma once

#include <atomic>
#include <cstddef>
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
    size_t maxBodyBytes = 0;  // the body after content decoding; 0 = no bound
    size_t maxWireBytes = 0;  // the body as it arrives (compressed); 0 = no bound
};

struct HttpTransferResult {
    bool completed = false;  // an answer arrived (whatever its status)
    long code = 0;           // the HTTP status, 0 without an answer
    std::vector<char> body;
    std::vector<std::string> headers;  // raw lines (status line first), without line ends
    std::string error;                 // why it did not complete
    bool overBound = false;            // it stopped at a bound (body dropped; `error` names it)
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Follows redirects and accepts compressed bodies of the encodings in
    // bounds::kHttpEncodings only. Stops, with overBound set and the body
    // dropped, as soon as the body crosses maxWireBytes as it arrives or
    // maxBodyBytes decoded (a declared length over the wire bound stops it
    // before the body). Gives up as soon as `abort` turns true (the client is
    // shutting down).
    virtual HttpTransferResult perform(const HttpTransfer& transfer, const std::atomic<bool>& abort) = 0;
};

}  // namespace pel
