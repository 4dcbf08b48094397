// The HTTP client against servers this test runs on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CurlHttpTransport.h"
#include "LiveObjects.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"
#include "pel/base/RefPtr.h"
#include "pel/platform/Backends.h"
#include "pel/scene/Director.h"
#include "pel/services/HttpClient.h"

using pel::HttpClient;
using pel::HttpRequest;
using pel::HttpResponse;

namespace {

int listenLoopback(int backlog, int* port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, backlog) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    *port = ntohs(a.sin_port);
    return fd;
}

// A one-connection-at-a-time HTTP/1.1 server. Each request is recorded and
// answered by the handler; a "hang" reply sends nothing until the client
// gives up (closes) or the server stops.
class LoopbackServer {
public:
    struct Request {
        std::string requestLine;
        std::vector<std::string> headers;  // raw lines as received
        std::string body;                  // Content-Length bytes after the headers
        std::string header(const std::string& name) const {
            for (auto& h : headers) {
                size_t c = h.find(':');
                if (c != std::string::npos && strcasecmp(h.substr(0, c).c_str(), name.c_str()) == 0) {
                    std::string v = h.substr(c + 1);
                    while (!v.empty() && v[0] == ' ') v.erase(0, 1);
                    return v;
                }
            }
            return "<absent>";
        }
    };
    struct Reply {
        int status = 200;
        std::string body;
        bool hang = false;
    };

    explicit LoopbackServer(std::function<Reply(const Request&)> handler) : handler_(std::move(handler)) {
        fd_ = listenLoopback(16, &port_);
        if (::pipe(wake_) != 0) wake_[0] = wake_[1] = -1;
        thread_ = std::thread([this] { run(); });
    }
    ~LoopbackServer() {
        char c = 'q';
        if (::write(wake_[1], &c, 1) < 0) {}
        thread_.join();
        ::close(fd_);
        ::close(wake_[0]);
        ::close(wake_[1]);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::vector<Request> requests() {
        std::lock_guard<std::mutex> l(m_);
        return seen_;
    }

private:
    // Waits for `fd` to be readable; false when the server is stopping.
    bool waitReadable(int fd) {
        pollfd p[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        for (;;) {
            if (::poll(p, 2, -1) < 0) continue;
            if (p[1].revents) return false;
            if (p[0].revents) return true;
        }
    }
    void run() {
        for (;;) {
            if (!waitReadable(fd_)) return;
            int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            bool go = serve(c);
            ::close(c);
            if (!go) return;
        }
    }
    bool serve(int c) {
        std::string in;
        char buf[4096];
        while (in.find("\r\n\r\n") == std::string::npos) {
            if (!waitReadable(c)) return false;
            ssize_t n = ::read(c, buf, sizeof buf);
            if (n <= 0) return true;
            in.append(buf, static_cast<size_t>(n));
        }
        Request r;
        size_t pos = 0, end;
        while ((end = in.find("\r\n", pos)) != std::string::npos && end != pos) {
            std::string line = in.substr(pos, end - pos);
            if (r.requestLine.empty())
                r.requestLine = line;
            else
                r.headers.push_back(line);
            pos = end + 2;
        }
        const std::string length = r.header("Content-Length");
        if (length != "<absent>") {
            const size_t want = std::stoul(length);
            r.body = in.substr(pos + 2);
            while (r.body.size() < want) {
                if (!waitReadable(c)) return false;
                ssize_t n = ::read(c, buf, sizeof buf);
                if (n <= 0) break;
                r.body.append(buf, static_cast<size_t>(n));
            }
        }
        {
            std::lock_guard<std::mutex> l(m_);
            seen_.push_back(r);
        }
        Reply rep = handler_(r);
        if (rep.hang) {
            // Until the client closes the connection or the server stops.
            while (waitReadable(c)) {
                if (::read(c, buf, sizeof buf) <= 0) return true;
            }
            return false;
        }
        std::string out = "HTTP/1.1 " + std::to_string(rep.status) + " Status\r\nContent-Length: " +
                          std::to_string(rep.body.size()) + "\r\nConnection: close\r\n\r\n" + rep.body;
        size_t off = 0;
        while (off < out.size()) {
            ssize_t n = ::send(c, out.data() + off, out.size() - off, MSG_NOSIGNAL);
            if (n <= 0) break;
            off += static_cast<size_t>(n);
        }
        return true;
    }

    std::function<Reply(const Request&)> handler_;
    int fd_ = -1, port_ = 0;
    int wake_[2] = {-1, -1};
    std::thread thread_;
    std::mutex m_;
    std::vector<Request> seen_;
};

struct Delivery {
    std::thread::id thread;
    bool succeeded;
    long code;
    std::string body, error, tag;
    HttpRequest* request;
};

class Receiver : public pel::Ref {
public:
    ~Receiver() override { *destroyed = true; }
    void onResponse(HttpClient*, HttpResponse* r) {
        got.push_back(Delivery{std::this_thread::get_id(), r->isSucceed(), r->getResponseCode(),
                               r->getResponseDataString(), r->getErrorBuffer(), r->getTag(), r->getHttpRequest()});
    }
    std::vector<Delivery> got;
    std::shared_ptr<bool> destroyed = std::make_shared<bool>(false);
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        pel::logcapture::setEcho(false);
        pel::logcapture::clear();
        live.reset();
        client = HttpClient::getInstance();
    }
    void TearDown() override {
        HttpClient::destroyInstance();
        pel::backends::reset();
        EXPECT_EQ(live.added(), 0) << "objects kept after shutdown";
    }
    HttpRequest* get(const std::string& url, const std::string& tag, Receiver* to,
                     std::vector<std::string> headers = {}) {
        HttpRequest* r = HttpRequest::create();
        r->setRequestType(HttpRequest::Type::GET);
        r->setUrl(url);
        r->setHeaders(headers);
        r->setTag(tag);
        r->setResponseCallback(to, httpresponse_selector(Receiver::onResponse));
        return r;
    }
    // Waits (bounded) until `n` responses have been delivered by dispatch.
    void deliver(Receiver* to, size_t n) {
        for (int i = 0; i < 600 && to->got.size() < n; ++i) {
            client->waitForResponse(0.1);
            client->dispatchResponses();
        }
        ASSERT_EQ(to->got.size(), n);
    }

    testsupport::LiveObjects live;
    HttpClient* client = nullptr;
};

TEST_F(HttpClientTest, GetSendsHeaderLinesAndDeliversBodyAndTagOnTheGameThread) {
    const std::string body("{\"ok\":true}\0binary\xff", 19);
    LoopbackServer server([&](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, body, false}; });
    auto rx = pel::adopt(new Receiver());
    HttpRequest* req = get(server.url("/rest/game/impl"), "gameImplementationAPI", rx,
                           {"Authorization:secret-token", "GIK:0f8fad5b-d9cb-469f-a165-70867728950e"});
    client->send(req);

