// Keeps the dress in progress across the app's end: a settings store of its
// own ("dress.txt" in the data folder) holds the dress's record (DressRecord)
// and the step it has reached, with the store's guarantees (temporary file,
// sync, rename, checksum; a broken file is moved aside as ".corrupt", logged,
// and the game starts without a dress).
//
// It watches the running scene every frame (DressSteps): at a step change the
// dress is written at once, a changed choice within a step at most every
// kChoiceInterval seconds, and everything when the app goes to the background
// (keepNow). The file is written on a thread of its own, so that the game
// thread never waits for the disk's sync: the game thread makes the file's
// text, the writer writes the newest text it has been given (one written
// over before it was started is skipped: the newer one follows), whole and
// atomically, and the keeper logs each write once it is on disk. keepNow()
// waits for the write, as the app may go any moment after; a kill otherwise
// leaves the last dress the writer finished. Nothing is written at the menu or the princess choice, so the
// stored dress stays on offer until a new dress's princess is chosen; the end
// scene ends it once the album has it on disk (forget()).
//
// Game-thread only.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "BackgroundWorker.h"
#include "DressRecord.h"
#include "pel/base/Ref.h"

namespace pel {
class Settings;
}

class DressKeeper : public pel::Ref {
public:
    static constexpr const char* kFileName = "dress.txt";
    static constexpr float kChoiceInterval = 0.25f;

    // The shared keeper, its file in FileUtils' writable path, read at once.
    static DressKeeper* getInstance();
    static void destroyForTesting();
    ~DressKeeper() override;

    // The dress in progress (false when there is none).
    bool stored(DressRecord& out) const;
    bool hasDress() const { return hasDress_; }

    // Watches the running scene every frame from now on.
    void startWatching();
    // One look at the running scene (what the frame hook does).
    void look(float dt);
    // Writes what the running scene holds now (the app goes to the background).
    void keepNow();
    // Writes `record` as the dress in progress.
    bool keep(const DressRecord& record);
    // No dress in progress any more.
    void forget();
    // Waits until the writes given so far are on disk (or have failed), and
    // logs them.
    void finishWrites();

    const std::string& filePath() const;

private:
    DressKeeper();
    bool write(const DressRecord& record);
    // Hands the store's text to the writer; `said` is logged once it is on disk.
    bool save(std::string said);
    void deliverWrites();

    // The newest text for the writer, shared with its thread.
    struct Pending {
        std::mutex mutex;
        bool waiting = false;  // a text is there, not yet taken
        std::string text;
        std::string said;
    };
    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
    std::unique_ptr<BackgroundWorker> writer_;
    std::unique_ptr<pel::Settings> store_;
    DressRecord kept_;
    bool hasDress_ = false;
    bool watching_ = false;
    bool choicePending_ = false;  // a changed choice waits for its interval
    float sinceWrite_ = 1e9f;
};
