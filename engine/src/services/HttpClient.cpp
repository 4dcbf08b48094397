#include "pel/services/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "pel/base/Log.h"

namespace pel {

namespace {

std::unique_ptr<HttpClient> g_instance;
bool g_atexitHooked = false;

void shutdownAtExit() { HttpClient::destroyInstance(); }

size_t onBody(char* p, size_t size, size_t n, void* user) {
    auto* body = static_cast<std::vector<char>*>(user);
    body->insert(body->end(), p, p + size * n);
    return size * n;
}

size_t onHeader(char* p, size_t size, size_t n, void* user) {
    auto* lines = static_cast<std::vector<std::string>*>(user);
    std::string line(p, size * n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) lines->push_back(line);
    return size * n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Non-zero aborts the transfer: the client is shutting down.
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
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

HttpClient::HttpClient() { curl_global_init(CURL_GLOBAL_DEFAULT); }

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
    curl_global_cleanup();
}

void HttpClient::startWorker() {
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    Job job;
    job.id = nextId_++;
    job.type = request->getRequestType();
    job.url = request->getUrl();
    job.headers = request->getHeaders();
    job.data = request->getRequestData();
    job.connectTimeoutMs = static_cast<long>(connectTimeout_ * 1000);
    job.readTimeoutMs = static_cast<long>(readTimeout_ * 1000);
    pending_[job.id] = Pending{request, request->getTarget()};

    std::lock_guard<std::mutex> lock(mutex_);
    if (job.url.empty() || job.type == HttpRequest::Type::UNKNOWN) {
        Result r;
        r.id = job.id;
        r.error = job.url.empty() ? "no URL" : "unknown request type";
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
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "curl_easy_init failed";
        return r;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const std::string& h : job.headers) headers = curl_slist_append(headers, h.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.readTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &r.headers);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &quit_);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (job.type == HttpRequest::Type::POST) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.data.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.data.size()));
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.code);
    if (rc != CURLE_OK) {
        r.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    } else if (r.code < 200 || r.code >= 300) {
        r.error = "HTTP status " + std::to_string(r.code);
    } else {
        r.succeeded = true;
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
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
            log("http: %s [%s] failed: %s", req->getUrl(), req->getTag(), r.error.c_str());
        RefPtr<HttpResponse> resp = adopt(new HttpResponse());
        resp->request_ = p.request;
        resp->succeeded_ = r.succeeded;
        resp->code_ = r.code;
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