    // Finished on the worker, but nothing is delivered outside dispatch.
    ASSERT_TRUE(client->waitForResponse(30));
    EXPECT_TRUE(rx->got.empty());
    EXPECT_EQ(client->pendingCount(), 1u);
    EXPECT_EQ(client->dispatchResponses(), 1u);
    ASSERT_EQ(rx->got.size(), 1u);
    const Delivery& d = rx->got[0];
    EXPECT_EQ(d.thread, std::this_thread::get_id());
    EXPECT_TRUE(d.succeeded);
    EXPECT_EQ(d.code, 200);
    EXPECT_EQ(d.body, body);
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(d.tag, "gameImplementationAPI");
    EXPECT_EQ(d.request, req);
    EXPECT_EQ(client->pendingCount(), 0u);

    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].requestLine, "GET /rest/game/impl HTTP/1.1");
    EXPECT_EQ(seen[0].header("Authorization"), "secret-token");
    EXPECT_EQ(seen[0].header("GIK"), "0f8fad5b-d9cb-469f-a165-70867728950e");
    // The given lines, in the given order.
    std::vector<std::string> custom;
    for (auto& h : seen[0].headers)
        if (h.rfind("Authorization", 0) == 0 || h.rfind("GIK", 0) == 0) custom.push_back(h);
    EXPECT_EQ(custom, (std::vector<std::string>{"Authorization:secret-token",
                                                "GIK:0f8fad5b-d9cb-469f-a165-70867728950e"}));
    // A later dispatch delivers nothing twice.
    EXPECT_EQ(client->dispatchResponses(), 0u);
}

