// A few worker threads that share one job over the rows of a picture with
// the caller, in pieces each takes as it comes free. Started when made,
// stopped and joined when destroyed; with no workers everything runs on
// the caller's thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pel::sdl {

class RowBands {
public:
    explicit RowBands(int workers);
    ~RowBands();
    RowBands(const RowBands&) = delete;
    RowBands& operator=(const RowBands&) = delete;

    // Workers worth starting on this machine: one less than its hardware
    // threads (the caller's is the last), at most 4; none on one thread.
    static int workersForMachine();

    // The threads that share a job (workers + the caller), each its band
    // number: 0 for the caller, 1 on for the workers.
    int bands() const { return int(workers_.size()) + 1; }

    // Runs job(band, first, end) over [0, rows), cut into a few pieces per
    // thread that the caller (band 0) and the workers (bands 1 on) take as
    // they come free, so a worker the system runs late costs little; returns
    // when every piece is done. The job must not
    // throw. Calls from one thread at a time.
    using Job = std::function<void(int band, int first, int end)>;
    void run(int rows, const Job& job);

private:
    void work(int band);
    int takePieces(int band, const Job& job, int rows, int pieces);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable start_, done_;
    const Job* job_ = nullptr;
    int rows_ = 0, pieces_ = 0;
    std::atomic<int> next_{0};  // the next piece to take
    int finished_ = 0;          // pieces done
    int busy_ = 0;              // workers taking pieces
    unsigned long round_ = 0;
    bool stopping_ = false;
};

}  // namespace pel::sdl
