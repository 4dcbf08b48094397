// The album of finished dresses: its cap and order, what survives a broken
// index, kills and an unwritable folder, and its scene (grid, large view,
// removal behind the parental gate, back key).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Album.h"
#include "AlbumScene.h"
#include "GameFixture.h"
#include "GateSupport.h"
#include "MainMenuScene.h"
#include "SceneQueries.h"
#include "TempDir.h"
#include "pel/media/Image.h"
#include "pel/services/AtomicFile.h"

namespace {

using gametest::GameTest;
using pel::testkit::Harness;
namespace fs = std::filesystem;

DressRecord dressNumber(int n) {
    DressRecord r;
    r.step = "end";
    r.princess = n % 3;
    r.cloth = n % 9;
    r.thread = n % 5;
    r.pattern = n % 4;
    r.stones = {{n % 6, float(n), 2.5f * n}};
    return r;
}

// A small photo, its colour telling the dress.
Album::Photo photoOf(int n, int w = 30, int h = 40) {
    Album::Photo p;
    p.width = w;
    p.height = h;
    p.rgba.assign(size_t(w) * h * 4, 0);
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        p.rgba[i] = uint8_t(n * 4);
        p.rgba[i + 1] = uint8_t(255 - n);
        p.rgba[i + 3] = 255;
    }
    return p;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string lastLines(size_t n) {
    const auto& lines = pel::logcapture::lines();
    std::string out;
    for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) out += lines[i] + "\n";
    return out;
}

void spill(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class AlbumTest : public GameTest {
protected:
    std::string folder() { return data_ / Album::kFolder; }
    // A new process's album on the same folder.
    Album& reopen() {
        Album::destroyForTesting();
        pel::logcapture::clear();
        return *Album::getInstance();
    }
    std::vector<std::string> ids(const Album& a) {
        std::vector<std::string> out;
        for (const Album::Dress& d : a.dresses()) out.push_back(d.id);
        return out;
    }
};

TEST_F(AlbumTest, SixtyNewestFirstTheNextPushesTheOldestOut) {
    Album* album = Album::getInstance();
    std::vector<std::string> added;
    for (int n = 0; n < 61; ++n) added.push_back(album->add(dressNumber(n), photoOf(n)));
    album->finish();
    ASSERT_EQ(album->dresses().size(), Album::kMaxDresses);
    EXPECT_EQ(album->dresses().front().id, added.back());
    EXPECT_EQ(album->dresses().front().choices, dressNumber(60));
    EXPECT_EQ(album->dresses().back().id, added[1]);
    EXPECT_FALSE(fs::exists(album->photoPath(added[0])));  // the first one's files are gone
    EXPECT_FALSE(fs::exists(album->thumbPath(added[0])));
    EXPECT_FALSE(fs::exists(album->choicesPath(added[0])));
    EXPECT_TRUE(fs::exists(album->thumbPath(added[1])));

    const std::vector<std::string> before = ids(*album);
    Album& again = reopen();
    EXPECT_EQ(ids(again), before);
    EXPECT_EQ(again.dresses()[3].choices, dressNumber(57));
    EXPECT_TRUE(again.dresses()[3].hasPhoto);
    EXPECT_FALSE(pel::logcapture::contains("album:"));  // nothing to mend
    // The thumbnail is a 3:4 picture of the photo.
    pel::Image* thumb = pel::Image::createWithFile(again.thumbPath(again.dresses()[0].id));
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->getWidth(), Album::kThumbWidth);
    EXPECT_EQ(thumb->getHeight(), Album::kThumbHeight);
    EXPECT_EQ(thumb->getPixel(10, 10).r, 60 * 4);
}

TEST_F(AlbumTest, ABrokenIndexIsRebuiltFromThePicturesAndSaid) {
    struct Break {
        const char* name;
        std::function<void(const std::string& index)> apply;
        const char* logged;
    };
    const Break cases[] = {
        {"garbage", [](const std::string& i) { spill(i, "{\"version\": 1, \"dresses\": [{\"id\""); }, "is broken"},
        {"empty", [](const std::string& i) { spill(i, ""); }, "is broken"},
        {"another version", [](const std::string& i) { spill(i, "{\"version\": 2, \"dresses\": []}"); }, "is broken"},
        {"a path for an id", [](const std::string& i) {
             spill(i, "{\"version\": 1, \"dresses\": [{\"id\": \"../../x\", \"choices\": {}}]}");
         }, "is broken"},
        {"gone", [](const std::string& i) { fs::remove(i); }, "no index; rebuilt from 5"},
    };
    for (const Break& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder());
        Album* album = &reopen();
        for (int n = 0; n < 5; ++n) album->add(dressNumber(n), photoOf(n));
        album->finish();
        const std::vector<std::string> before = ids(*album);
        c.apply(album->indexPath());

        Album& again = reopen();
        EXPECT_TRUE(pel::logcapture::contains(c.logged)) << lastLines(5);
        EXPECT_EQ(ids(again), before);
        for (int n = 0; n < 5; ++n) EXPECT_EQ(again.dresses()[size_t(4 - n)].choices, dressNumber(n));
        again.finish();
        // The rebuilt index is written: the next start reads it as it is.
        EXPECT_EQ(ids(reopen()), before);
        EXPECT_FALSE(pel::logcapture::contains("album:"));
    }
}

