#include "Album.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>

#include <jansson.h>

#include "BackgroundWorker.h"
#include "GameManager.h"
#include "pel/base/Log.h"
#include "pel/media/Image.h"
#include "pel/scene/Director.h"
#include "pel/scene/Scheduler.h"
#include "pel/services/AtomicFile.h"
#include "pel/services/FileUtils.h"

namespace {

Album* g_album = nullptr;

struct Ticker : pel::Ref {};

// Ids are digits only: a name from a file never reaches a path otherwise.
bool isId(const std::string& s) {
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Newest first: the higher number first (ids are digit strings without
// leading zeros, so a longer one is higher).
bool newer(const Album::Dress& a, const Album::Dress& b) {
    if (a.id.size() != b.id.size()) return a.id.size() > b.id.size();
    return a.id > b.id;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string jsonText(json_t* value) {
    char* text = json_dumps(value, JSON_INDENT(1) | JSON_PRESERVE_ORDER);
    std::string out = text ? text : "";
    free(text);
    json_decref(value);
    return out + "\n";
}

}  // namespace

Album* Album::getInstance() {
    if (!g_album) {
        std::string dir = pel::FileUtils::getInstance()->getWritablePath();
        if (!dir.empty() && dir.back() != '/') dir += '/';
        g_album = new Album(dir + kFolder);  // lives for the whole process
    }
    return g_album;
}

void Album::destroyForTesting() {
    if (g_album) g_album->finish();
    delete g_album;
    g_album = nullptr;
}

Album::Album(std::string folder) : folder_(std::move(folder)), worker_(std::make_unique<BackgroundWorker>()) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    load();
}

Album::~Album() {
    if (ticker_) pel::Director::getInstance()->getScheduler()->unscheduleUpdate(ticker_.get());
    worker_.reset();  // every write given is finished first
}

void Album::startDelivering() {
    if (ticker_) return;
    ticker_ = new Ticker();
    ticker_->release();  // the RefPtr holds the only reference
    pel::Director::getInstance()->getScheduler()->scheduleUpdate(ticker_.get(), false, [this](float) { deliver(); });
}

std::string Album::photoPath(const std::string& id) const { return folder_ + "/dress-" + id + ".png"; }
std::string Album::thumbPath(const std::string& id) const { return folder_ + "/dress-" + id + "-thumb.png"; }
std::string Album::choicesPath(const std::string& id) const { return folder_ + "/dress-" + id + ".json"; }
std::string Album::indexPath() const { return folder_ + "/" + kIndexName; }

const Album::Dress* Album::find(const std::string& id) const {
    for (const Dress& d : dresses_)
        if (d.id == id) return &d;
    return nullptr;
}

void Album::sayOnce(const std::string& why) {
    if (saidUnwritable_) return;
    saidUnwritable_ = true;
    pel::log("album: can not write %s (%s); the dresses of this session are kept in memory only", folder_.c_str(),
             why.c_str());
}

// ---------------------------------------------------------------- loading

bool Album::readIndex(std::vector<Dress>& out, std::string& why) const {
    json_error_t err;
    json_t* root = json_load_file(indexPath().c_str(), 0, &err);
    if (!root) {
        why = err.text;
        return false;
    }
    const json_t* list = json_object_get(root, "dresses");
    if (!json_is_object(root) || json_integer_value(json_object_get(root, "version")) != 1 || !json_is_array(list)) {
        json_decref(root);
        why = "not an album index";
        return false;
    }
    size_t i;
    const json_t* entry;
    std::set<std::string> seen;
    json_array_foreach(list, i, entry) {
        Dress d;
        const json_t* id = json_object_get(entry, "id");
        d.id = json_is_string(id) ? json_string_value(id) : "";
        std::string bad;
        if (!isId(d.id) || !seen.insert(d.id).second ||
            !DressRecord::fromJson(json_object_get(entry, "choices"), d.choices, bad)) {
            json_decref(root);
            why = "entry " + std::to_string(i) + " is not a dress" + (bad.empty() ? "" : " (" + bad + ")");
            return false;
        }
        d.hasPhoto = exists(photoPath(d.id)) && exists(thumbPath(d.id));
        out.push_back(std::move(d));
    }
    json_decref(root);
    return true;
}

// The dresses whose choices file reads, whatever the index says.
std::vector<Album::Dress> Album::scanFolder() const {
    std::vector<Dress> out;
    DIR* dir = ::opendir(folder_.c_str());
    if (!dir) return out;
    while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        const std::string prefix = "dress-", suffix = ".json";
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        Dress d;
        d.id = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (!isId(d.id)) continue;
        json_error_t err;
        json_t* o = json_load_file(choicesPath(d.id).c_str(), 0, &err);
        std::string why;
        const bool ok = o && DressRecord::fromJson(o, d.choices, why);
        json_decref(o);
        if (!ok) continue;
        d.hasPhoto = exists(photoPath(d.id)) && exists(thumbPath(d.id));
        out.push_back(std::move(d));
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end(), newer);
    return out;
}

void Album::load() {
    dresses_.clear();
    struct stat st;
    if (::stat(folder_.c_str(), &st) != 0) return;  // no album yet
    for (const std::string& p : pel::AtomicFile::removeStaleTemporaries(folder_))
        pel::log("album: removed %s, left by a write that did not finish", p.c_str());

    std::string why;
    std::vector<Dress> indexed;
    const bool indexOk = exists(indexPath()) && readIndex(indexed, why);
    std::vector<Dress> found = scanFolder();
    bool rewrite = false;
    if (indexOk) {
        dresses_ = std::move(indexed);
        // Complete dresses the index does not name yet: written, then killed
        // before the index was.
        size_t taken = 0;
        for (Dress& d : found)
            if (!find(d.id)) {
                dresses_.push_back(std::move(d));
                ++taken;
            }
        if (taken) {
            std::sort(dresses_.begin(), dresses_.end(), newer);
            pel::log("album: %zu dresses found beside the index, kept", taken);
            rewrite = true;
        }
    } else if (!found.empty() || exists(indexPath())) {
        if (exists(indexPath())) {
            pel::log("album: %s is broken (%s); rebuilt from %zu dresses' pictures", indexPath().c_str(), why.c_str(),
                     found.size());
            const std::string aside = indexPath() + ".corrupt";
            if (::rename(indexPath().c_str(), aside.c_str()) == 0) pel::log("album: copy kept as %s", aside.c_str());
        } else {
            pel::log("album: no index; rebuilt from %zu dresses' pictures", found.size());
        }
        dresses_ = std::move(found);
        rewrite = true;
    }
    std::vector<std::string> over;
    while (dresses_.size() > kMaxDresses) {
        over.push_back(dresses_.back().id);
        dresses_.pop_back();
        rewrite = true;
    }
    if (rewrite) writeIndexLater(over, nullptr);
}

// ---------------------------------------------------------------- writing

std::string Album::indexText() const {
    json_t* list = json_array();
    for (const Dress& d : dresses_) {
        json_t* e = json_object();
        json_object_set_new(e, "id", json_string(d.id.c_str()));
        json_object_set_new(e, "photo", d.hasPhoto ? json_string(("dress-" + d.id + ".png").c_str()) : json_null());
        json_object_set_new(e, "thumb",
                            d.hasPhoto ? json_string(("dress-" + d.id + "-thumb.png").c_str()) : json_null());
        json_object_set_new(e, "choices", d.choices.toJson());
        json_array_append_new(list, e);
    }
    json_t* root = json_object();
    json_object_set_new(root, "version", json_integer(1));
    json_object_set_new(root, "dresses", list);
    return jsonText(root);
}

std::string Album::newId() const {
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    long long id = now > 0 ? now : 1;
    for (const Dress& d : dresses_) {
        const long long n = std::strtoll(d.id.c_str(), nullptr, 10);
        if (n >= id) id = n + 1;
    }
    return std::to_string(id);
}

void Album::writeIndexLater(std::vector<std::string> removeIds, std::function<void(bool)> done) {
    const std::string folder = folder_, text = indexText(), index = indexPath();
    std::vector<std::string> gone;
    for (const std::string& id : removeIds)
        for (const std::string& p : {photoPath(id), thumbPath(id), choicesPath(id)}) gone.push_back(p);
    worker_->post([this, folder, text, index, gone, done]() -> BackgroundWorker::Answer {
        std::string error;
        const bool ok = pel::AtomicFile::write(index, text, &error);
        // The files of dresses the index no longer names go only once it is on disk.
        if (ok)
            for (const std::string& p : gone) ::unlink(p.c_str());
        return [this, ok, error, done] {
            if (!ok) sayOnce("the index: " + error);
            if (done) done(ok);
        };
    });
}

Album::Photo Album::thumbnailOf(const Photo& photo) {
    Photo t;
    if (photo.width <= 0 || photo.height <= 0 || photo.rgba.size() != size_t(photo.width) * photo.height * 4) return t;
    // The middle of the photo at 3:4.
    int cw = photo.width, ch = photo.height;
    if (cw * kThumbHeight > ch * kThumbWidth) cw = ch * kThumbWidth / kThumbHeight;
    else ch = cw * kThumbHeight / kThumbWidth;
    // A little above the middle: the princess's head and tiara stay in on tall photos.
    const int x0 = (photo.width - cw) / 2;
    const int y0 = std::max(0, std::min(photo.height - ch, static_cast<int>(0.44f * photo.height) - ch / 2));
    t.width = kThumbWidth;
    t.height = kThumbHeight;
    t.rgba.resize(size_t(kThumbWidth) * kThumbHeight * 4);
    // Each thumbnail pixel is the mean of the photo pixels it covers.
    for (int ty = 0; ty < kThumbHeight; ++ty) {
        const int ya = y0 + ty * ch / kThumbHeight, yb = std::max(ya + 1, y0 + (ty + 1) * ch / kThumbHeight);
        for (int tx = 0; tx < kThumbWidth; ++tx) {
            const int xa = x0 + tx * cw / kThumbWidth, xb = std::max(xa + 1, x0 + (tx + 1) * cw / kThumbWidth);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int y = ya; y < yb; ++y) {
                const uint8_t* p = &photo.rgba[(size_t(y) * photo.width + xa) * 4];
                for (int x = xa; x < xb; ++x, p += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
            }
            const unsigned n = unsigned((yb - ya) * (xb - xa));
            uint8_t* q = &t.rgba[(size_t(ty) * kThumbWidth + tx) * 4];
            for (int c = 0; c < 4; ++c) q[c] = uint8_t(sum[c] / n);
        }
    }
    return t;
}

std::string Album::add(const DressRecord& choices, Photo photo, std::function<void(bool)> written) {
    Dress d;
    d.id = newId();
    d.choices = choices;
    d.hasPhoto = photo.width > 0 && photo.height > 0;
    dresses_.insert(dresses_.begin(), d);
    std::vector<std::string> over;
    while (dresses_.size() > kMaxDresses) {
        over.push_back(dresses_.back().id);
        dresses_.pop_back();
    }
    const std::string folder = folder_, id = d.id;
    const std::string photoFile = photoPath(id), thumbFile = thumbPath(id), choicesFile = choicesPath(id);
    json_t* sidecar = choices.toJson();
    json_object_set_new(sidecar, "id", json_string(id.c_str()));
    const std::string choicesText = jsonText(sidecar);
    auto failed = std::make_shared<std::string>();
    worker_->post([folder, photo = std::move(photo), photoFile, thumbFile, choicesFile, choicesText,
                   failed]() -> BackgroundWorker::Answer {
        if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
            *failed = std::string("can not make the folder: ") + std::strerror(errno);
            return nullptr;
        }
        std::string error;
        if (photo.width > 0) {
            const Photo thumb = thumbnailOf(photo);
            if (!pel::Image::writePNG(photoFile, photo.width, photo.height, photo.rgba.data(), photo.rgba.size(),
                                      error) ||
                !pel::Image::writePNG(thumbFile, thumb.width, thumb.height, thumb.rgba.data(), thumb.rgba.size(),
                                      error)) {
                *failed = "a picture: " + error;
                return nullptr;
            }
        }
        if (!pel::AtomicFile::write(choicesFile, choicesText, &error)) *failed = "the choices: " + error;
        return nullptr;
    });
    writeIndexLater(over, [this, id, failed, written](bool indexOk) {
        const bool ok = failed->empty() && indexOk;
        if (!failed->empty()) sayOnce(*failed);
        if (ok) pel::log("album: dress %s kept (%zu in the album)", id.c_str(), dresses_.size());
        if (written) written(ok);
    });
    return id;
}

bool Album::remove(const std::string& id) {
    auto it = std::find_if(dresses_.begin(), dresses_.end(), [&](const Dress& d) { return d.id == id; });
    if (it == dresses_.end()) return false;
    dresses_.erase(it);
    writeIndexLater({id}, [id](bool ok) {
        if (ok) pel::log("album: dress %s removed", id.c_str());
    });
    return true;
}

void Album::deliver() { worker_->deliver(); }

void Album::finish() {
    worker_->finish();
    worker_->deliver();
}
