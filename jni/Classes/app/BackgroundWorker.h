// One thread of its own for slow work (writing the album's files, decoding
// its thumbnails), so that the game thread never waits for a disk or a
// decoder. A job runs on the worker and answers with a function that runs
// back on the game thread, at the next deliver(), in the order the jobs were
// posted: whatever touches nodes or logs stays on the game thread.
//
// finish() waits until every job posted so far has run; the destructor
// finishes too (answers not yet delivered are dropped), so no job is cut off
// halfway. Jobs must not touch what the game thread owns.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class BackgroundWorker {
public:
    using Answer = std::function<void()>;
    using Job = std::function<Answer()>;

    BackgroundWorker() = default;
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    void post(Job job);
    // Runs the answers of the jobs done so far (game thread).
    void deliver();
    void finish();
    // Forgets the jobs not started yet (a reader whose results nobody wants
    // any more); the one running finishes.
    void dropQueued();
    // Jobs posted and not yet run.
    size_t pending() const;

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::deque<Answer> answers_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