TEST_F(AlbumTest, ADressWrittenButNotYetIndexedIsTakenIn) {
    Album* album = Album::getInstance();
    album->add(dressNumber(1), photoOf(1));
    album->finish();
    const std::string oldIndex = slurp(album->indexPath());
    const std::string id = album->add(dressNumber(2), photoOf(2));
    album->finish();
    spill(album->indexPath(), oldIndex);  // as if killed before the index was replaced

    Album& again = reopen();
    EXPECT_TRUE(pel::logcapture::contains("album: 1 dresses found beside the index, kept"));
    ASSERT_EQ(again.dresses().size(), 2u);
    EXPECT_EQ(again.dresses().front().id, id);
}

TEST_F(AlbumTest, KillsDuringTheWritesLeaveEveryDressWholeOrNotThere) {
#ifdef __SANITIZE_ADDRESS__
    const int kKills = 6;
#else
    const int kKills = 25;
#endif
    std::mt19937 rng(20261231);
    for (int kill = 0; kill < kKills; ++kill) {
        const std::string newestBefore = reopen().dresses().empty() ? "" : reopen().dresses().front().id;
        Album::destroyForTesting();
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            pel::logcapture::setEcho(false);
            Album album(folder());
            for (int n = 0;; ++n) {
                album.add(dressNumber(n), photoOf(n, 300, 400));
                album.finish();
                if (n == 0 && ::write(ready[1], "r", 1) != 1) _exit(3);
            }
        }
        char byte = 0;
        ::close(ready[1]);
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(std::uniform_int_distribution<int>(0, 30000)(rng));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        Album& again = reopen();
        SCOPED_TRACE("kill " + std::to_string(kill));
        EXPECT_FALSE(pel::logcapture::contains("broken")) << lastLines(5);
        // The first add of the run was finished: a newer dress is first.
        ASSERT_FALSE(again.dresses().empty());
        EXPECT_NE(again.dresses().front().id, newestBefore);
        EXPECT_LE(again.dresses().size(), Album::kMaxDresses);
        for (const Album::Dress& d : again.dresses()) {
            if (!d.hasPhoto) continue;
            pel::Image* photo = pel::Image::createWithFile(again.photoPath(d.id));
            ASSERT_NE(photo, nullptr) << d.id;
            EXPECT_EQ(photo->getWidth(), 300);
        }
        again.finish();
    }
}

TEST_F(AlbumTest, TheIndexWriteStoppedAtAnyStageLeavesTheOldOrTheNewIndex) {
    using pel::atomicwrite::Stage;
    for (Stage stage : {Stage::TempOpened, Stage::TempHalfWritten, Stage::TempSynced, Stage::Renamed}) {
        SCOPED_TRACE(static_cast<int>(stage));
        fs::remove_all(folder());
        Album* album = &reopen();
        album->add(dressNumber(1), photoOf(1));
        album->finish();
        Album::destroyForTesting();
        EXPECT_EXIT(
            {
                pel::logcapture::setEcho(false);
                Album a(folder());
                pel::atomicwrite::setStageHook([&](Stage st) {
                    if (st == stage && a.dresses().size() == 2) _exit(7);
                });
                a.add(dressNumber(2), Album::Photo());
                a.finish();
                _exit(0);
            },
            ::testing::ExitedWithCode(7), "");
        Album& again = reopen();
        EXPECT_FALSE(pel::logcapture::contains("broken"));
        ASSERT_GE(again.dresses().size(), 1u);
        EXPECT_EQ(again.dresses().back().choices, dressNumber(1));
    }
}

