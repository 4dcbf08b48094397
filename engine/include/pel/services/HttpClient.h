// The HTTP client; the transfers are made by the platform's HttpTransport,
// one owned by each client.
//
// send() queues a request; one worker thread performs the transfers in order.
// The answer is not delivered on the worker: finished responses wait until
// the game thread calls dispatchResponses() (the director does so once per
// frame), which calls each request's callback there. Until then the client
// keeps the request and its callback target retained.
//
// The worker touches no engine object: a request's fields are copied when it
// is sent, so changing the request afterwards does not change the transfer.
//
//   auto* req = HttpRequest::create();
//   req->setUrl("http://example.org/rest/game/impl");
//   req->setRequestType(HttpRequest::Type::GET);
//   req->setHeaders({"Authorization:token", "GIK:key"});
//   req->setTag("gameImplementationAPI");
//   req->setResponseCallback(this, httpresponse_selector(MyService::onResponse));
//   HttpClient::getInstance()->send(req);
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pel/base/Bounds.h"
#include "pel/base/Ref.h"
#include "pel/base/RefPtr.h"
#include "pel/services/HttpTransport.h"

namespace pel {

class HttpClient;
class HttpResponse;

typedef void (Ref::*SEL_HttpResponse)(HttpClient* client, HttpResponse* response);
#define httpresponse_selector(_SEL) static_cast<pel::SEL_HttpResponse>(&_SEL)

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, UNKNOWN };

    static HttpRequest* create();

    void setRequestType(Type t) { type_ = t; }
    Type getRequestType() const { return type_; }
    void setUrl(const std::string& url) { url_ = url; }
    const char* getUrl() const { return url_.c_str(); }
    // Header lines as sent, "Name:value" each.
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    // Body of a POST.
    void setRequestData(const char* data, size_t size) { data_.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return data_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const char* getTag() const { return tag_.c_str(); }
    // The URL schemes this transfer may use, redirects included, as a
    // comma-separated list ("http,https"); a URL of another scheme fails
    // without a connection. Empty (the default): every scheme libcurl has.
    void setAllowedProtocols(const std::string& schemes) { protocols_ = schemes; }
    const std::string& getAllowedProtocols() const { return protocols_; }

    // Bounds on the answer: its body after content decoding (default
    // bounds::kHttpBodyBytes) and the bytes of the body on the wire (0, the
    // default: the same as the decoded bound). A transfer that crosses one
    // stops there and fails, its body dropped, with the bound in its error.
    void setMaxResponseBytes(size_t bytes) { maxBody_ = bytes; }
    size_t getMaxResponseBytes() const { return maxBody_; }
    void setMaxWireBytes(size_t bytes) { maxWire_ = bytes; }
    size_t getMaxWireBytes() const { return maxWire_; }

    // Work on a successful answer's body that must not hold up the game:
    // runs on the client's worker thread, before the answer is delivered,
    // and may replace the body with what it made of it (a decoded picture's
    // outcome, say). It must touch no engine object and must not log; what
    // it captures is handed to the callback through the body or through
    // state the two share (delivery happens after it, on the game thread).
    void setBodyProcessor(std::function<void(std::vector<char>& body)> fn) { processor_ = std::move(fn); }
    const std::function<void(std::vector<char>&)>& getBodyProcessor() const { return processor_; }

    // Member callback on `target` (retained by the client while the request
    // is under way), or a function. Setting one clears the other.
    void setResponseCallback(Ref* target, SEL_HttpResponse selector) {
        target_ = target;
        selector_ = selector;
        fn_ = nullptr;
    }
    void setResponseCallback(std::function<void(HttpClient*, HttpResponse*)> fn) {
        target_ = nullptr;
        selector_ = nullptr;
        fn_ = std::move(fn);
    }
    Ref* getTarget() const { return target_; }
    SEL_HttpResponse getSelector() const { return selector_; }
    const std::function<void(HttpClient*, HttpResponse*)>& getCallback() const { return fn_; }

private:
    HttpRequest() = default;

    Type type_ = Type::UNKNOWN;
    std::string url_;
    std::vector<std::string> headers_;
    std::vector<char> data_;
    std::string tag_;
    std::string protocols_;
    size_t maxBody_ = bounds::kHttpBodyBytes;
    size_t maxWire_ = 0;
    std::function<void(std::vector<char>&)> processor_;
    Ref* target_ = nullptr;
    SEL_HttpResponse selector_ = nullptr;
    std::function<void(HttpClient*, HttpResponse*)> fn_;
};