TEST_F(HttpClientTest, PostSendsItsBodyAndHeaderLinesAndDeliversTheAnswer) {
    const std::string sent("name=pelmora&score=7\0tail", 25);  // binary-safe: the NUL goes too
    LoopbackServer server([](const LoopbackServer::Request& r) {
        return LoopbackServer::Reply{201, "got " + std::to_string(r.body.size()), false};
    });
    auto rx = pel::adopt(new Receiver());
    HttpRequest* req = get(server.url("/rest/scores"), "post", rx, {"GIK:key"});
    req->setRequestType(HttpRequest::Type::POST);
    req->setRequestData(sent.data(), sent.size());
    client->send(req);
    deliver(rx, 1);
    const Delivery& d = rx->got[0];
    EXPECT_EQ(d.thread, std::this_thread::get_id());
    EXPECT_EQ(d.code, 201);
    EXPECT_EQ(d.body, "got 25");
    EXPECT_EQ(d.tag, "post");
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].requestLine, "POST /rest/scores HTTP/1.1");
    EXPECT_EQ(seen[0].header("Content-Length"), "25");
    EXPECT_EQ(seen[0].header("GIK"), "key");
    EXPECT_EQ(seen[0].body, sent);
}

TEST_F(HttpClientTest, RequestWithoutHeadersSendsNoAuthorization) {
    LoopbackServer server([](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, "x", false}; });
    auto rx = pel::adopt(new Receiver());
    client->send(get(server.url("/rest/game/impl/KEY"), "t", rx));
    deliver(rx, 1);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].requestLine, "GET /rest/game/impl/KEY HTTP/1.1");
    EXPECT_EQ(server.requests()[0].header("Authorization"), "<absent>");
}

TEST_F(HttpClientTest, DirectorFrameDeliversResponses) {
    LoopbackServer server([](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, "frame", false}; });
    auto rx = pel::adopt(new Receiver());
    client->send(get(server.url("/"), "frame", rx));
    ASSERT_TRUE(client->waitForResponse(30));
    EXPECT_TRUE(rx->got.empty());
    pel::Director::getInstance()->mainLoop(pel::kFrameSeconds);
    ASSERT_EQ(rx->got.size(), 1u);
    EXPECT_EQ(rx->got[0].body, "frame");
    EXPECT_EQ(rx->got[0].thread, std::this_thread::get_id());
    pel::Director::reset();
}

TEST_F(HttpClientTest, FailuresAreDeliveredAsNotSucceeded) {
    LoopbackServer server([](const LoopbackServer::Request& r) {
        if (r.requestLine.find("/missing") != std::string::npos) return LoopbackServer::Reply{404, "nope", false};
        if (r.requestLine.find("/broken") != std::string::npos) return LoopbackServer::Reply{500, "", false};
        return LoopbackServer::Reply{200, "", true};  // hang
    });
    int closedPort = 0;
    int tmp = listenLoopback(1, &closedPort);
    ::close(tmp);  // nothing listens there now: connection refused

    struct Case {
        const char* name;
        std::string url;
        long code;
        std::string body;
        std::vector<std::string> errorHasOneOf;
        double readTimeout;  // taken by send(); only the hanging answer waits it out
    };
    const std::vector<Case> cases = {
        {"404", server.url("/missing/SECRET-KEY?token=SECRET-TOKEN"), 404, "nope", {"404"}, 60},
        {"500", server.url("/broken"), 500, "", {"500"}, 60},
        {"read timeout", server.url("/slow"), 0, "", {"imed out", "Timeout"}, 1},
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/", 0, "", {"refused", "connect"}, 60},
        {"bad url", "not a url at all://", 0, "", {""}, 60},
    };
    auto rx = pel::adopt(new Receiver());
    for (auto& c : cases) {
        client->setTimeoutForRead(c.readTimeout);
        client->send(get(c.url, c.name, rx));
    }
    deliver(rx, cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Delivery& d = rx->got[i];
        EXPECT_EQ(d.tag, cases[i].name);  // in the order sent: one worker
        EXPECT_FALSE(d.succeeded);
        EXPECT_EQ(d.code, cases[i].code);
        EXPECT_EQ(d.body, cases[i].body);
        EXPECT_FALSE(d.error.empty());
        bool found = false;
        for (auto& needle : cases[i].errorHasOneOf) found = found || d.error.find(needle) != std::string::npos;
        EXPECT_TRUE(found) << d.error;
    }
    EXPECT_TRUE(pel::logcapture::contains("failed"));
    // The log names the host, never the path or query where keys travel.
    EXPECT_TRUE(pel::logcapture::contains("http: http://127.0.0.1:"));
    EXPECT_FALSE(pel::logcapture::contains("SECRET"));
}