TEST_F(AlbumTest, AFolderThatCanNotBeWrittenIsSaidOnceAndPlayGoesOn) {
    spill(folder(), "not a folder");
    Album* album = &reopen();
    album->add(dressNumber(1), photoOf(1));
    album->add(dressNumber(2), photoOf(2));
    bool said = false;
    album->add(dressNumber(3), Album::Photo(), [&](bool ok) { said = !ok; });
    album->finish();
    EXPECT_TRUE(said);
    EXPECT_EQ(album->dresses().size(), 3u);  // kept for this session
    size_t lines = 0;
    for (const std::string& l : pel::logcapture::lines()) lines += l.find("album: can not write") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

// ---- the scene ----------------------------------------------------------------

class AlbumSceneTest : public AlbumTest {
protected:
    AlbumScene* open(int dresses) {
        Album* album = Album::getInstance();
        for (int n = 0; n < dresses; ++n) album->add(dressNumber(n), n % 2 ? photoOf(n) : Album::Photo());
        album->finish();
        h().director()->setContentScaleFactor(1024.0f / frameSize().height);
        AlbumScene* scene = testsupport::openScene<AlbumScene>(h());
        for (int i = 0; i < 5000 && scene && !scene->visibleThumbnailsDrawn(); ++i) {
            h().step();
            ::usleep(1000);  // the loader's thread decodes meanwhile
        }
        return scene;
    }
    QuiboParentalGateX* askToRemove(AlbumScene* s, size_t cell) {
        h().tap(Harness::worldOf(s->cells->at<pel::Node>(cell)));
        h().stepSeconds(0.5f);
        EXPECT_NE(s->largeView, nullptr);
        h().tap(Harness::worldOf(s->removeButton));
        h().stepSeconds(1.0f);
        return s->parentalGate.get();
    }
};

TEST_F(AlbumSceneTest, TheGridShowsEveryDressNewestFirstAndATapShowsItLarge) {
    AlbumScene* s = open(7);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(javaLookups("GASendScreenMeasure"), 1u);
    ASSERT_EQ(s->cellIds.size(), 7u);
    EXPECT_EQ(s->cellIds, ids(*Album::getInstance()));
    EXPECT_TRUE(s->visibleThumbnailsDrawn());
    EXPECT_EQ(s->thumbnailsDrawn(), 7u);
    h().tap(Harness::worldOf(s->cells->at<pel::Node>(1)));
    h().stepSeconds(0.5f);
    ASSERT_NE(s->largeView, nullptr);
    EXPECT_EQ(s->largeId, s->cellIds[1]);
    ASSERT_NE(s->largePrincess, nullptr);  // drawn again from the choices
    EXPECT_FALSE(s->largePrincess->getChildren().empty());
    // The back key closes the card, then leaves for the main menu.
    h().backKey();
    h().step();
    EXPECT_EQ(s->largeView, nullptr);
    h().backKey();
    h().stepSeconds(1.5f);
    EXPECT_NE(testsupport::findNode<MainMenuScene>(h().scene()), nullptr);
}

TEST_F(AlbumSceneTest, RemovingADressAsksTheGate) {
    struct Case {
        const char* name;
        bool right;  // a right answer
        bool cancel;
        bool removed;
    };
    for (const Case& c : {Case{"right answer", true, false, true}, Case{"wrong answer", false, false, false},
                          Case{"cancel", false, true, false}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder());
        reopen();
        testsupport::SeededGate seeded({3, 4});
        AlbumScene* s = open(3);
        const std::string id = s->cellIds[1];
        QuiboParentalGateX* gate = askToRemove(s, 1);
        ASSERT_NE(gate, nullptr);
        if (c.cancel) {
            h().tap(testsupport::gateCancelAt(gate));
        } else {
            const int answer = gate->expectedAnswer + (c.right ? 0 : 1);
            testsupport::typeOnGate(h(), gate, std::to_string(answer));
            h().tap(testsupport::gateDoneAt(gate));
        }
        pel::WeakPtr<QuiboParentalGateX> asked(gate);
        h().stepSeconds(3.0f);
        Album::getInstance()->finish();
        EXPECT_EQ(Album::getInstance()->find(id) == nullptr, c.removed);
        EXPECT_EQ(fs::exists(Album::getInstance()->thumbPath(id)), !c.removed);
        EXPECT_EQ(s->cellIds.size(), c.removed ? 2u : 3u);
        // The gate has slid away and nothing keeps it; the card still shown
        // asks again with a new one.
        EXPECT_EQ(asked.get(), nullptr);
        EXPECT_EQ(s->parentalGate.get(), nullptr);
        if (!c.removed) {
            ASSERT_NE(s->removeButton, nullptr);
            h().tap(Harness::worldOf(s->removeButton));
            h().stepSeconds(1.0f);
            EXPECT_NE(s->parentalGate.get(), nullptr);
        }
        EXPECT_EQ(reopen().find(id) == nullptr, c.removed);
    }
}

TEST_F(AlbumSceneTest, AnEmptyAlbumSaysSo) {
    AlbumScene* s = open(0);
    ASSERT_NE(s->emptyLabel, nullptr);
    EXPECT_EQ(s->grid, nullptr);
}

}  // namespace
