#include "BackgroundWorker.h"

BackgroundWorker::~BackgroundWorker() {
    finish();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWorker::post(Job job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void BackgroundWorker::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, nothing left
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        Answer answer = job ? job() : Answer();
        lock.lock();
        busy_ = false;
        if (answer) answers_.push_back(std::move(answer));
        changed_.notify_all();
    }
}

void BackgroundWorker::deliver() {
    std::deque<Answer> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ready.swap(answers_);
    }
    for (Answer& a : ready) a();
}

void BackgroundWorker::finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

void BackgroundWorker::dropQueued() {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.clear();
}

size_t BackgroundWorker::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size() + (busy_ ? 1 : 0);
}