TEST_F(HttpClientTest, ConnectTimeoutAppliesWhileTheServerDoesNotAccept) {
    // A listener with a full accept queue drops further handshakes.
    int port = 0;
    int fd = listenLoopback(0, &port);
    ASSERT_GE(fd, 0);
    std::vector<int> fillers;
    for (int i = 0; i < 3; ++i) {
        int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        ::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
        fillers.push_back(c);
    }
    EXPECT_EQ(client->getTimeoutForConnect(), 10);
    client->setTimeoutForConnect(1);
    client->setTimeoutForRead(120);
    auto rx = pel::adopt(new Receiver());
    client->send(get("http://127.0.0.1:" + std::to_string(port) + "/", "connect", rx));
    deliver(rx, 1);
    EXPECT_FALSE(rx->got[0].succeeded);
    EXPECT_EQ(rx->got[0].code, 0);
    EXPECT_NE(rx->got[0].error.find("onnect"), std::string::npos) << rx->got[0].error;
    for (int c : fillers) ::close(c);
    ::close(fd);
}

TEST_F(HttpClientTest, TargetIsRetainedUntilDeliveryAndFunctionCallbacksWork) {
    LoopbackServer server([](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, "hi", false}; });
    Receiver* rx = new Receiver();
    auto destroyed = rx->destroyed;
    client->send(get(server.url("/a"), "a", rx));
    EXPECT_EQ(rx->getReferenceCount(), 2u);
    rx->release();  // only the client keeps it now
    pel::AutoreleasePool::current().drain();
    EXPECT_FALSE(*destroyed);

    // A function callback; the request changed after send does not change
    // the transfer that was queued.
    std::vector<std::string> fnGot;
    HttpRequest* r = HttpRequest::create();
    r->setRequestType(HttpRequest::Type::GET);
    r->setUrl(server.url("/b"));
    r->setTag("b");
    r->setResponseCallback([&](HttpClient* c, HttpResponse* resp) {
        EXPECT_EQ(c, client);
        fnGot.push_back(std::string(resp->getTag()) + ":" + resp->getResponseDataString());
    });
    client->send(r);
    r->setUrl("http://127.0.0.1:1/changed");
    for (int i = 0; i < 600 && client->pendingCount() > 0; ++i) {
        client->waitForResponse(0.1);
        client->dispatchResponses();
    }
    EXPECT_TRUE(*destroyed);  // released after its callback ran
    EXPECT_EQ(fnGot, (std::vector<std::string>{"b:hi"}));
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].requestLine, "GET /b HTTP/1.1");
}

TEST_F(HttpClientTest, RequestWithoutUrlFailsAtTheNextDispatch) {
    auto rx = pel::adopt(new Receiver());
    HttpRequest* r = get("", "empty", rx);
    client->send(r);
    EXPECT_TRUE(rx->got.empty());
    client->dispatchResponses();
    ASSERT_EQ(rx->got.size(), 1u);
    EXPECT_FALSE(rx->got[0].succeeded);
    EXPECT_EQ(rx->got[0].tag, "empty");
}

TEST_F(HttpClientTest, ShutdownAbortsATransferAndReleasesEverything) {
    std::atomic<int> arrived{0};
    LoopbackServer server([&](const LoopbackServer::Request&) {
        ++arrived;
        return LoopbackServer::Reply{200, "", true};
    });
    client->setTimeoutForRead(600);
    Receiver* rx = new Receiver();
    auto destroyed = rx->destroyed;
    client->send(get(server.url("/hang"), "hang", rx));
    client->send(get(server.url("/queued"), "queued", rx));
    rx->release();
    pel::AutoreleasePool::current().drain();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (arrived == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(arrived, 1);  // the first transfer is under way
    HttpClient::destroyInstance();  // must not wait for the 600 s timeout
    EXPECT_TRUE(*destroyed);
}

}  // namespace