class HttpResponse : public Ref {
public:
    HttpRequest* getHttpRequest() const { return request_.get(); }
    // The transfer completed and the server answered 2xx.
    bool isSucceed() const { return succeeded_; }
    // The HTTP status (0 when no answer arrived).
    long getResponseCode() const { return code_; }
    const std::vector<char>* getResponseData() const { return &body_; }
    std::string getResponseDataString() const { return std::string(body_.begin(), body_.end()); }
    // Raw response header lines (status line first), without line ends.
    const std::vector<std::string>& getResponseHeaders() const { return responseHeaders_; }
    // Why the transfer failed: the transport's text, or "HTTP status <code>"; "" on success.
    const char* getErrorBuffer() const { return error_.c_str(); }
    // The transfer stopped at one of the request's bounds (the error names it).
    bool isOverBound() const { return overBound_; }
    const char* getTag() const { return request_ ? request_->getTag() : ""; }

private:
    friend class HttpClient;
    HttpResponse() = default;

    RefPtr<HttpRequest> request_;
    bool succeeded_ = false;
    long code_ = 0;
    bool overBound_ = false;
    std::vector<char> body_;
    std::vector<std::string> responseHeaders_;
    std::string error_;
};

class HttpClient {
public:
    static HttpClient* getInstance();
    // Stops the worker (a transfer under way is aborted), drops undelivered
    // responses and releases what they kept. Also runs at process exit.
    static void destroyInstance();

    // Queues the request (game thread). A request without a URL or with an
    // unknown type is answered as failed at the next dispatch.
    void send(HttpRequest* request);

    // Seconds; used by requests sent after the call. Connect: 10 s by default;
    // read (the whole transfer): 60 s by default.
    void setTimeoutForConnect(double seconds) { connectTimeout_ = seconds; }
    double getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForRead(double seconds) { readTimeout_ = seconds; }
    double getTimeoutForRead() const { return readTimeout_; }

    // Game thread, once per frame: delivers every finished response, in the
    // order the transfers finished. Returns how many were delivered.
    size_t dispatchResponses();
    // The director's per-frame hook: dispatchResponses() of the shared client
    // if there is one (creates nothing).
    static size_t dispatchPendingResponses();

    // Requests sent and not yet delivered.
    size_t pendingCount() const { return pending_.size(); }
    // Blocks until a finished response waits for delivery, or `maxSeconds`
    // passed; true when one waits. For tools and tests that have no frames.
    bool waitForResponse(double maxSeconds);

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

private:
    HttpClient();

    struct Job {
        uint64_t id = 0;
        HttpTransfer transfer;
        std::function<void(std::vector<char>&)> process;  // run on the worker after a success
    };
    struct Result {
        uint64_t id = 0;
        bool succeeded = false;
        bool overBound = false;
        long code = 0;
        std::vector<char> body;
        std::vector<std::string> headers;
        std::string error;
    };
    struct Pending {
        RefPtr<HttpRequest> request;
        RefPtr<Ref> target;
    };

    void workerLoop();
    Result perform(const Job& job);
    void startWorker();

    double connectTimeout_ = 10;
    double readTimeout_ = 60;
    uint64_t nextId_ = 1;
    std::map<uint64_t, Pending> pending_;  // game thread only

    std::mutex mutex_;  // guards the fields below
    std::condition_variable wake_;   // worker: a job or quit
    std::condition_variable done_;   // game thread: a result
    std::deque<Job> jobs_;
    std::deque<Result> results_;
    std::atomic<bool> quit_{false};  // also read by a transfer under way
    std::unique_ptr<HttpTransport> transport_;  // used by the worker; outlives it
    std::thread worker_;
};

}  // namespace pel
