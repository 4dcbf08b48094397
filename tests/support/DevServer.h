// The development configuration server (tools/config-server) run by a test
// on 127.0.0.1 on a free port, in its own temporary folder: the answer it
// serves, its control file (the misbehaviour switch) and the log of the
// requests it saw live there. Stopped (SIGTERM, then waited for) when the
// object goes away, or earlier with stop().
//
// The suite defines PEL_PYTHON3 (a python3 that is the interpreter itself,
// not a wrapper script, so the signal reaches the server), PEL_CONFIG_SERVER
// (the script's path) and PEL_CONFIG_SERVER_ICONS (the icons it serves).
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"

namespace testsupport {

class DevServer {
public:
    struct Options {
        std::string key;    // checked when not empty
        std::string token;  // checked when not empty
    };

    // `answer` is the JSON text served ("{base}" stands for the server's
    // address); the default is the tool's own answer file.
    explicit DevServer(const std::string& answer = "", Options options = {}) {
        if (!answer.empty()) setAnswer(answer);
        std::vector<std::string> args = {PEL_PYTHON3, PEL_CONFIG_SERVER, "--port", "0", "--quiet",
                                         "--port-file", dir_ / "port", "--control", dir_ / "control.json",
                                         "--request-log", dir_ / "requests.log", "--icons",
                                         PEL_CONFIG_SERVER_ICONS};
        if (!answer.empty()) args.insert(args.end(), {"--answer", dir_ / "answer.json"});
        if (!options.key.empty()) args.insert(args.end(), {"--key", options.key});
        if (!options.token.empty()) args.insert(args.end(), {"--token", options.token});
        pid_ = ::fork();
        if (pid_ == 0) {
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        // Waits for the port file (a loaded machine may take seconds to start
        // Python); a server that cannot start fails the test instead of
        // hanging it.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (port_ == 0 && std::chrono::steady_clock::now() < giveUp) {
            std::ifstream in(dir_ / "port");
            if (!(in >> port_)) {
                port_ = 0;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        if (port_ == 0) {
            stop();
            throw std::runtime_error("the development server did not start");
        }
    }
    ~DevServer() { stop(); }
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void setAnswer(const std::string& json) { write(dir_ / "answer.json", json); }
    // "normal", "slow", "http-error", "broken-json", "broken-placements",
    // "broken-crosspromo", "not-found".
    void setMode(const std::string& mode, double delaySeconds = 0) {
        write(dir_ / "control.json",
              "{\"mode\": \"" + mode + "\", \"delay\": " + std::to_string(delaySeconds) + "}");
    }

    // The request log, one JSON line per request, oldest first.
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        std::ifstream in(dir_ / "requests.log");
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    // Asks the server to stop, and kills it when it has not gone within 5 s:
    // a stuck server never hangs the test.
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        bool gone = false;
        for (int i = 0; i < 500 && !gone; ++i) {
            gone = ::waitpid(pid_, &status, WNOHANG) == pid_;
            if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!gone) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }

private:
    static void write(const std::string& path, const std::string& text) {
        std::ofstream out(path + ".tmp", std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        std::rename((path + ".tmp").c_str(), path.c_str());
    }

    TempDir dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace testsupport