namespace {

// The bounds of a transfer and the work done on its body off the game thread.
TEST_F(HttpClientTest, BodiesOverTheirBoundFailAndProcessorsRunOnTheWorker) {
    LoopbackServer server([](const LoopbackServer::Request& r) {
        if (r.requestLine.find("/missing") != std::string::npos) return LoopbackServer::Reply{404, "no", false};
        return LoopbackServer::Reply{200, std::string(5000, 'b'), false};
    });
    auto rx = pel::adopt(new Receiver());
    struct Ran {
        std::mutex m;
        int times = 0;
        std::thread::id thread;
    };
    auto ran = std::make_shared<Ran>();
    auto processor = [ran](std::vector<char>& body) {
        std::lock_guard<std::mutex> l(ran->m);
        ++ran->times;
        ran->thread = std::this_thread::get_id();
        body.assign({'m', 'a', 'd', 'e'});
    };
    HttpRequest* over = get(server.url("/big"), "over", rx);
    over->setMaxResponseBytes(4096);
    over->setBodyProcessor(processor);
    HttpRequest* within = get(server.url("/big"), "within", rx);
    within->setMaxResponseBytes(5000);
    within->setBodyProcessor(processor);
    HttpRequest* failed = get(server.url("/missing"), "failed", rx);
    failed->setBodyProcessor(processor);
    client->send(over);
    client->send(within);
    client->send(failed);
    deliver(rx, 3);

    EXPECT_FALSE(rx->got[0].succeeded);
    EXPECT_EQ(rx->got[0].body, "");
    EXPECT_NE(rx->got[0].error.find("over the bound of 4096 bytes"), std::string::npos) << rx->got[0].error;
    EXPECT_TRUE(pel::logcapture::contains("[over] failed: the answer's body is over the bound of 4096 bytes"));
    EXPECT_TRUE(rx->got[1].succeeded);
    EXPECT_EQ(rx->got[1].body, "made");
    EXPECT_FALSE(rx->got[2].succeeded);
    EXPECT_EQ(rx->got[2].body, "no");
    {
        std::lock_guard<std::mutex> l(ran->m);
        EXPECT_EQ(ran->times, 1) << "only a successful answer is processed";
        EXPECT_NE(ran->thread, std::this_thread::get_id());
    }
    // Only the encoding the game's answers need is offered.
    for (const auto& r : server.requests()) EXPECT_EQ(r.header("Accept-Encoding"), "gzip");
}

// libcurl is opened by the first transfer: on a machine without it every
// request fails naming the library, the game thread still gets each answer,
// and nothing is sent.
TEST_F(HttpClientTest, WithoutItsLibraryEveryRequestFailsSayingWhichIsMissing) {
    LoopbackServer server([](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, "hi", false}; });
    HttpClient::destroyInstance();
    pel::Backends without;
    without.http = [] { return pel::curl::makeHttpTransport("libpel-absent-curl.so.4"); };
    pel::backends::install(without);
    client = HttpClient::getInstance();
    auto rx = pel::adopt(new Receiver());
    client->send(get(server.url("/a"), "first", rx));
    client->send(get(server.url("/b"), "second", rx));
    deliver(rx, 2);
    for (const Delivery& d : rx->got) {
        SCOPED_TRACE(d.tag);
        EXPECT_FALSE(d.succeeded);
        EXPECT_EQ(d.code, 0);
        EXPECT_NE(d.error.find("libpel-absent-curl.so.4 does not load"), std::string::npos) << d.error;
        EXPECT_NE(d.error.find("HTTP is off"), std::string::npos) << d.error;
    }
    EXPECT_EQ(pel::logcapture::count("libpel-absent-curl.so.4 does not load"), 2u);
    EXPECT_TRUE(server.requests().empty());
    HttpClient::destroyInstance();
    pel::backends::reset();

    // The real library, opened the same way, carries the next client's transfer.
    client = HttpClient::getInstance();
    auto again = pel::adopt(new Receiver());
    client->send(get(server.url("/c"), "after", again));
    deliver(again, 1);
    EXPECT_TRUE(again->got[0].succeeded) << again->got[0].error;
    EXPECT_EQ(again->got[0].body, "hi");
}

}  // namespace
