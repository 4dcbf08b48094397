#include "pel/services/HttpClient.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "pel/base/Log.h"
#include "pel/platform/Backends.h"

namespace pel {

namespace {

std::unique_ptr<HttpClient> g_instance;
bool g_atexitHooked = false;

void shutdownAtExit() { HttpClient::destroyInstance(); }

// What a log line shows of a URL: its scheme and host, never the user part,
// the path or the query, where keys and tokens travel.
std::string urlForLog(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t end = url.find_first_of("/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t at = host.rfind('@');
    if (at != std::string::npos) host.erase(0, at + 1);
    std::string out = url.substr(0, start) + host;
    if (end != std::string::npos) out += "/...";
    return out;
}

}  // namespace

HttpRequest* HttpRequest::create() {
    auto* r = new HttpRequest();
    r->autorelease();
    return r;
}

HttpClient* HttpClient::getInstance() {
    if (!g_instance) {
        g_instance.reset(new HttpClient());
        if (!g_atexitHooked) {
            g_atexitHooked = true;
            std::atexit(shutdownAtExit);
        }
    }
    return g_instance.get();
}

void HttpClient::destroyInstance() { g_instance.reset(); }

size_t HttpClient::dispatchPendingResponses() { return g_instance ? g_instance->dispatchResponses() : 0; }

HttpClient::HttpClient() : transport_(backends::makeHttp()) {}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    results_.clear();
    pending_.clear();  // releases requests and targets
}

void HttpClient::startWorker() {
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    Job job;
    job.id = nextId_++;
    HttpRequest::Type type = request->getRequestType();
    job.transfer.post = type == HttpRequest::Type::POST;
    job.transfer.url = request->getUrl();
    job.transfer.headers = request->getHeaders();
    job.transfer.data = request->getRequestData();
    job.transfer.protocols = request->getAllowedProtocols();
    job.transfer.connectTimeoutMs = static_cast<long>(connectTimeout_ * 1000);
    job.transfer.readTimeoutMs = static_cast<long>(readTimeout_ * 1000);
    job.transfer.maxBodyBytes = request->getMaxResponseBytes();
    job.transfer.maxWireBytes = request->getMaxWireBytes() ? request->getMaxWireBytes() : request->getMaxResponseBytes();
    job.process = request->getBodyProcessor();
    pending_[job.id] = Pending{request, request->getTarget()};

    std::lock_guard<std::mutex> lock(mutex_);
    if (job.transfer.url.empty() || type == HttpRequest::Type::UNKNOWN) {
        Result r;
        r.id = job.id;
        r.error = job.transfer.url.empty() ? "no URL" : "unknown request type";
        results_.push_back(std::move(r));
        done_.notify_all();
        return;
    }
    jobs_.push_back(std::move(job));
    startWorker();
    wake_.notify_one();
}

void HttpClient::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            if (quit_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Result r = perform(job);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (quit_) return;
            results_.push_back(std::move(r));
        }
        done_.notify_all();
    }
}

HttpClient::Result HttpClient::perform(const Job& job) {
    Result r;
    r.id = job.id;
    if (!transport_) {
        r.error = "no HTTP transport on this platform";
        return r;
    }
    HttpTransferResult t = transport_->perform(job.transfer, quit_);
    r.code = t.code;
    r.overBound = t.overBound;
    r.body = std::move(t.body);
    r.headers = std::move(t.headers);
    if (!t.completed) {
        r.error = std::move(t.error);
    } else if (r.code < 200 || r.code >= 300) {
        r.error = "HTTP status " + std::to_string(r.code);
    } else {
        r.succeeded = true;
        if (job.process) job.process(r.body);
    }
    return r;
}

bool HttpClient::waitForResponse(double maxSeconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return done_.wait_for(lock, std::chrono::duration<double>(maxSeconds), [this] { return !results_.empty(); });
}

size_t HttpClient::dispatchResponses() {
    std::deque<Result> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ready.swap(results_);
    }
    size_t delivered = 0;
    for (Result& r : ready) {
        auto it = pending_.find(r.id);
        if (it == pending_.end()) continue;
        Pending p = std::move(it->second);
        pending_.erase(it);

        HttpRequest* req = p.request.get();
        if (!r.succeeded)
            log("http: %s [%s] failed: %s", urlForLog(req->getUrl()).c_str(), req->getTag(), r.error.c_str());
        RefPtr<HttpResponse> resp = adopt(new HttpResponse());
        resp->request_ = p.request;
        resp->succeeded_ = r.succeeded;
        resp->code_ = r.code;
        resp->overBound_ = r.overBound;
        resp->body_ = std::move(r.body);
        resp->responseHeaders_ = std::move(r.headers);
        resp->error_ = std::move(r.error);
        ++delivered;
        if (req->getTarget() && req->getSelector()) {
            Ref* target = req->getTarget();
            SEL_HttpResponse sel = req->getSelector();
            (target->*sel)(this, resp.get());
        } else if (req->getCallback()) {
            auto fn = req->getCallback();
            fn(this, resp.get());
        }
        // `p` releases the request and the target here, after the callback.
    }
    return delivered;
}

}  // namespace pel
