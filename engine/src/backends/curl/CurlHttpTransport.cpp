#include "CurlHttpTransport.h"

#include <curl/curl.h>

#include <string>

#include "../SharedLibrary.h"
#include "pel/base/Bounds.h"
#include "pel/services/HttpTransport.h"

namespace pel::curl {

namespace {

// libcurl's functions this transport calls, looked up when its first
// transfer starts (on the client's worker thread): libcurl and what it links
// (TLS, Kerberos, LDAP, SSH...) are not loaded before the game needs them.
struct CurlApi {
    CURLcode (*globalInit)(long);
    void (*globalCleanup)();
    CURL* (*easyInit)();
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyPerform)(CURL*);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
    void (*easyCleanup)(CURL*);
    const char* (*easyStrerror)(CURLcode);
    curl_slist* (*slistAppend)(curl_slist*, const char*);
    void (*slistFreeAll)(curl_slist*);
};

struct LoadedCurl {
    explicit LoadedCurl(const std::string& name) : lib(name) {
        lib.bind(api.globalInit, "curl_global_init");
        lib.bind(api.globalCleanup, "curl_global_cleanup");
        lib.bind(api.easyInit, "curl_easy_init");
        lib.bind(api.easySetopt, "curl_easy_setopt");
        lib.bind(api.easyPerform, "curl_easy_perform");
        lib.bind(api.easyGetinfo, "curl_easy_getinfo");
        lib.bind(api.easyCleanup, "curl_easy_cleanup");
        lib.bind(api.easyStrerror, "curl_easy_strerror");
        lib.bind(api.slistAppend, "curl_slist_append");
        lib.bind(api.slistFreeAll, "curl_slist_free_all");
    }
    backends::SharedLibrary lib;
    CurlApi api{};
};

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
    explicit CurlHttpTransport(std::string library) : library_(std::move(library)) {}
    ~CurlHttpTransport() override {
        if (api_) api_->globalCleanup();
    }

    HttpTransferResult perform(const HttpTransfer& t, const std::atomic<bool>& abort) override {
        HttpTransferResult r;
        if (!start(r.error)) return r;
        const CurlApi& api = *api_;
        CURL* curl = api.easyInit();
        if (!curl) {
            r.error = "curl_easy_init failed";
            return r;
        }
        char errbuf[CURL_ERROR_SIZE] = {0};
        curl_slist* headers = nullptr;
        for (const std::string& h : t.headers) headers = api.slistAppend(headers, h.c_str());

        api.easySetopt(curl, CURLOPT_URL, t.url.c_str());
        api.easySetopt(curl, CURLOPT_ERRORBUFFER, errbuf);
        api.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
        api.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        api.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
        api.easySetopt(curl, CURLOPT_ACCEPT_ENCODING, bounds::kHttpEncodings);
        api.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, t.connectTimeoutMs);
        api.easySetopt(curl, CURLOPT_TIMEOUT_MS, t.readTimeoutMs);
        Transfer state;
        state.body = &r.body;
        state.maxBody = t.maxBodyBytes;
        state.maxWire = t.maxWireBytes;
        state.abort = &abort;
        api.easySetopt(curl, CURLOPT_WRITEFUNCTION, onBody);
        api.easySetopt(curl, CURLOPT_WRITEDATA, &state);
        // A declared length over the bound stops the transfer before its body.
        if (t.maxWireBytes) api.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.maxWireBytes));
        api.easySetopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
        api.easySetopt(curl, CURLOPT_HEADERDATA, &r.headers);
        api.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
        api.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
        api.easySetopt(curl, CURLOPT_XFERINFODATA, &state);
        if (headers) api.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
        if (!t.protocols.empty()) {
            api.easySetopt(curl, CURLOPT_PROTOCOLS_STR, t.protocols.c_str());
            api.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, t.protocols.c_str());
        }
        if (t.post) {
            api.easySetopt(curl, CURLOPT_POST, 1L);
            api.easySetopt(curl, CURLOPT_POSTFIELDS, t.data.data());
            api.easySetopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.data.size()));
        } else {
            api.easySetopt(curl, CURLOPT_HTTPGET, 1L);
        }

        CURLcode rc = api.easyPerform(curl);
        api.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &r.code);
        if (rc == CURLE_FILESIZE_EXCEEDED) state.overBound = overText("on the wire (its declared length)", t.maxWireBytes);
        if (!state.overBound.empty()) {
            r.overBound = true;
            r.error = state.overBound;
            r.body.clear();
            r.body.shrink_to_fit();
        } else if (rc != CURLE_OK) {
            r.error = errbuf[0] ? errbuf : api.easyStrerror(rc);
        } else {
            r.completed = true;
        }
        api.slistFreeAll(headers);
        api.easyCleanup(curl);
        return r;
    }

private:
    // Loads libcurl at the first transfer; false, with the reason in
    // `error` (every transfer then fails with it), when it is not there.
    bool start(std::string& error) {
        if (api_) return true;
        const LoadedCurl& loaded = backends::loadOnce<LoadedCurl>(library_);
        if (!loaded.lib.loaded()) {
            error = loaded.lib.error() + "; HTTP is off";
            return false;
        }
        if (loaded.api.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            error = "curl_global_init failed";
            return false;
        }
        api_ = &loaded.api;
        return true;
    }

    const std::string library_;
    const CurlApi* api_ = nullptr;  // once the first transfer has started it
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(const std::string& library) {
    return std::make_unique<CurlHttpTransport>(library);
}

}  // namespace pel::curl
