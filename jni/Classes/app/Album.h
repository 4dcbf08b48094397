// The album of finished dresses, in the data folder's "album/":
//
//   dress-<id>.png         the end scene's photo, full size
//   dress-<id>-thumb.png   its thumbnail, kThumbWidth x kThumbHeight (the
//                          photo's middle, cut to 3:4)
//   dress-<id>.json        the dress's choices (a DressRecord)
//   index.json             {"version": 1, "dresses": [{"id", "photo",
//                          "thumb", "choices"}, ...]}, newest first
//
// Ids are increasing numbers (the time of the dress in milliseconds, one more
// than the newest when the clock says otherwise), so newest first is the
// highest id first. The album holds kMaxDresses at most: the next one pushes
// the oldest out (its files removed once the index no longer names it).
//
// Every file is written whole through AtomicFile, on a worker thread, in the
// order pictures, choices, index: a kill leaves the old or the new file of
// each, never a broken one. On loading, leftover temporaries are removed; an
// index that is missing or does not read is rebuilt from the dresses whose
// choices file is there (logged); a dress whose files are complete but which
// the index does not name (a kill before the index was written) is taken in
// (logged). A folder that cannot be written is logged once, the dresses of
// this session stay in memory, and the game plays on.
//
// Game-thread only, but for the worker's own jobs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DressRecord.h"
#include "pel/base/RefPtr.h"

class BackgroundWorker;
namespace pel {
class Ref;
}

class Album {
public:
    static constexpr size_t kMaxDresses = 60;
    static constexpr int kThumbWidth = 150, kThumbHeight = 200;
    static constexpr const char* kFolder = "album";
    static constexpr const char* kIndexName = "index.json";

    struct Dress {
        std::string id;
        DressRecord choices;
        bool hasPhoto = false;  // the photo and thumbnail files exist (or are being written)
    };

    // A photo as plain RGBA rows.
    struct Photo {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };

    // The shared album in FileUtils' writable path.
    static Album* getInstance();
    // Finishes the writes given so far and drops the shared album.
    static void destroyForTesting();

    explicit Album(std::string folder);
    ~Album();

    const std::vector<Dress>& dresses() const { return dresses_; }
    const Dress* find(const std::string& id) const;
    const std::string& folder() const { return folder_; }
    std::string photoPath(const std::string& id) const;
    std::string thumbPath(const std::string& id) const;
    std::string choicesPath(const std::string& id) const;
    std::string indexPath() const;

    // Keeps a finished dress, newest first; `photo` may be empty (nothing
    // drawn: a dress without a picture, drawn from its choices). `written`
    // runs on the game thread once its files are on disk (true) or have
    // failed (false). Answers the new dress's id.
    std::string add(const DressRecord& choices, Photo photo, std::function<void(bool)> written = nullptr);
    // Removes a dress (index first, then its files). False for an unknown id.
    bool remove(const std::string& id);

    // Runs the answers of finished writes (logs, `written` callbacks).
    void deliver();
    // Delivers every frame from now on (the director's scheduler).
    void startDelivering();
    // Waits until every write given so far is done, then delivers.
    void finish();

    // The thumbnail of `photo`: its middle cut to 3:4, scaled down to
    // kThumbWidth x kThumbHeight (any thread).
    static Photo thumbnailOf(const Photo& photo);

private:
    void load();
    bool readIndex(std::vector<Dress>& out, std::string& why) const;
    std::vector<Dress> scanFolder() const;
    std::string indexText() const;
    std::string newId() const;
    void writeIndexLater(std::vector<std::string> removeIds, std::function<void(bool)> done);
    void sayOnce(const std::string& why);

    std::string folder_;
    std::vector<Dress> dresses_;
    std::unique_ptr<BackgroundWorker> worker_;
    bool saidUnwritable_ = false;
    pel::RefPtr<pel::Ref> ticker_;  // the scheduler's target while delivering
};
