#include "RowBands.h"

#include <algorithm>

namespace pel::sdl {

namespace {

// Piece `piece` of `pieces` over [0, rows).
inline void pieceOf(int rows, int piece, int pieces, int& first, int& end) {
    first = int(long(rows) * piece / pieces);
    end = int(long(rows) * (piece + 1) / pieces);
}

// Pieces per thread: a thread the system runs late leaves the others
// little to wait for.
constexpr int kPiecesPerBand = 4;

}  // namespace

RowBands::RowBands(int workers) {
    for (int i = 0; i < workers; ++i) {
        try {
            workers_.emplace_back(&RowBands::work, this, i + 1);
        } catch (...) {
            break;  // fewer workers; the bands follow how many started
        }
    }
}

RowBands::~RowBands() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    start_.notify_all();
    for (std::thread& t : workers_) t.join();
}

int RowBands::workersForMachine() {
    const unsigned hw = std::thread::hardware_concurrency();
    return hw <= 1 ? 0 : int(std::min(4u, hw - 1));
}

int RowBands::takePieces(int band, const Job& job, int rows, int pieces) {
    int done = 0;
    for (int piece; (piece = next_.fetch_add(1)) < pieces; ++done) {
        int first = 0, end = 0;
        pieceOf(rows, piece, pieces, first, end);
        if (first < end) job(band, first, end);
    }
    return done;
}

void RowBands::run(int rows, const Job& job) {
    if (rows <= 0) return;
    if (workers_.empty()) {
        job(0, 0, rows);
        return;
    }
    const int pieces = std::min(rows, bands() * kPiecesPerBand);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &job;
        rows_ = rows;
        pieces_ = pieces;
        finished_ = 0;
        next_.store(0);
        ++round_;
    }
    start_.notify_all();
    const int mine = takePieces(0, job, rows, pieces);
    std::unique_lock<std::mutex> lock(mutex_);
    finished_ += mine;
    // Every piece is taken by now; wait for those workers still on theirs.
    done_.wait(lock, [this] { return finished_ == pieces_ && busy_ == 0; });
    job_ = nullptr;
}

void RowBands::work(int band) {
    unsigned long seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        start_.wait(lock, [this, seen] { return stopping_ || round_ != seen; });
        if (stopping_) return;
        seen = round_;
        if (!job_) continue;  // woken after that round was over
        const Job* job = job_;
        const int rows = rows_, pieces = pieces_;
        ++busy_;
        lock.unlock();
        const int done = takePieces(band, *job, rows, pieces);
        lock.lock();
        finished_ += done;
        if (--busy_ == 0) done_.notify_one();
    }
}

}  // namespace pel::sdl
