#include "CurlHttpTransport.h"

#include <curl/curl.h>

#include <string>

#include "pel/base/Bounds.h"
#include "pel/services/HttpTransport.h"

namespace pel::curl {

namespace {

// What the callbacks of one transfer share.
struct Transfer {
    std::vector<char>* body = nullptr;
    size_t maxBody = 0, maxWire = 0;  // 0 = no bound
    const std::atomic<bool>* abort = nullptr;
    std::string overBound;  // why the transfer stopped at a bound
};

std::string overText(const char* what, size_t bound) {
    return std::string("the answer's body is over the bound of ") + std::to_string(bound) + " bytes " + what;
}

size_t onBody(char* p, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * n;
    if (t->maxBody && t->body->size() + bytes > t->maxBody) {
        t->overBound = overText("(decoded)", t->maxBody);
        return 0;  // anything but `bytes` stops the transfer
    }
    t->body->insert(t->body->end(), p, p + bytes);
    return bytes;
}

size_t onHeader(char* p, size_t size, size_t n, void* user) {
    auto* lines = static_cast<std::vector<std::string>*>(user);
    std::string line(p, size * n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) lines->push_back(line);
    return size * n;
}

int onProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // `received` counts the body's bytes as they arrive, before decoding.
    if (t->maxWire && received > curl_off_t(t->maxWire)) {
        t->overBound = overText("on the wire", t->maxWire);
        return 1;
    }
    // Non-zero aborts the transfer: the client is shutting down.
    return t->abort->load() ? 1 : 0;
}

class CurlHttpTransport : public HttpTransport {
public:
    CurlHttpTransport() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlHttpTransport() override { curl_global_cleanup(); }

    HttpTransferResult perform(const HttpTransfer& t, const std::atomic<bool>& abort) override {
        HttpTransferResult r;
        CURL* curl = curl_easy_init();
        if (!curl) {
            r.error = "curl_easy_init failed";
            return r;
        }
        char errbuf[CURL_ERROR_SIZE] = {0};
        curl_slist* headers = nullptr;
        for (const std::string& h : t.headers) headers = curl_slist_append(headers, h.c_str());

        curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, bounds::kHttpEncodings);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, t.connectTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, t.readTimeoutMs);
        Transfer state;
        state.body = &r.body;
        state.maxBody = t.maxBodyBytes;
        state.maxWire = t.maxWireBytes;
        state.abort = &abort;
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
        // A declared length over the bound stops the transfer before its body.
        if (t.maxWireBytes) curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.maxWireBytes));
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &r.headers);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
        if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        if (!t.protocols.empty()) {
            curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, t.protocols.c_str());
            curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, t.protocols.c_str());
        }
        if (t.post) {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, t.data.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.data.size()));
        } else {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        }

        CURLcode rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.code);
        if (rc == CURLE_FILESIZE_EXCEEDED) state.overBound = overText("on the wire (its declared length)", t.maxWireBytes);
        if (!state.overBound.empty()) {
            r.overBound = true;
            r.error = state.overBound;
            r.body.clear();
            r.body.shrink_to_fit();
        } else if (rc != CURLE_OK) {
            r.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
        } else {
            r.completed = true;
        }
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        return r;
    }
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport() { return std::make_unique<CurlHttpTransport>(); }

}  // namespace pel::curl
