// Icons of promoted games: the server names the file and gives the address,
// so both are treated as outside input.
#include <algorithm>
#include <filesystem>

#include "FileOperation.h"
#include "IconFiles.h"
#include "ServerFixture.h"

using namespace servertest;

TEST(IconFileName, NamesBecomePlainFileNames) {
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"UnicornSalon", "UnicornSalon"},
        {"Pony Stables 2", "Pony Stables 2"},
        {"../../x", "_._x"},
        {"a/b\\c", "a_b_c"},
        {"..", ""},
        {".hidden", "hidden"},
        {"a..b...c", "a.b.c"},
        {"FairyGarden.", "FairyGarden"},
        {"dots...", "dots"},
        {"tab\there\nnew\x7f", "tabherenew"},
        {"", ""},
        {"\x01\x02", ""},
        {"Caf\xc3\xa9", "Caf\xc3\xa9"},
        // Marks that reorder how the name shows (U+202E makes "gnp.exe"
        // read backwards), C1 controls; other characters of those blocks stay.
        {"Pony\xe2\x80\xaegnp.exe", "Ponygnp.exe"},
        {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x80\x8e\xe2\x80\x8f" "A", "A"},
        {"\xe2\x81\xa6" "B\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9\xd8\x9c", "B"},
        {"C\xc2\x85\xc2\x9f" "D", "CD"},
        {"\xe2\x80\x94" "dash\xe2\x81\xa0\xc2\xa0", "\xe2\x80\x94" "dash\xe2\x81\xa0\xc2\xa0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string safe = IconFiles::safeFileName(c.name);
        EXPECT_EQ(safe, c.file);
        EXPECT_EQ(safe.find('/'), std::string::npos);
        EXPECT_EQ(safe.find(".."), std::string::npos);
    }
    // Long names are cut, never inside a UTF-8 character.
    std::string longName;
    for (int i = 0; i < 150; ++i) longName += "\xc3\xa9";
    std::string safe = IconFiles::safeFileName(longName);
    EXPECT_LE(safe.size(), 200u);
    EXPECT_EQ(safe.size() % 2, 0u);
    EXPECT_EQ(IconFiles::localImagePath("."), "");
    EXPECT_EQ(IconFiles::localImagePath("FairyGarden.").find(".."), std::string::npos);
}

TEST_F(ServerTest, IconDownloadsLandAsPngFilesInsideTheWritableDirectory) {
    struct Case {
        const char* what;
        std::string name;
        std::string icon;     // "{base}" is the server
        std::string file;     // expected in the writable directory, "" for none
        const char* logLine;  // one line the download logs
    };
    // Where the raw name would have put the file.
    const std::filesystem::path outside = std::filesystem::weakly_canonical(data_ / "../../x.png");
    ASSERT_FALSE(std::filesystem::exists(outside));
    const std::string localPicture = data_ / "local.png";
    {
        pel::RefPtr<pel::Image> img = pel::Image::create(4, 4);
        ASSERT_TRUE(img->saveToPNG(localPicture));
    }
    const Case cases[] = {
        {"a PNG", "Plain", "{base}/icons/cpx_icon_3.png", "Plain.png", "Image saved successfully"},
        {"a hostile name", "../../x", "{base}/icons/cpx_icon_4.png", "_._x.png", "Image saved successfully"},
        {"a body that is no picture", "NotAPicture", "{base}/rest/game/impl/KEY-1", "",
         "Image saved unsuccessfully"},
        {"a missing icon", "Missing", "{base}/icons/none.png", "", "response failed"},
        {"a file: address", "Local", "file://" + localPicture, "", "response failed"},
        {"another scheme", "Gopher", "gopher://127.0.0.1:1/x", "", "response failed"},
        {"a name that gives no file name", "..", "{base}/icons/cpx_icon_5.png", "",
         "SDK::no icon for \"..\": the name gives no file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::DevServer server(answer("[]", games({game("G", 1, "")})));
        std::string icon = c.icon;
        if (icon.rfind("{base}", 0) == 0) icon.replace(0, 6, server.base());
        pel::logcapture::clear();
        service_->downLoadImageWithParams(icon.c_str(), c.name.c_str());
        settle();
        EXPECT_TRUE(logHas(c.logLine));
        EXPECT_TRUE(logHas("gameName == " + c.name));
        if (!c.file.empty()) {
            std::vector<uint8_t> bytes = pel::FileUtils::getInstance()->getFileData(data_ / c.file);
            ASSERT_GT(bytes.size(), 26u);
            EXPECT_EQ(pel::Image::detectFormat(bytes.data(), bytes.size()), pel::ImageFormat::PNG);
            EXPECT_EQ(bytes[25], 2) << "RGB, no alpha";
        }
        EXPECT_FALSE(std::filesystem::exists(outside));
        pel::HttpClient::destroyInstance();
    }
    // Nothing but the pictures that were fine (and the local source) is left:
    // no temporary files, no picture from a failed download.
    std::vector<std::string> files;
    for (auto& e : std::filesystem::directory_iterator(data_.path())) files.push_back(e.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Plain.png", "_._x.png", "local.png"}));
}

TEST_F(ServerTest, ARecordOfAHostileNameNamesTheSameSafeFile) {
    service_->parseResponseFromFile(pel::String::create(answer("[]", games({game("../../x", 1, "")}))), 2);
    ASSERT_EQ(service_->getCrossPromoList()->count(), 1u);
    EXPECT_STREQ(CrossPromo::text(service_->getCrossPromoList()->at<CrossPromo>(0)->getLocalImagePath()),
                 (data_ / "_._x.png").c_str());
    pel::HttpClient::destroyInstance();
}

TEST_F(ServerTest, AFailedDownloadKeepsTheEarlierIcon) {
    testsupport::DevServer server;
    service_->downLoadImageWithParams((server.base() + "/icons/cpx_icon_1.png").c_str(), "Kept");
    settle();
    const std::vector<uint8_t> before = pel::FileUtils::getInstance()->getFileData(data_ / "Kept.png");
    ASSERT_FALSE(before.empty());
    service_->downLoadImageWithParams((server.base() + "/rest/game/impl/x").c_str(), "Kept");
    settle();
    EXPECT_TRUE(logHas("Image saved unsuccessfully"));
    EXPECT_EQ(pel::FileUtils::getInstance()->getFileData(data_ / "Kept.png"), before);
}

// A full disk (acted out through the file layer: a short write, then
// ENOSPC) while an icon and the cache are replaced: both stay whole and the
// log never says the icon was saved.
TEST_F(ServerTest, AFullDiskKeepsTheOldIconAndCacheWhole) {
    testsupport::DevServer server;
    service_->downLoadImageWithParams((server.base() + "/icons/cpx_icon_1.png").c_str(), "Kept");
    settle();
    FileOperation::saveToFile("{\"old\": 1}");
    const std::vector<uint8_t> icon = pel::FileUtils::getInstance()->getFileData(data_ / "Kept.png");
    ASSERT_FALSE(icon.empty());
    const std::string cache = pel::FileUtils::getInstance()->getStringFromFile(FileOperation::cachePath());

    pel::atomicwrite::simulateFullDisk(100);
    pel::logcapture::clear();
    service_->downLoadImageWithParams((server.base() + "/icons/cpx_icon_2.png").c_str(), "Kept");
    settle();
    FileOperation::saveToFile("{\"new\": \"" + std::string(1000, 'n') + "\"}");
    pel::atomicwrite::setWriteFault(nullptr);

    EXPECT_TRUE(logHas("Image saved unsuccessfully"));
    EXPECT_FALSE(logHas("Image saved successfully"));
    EXPECT_TRUE(pel::logcapture::contains("No space left on device"));
    EXPECT_EQ(pel::FileUtils::getInstance()->getFileData(data_ / "Kept.png"), icon);
    EXPECT_EQ(pel::FileUtils::getInstance()->getStringFromFile(FileOperation::cachePath()), cache);
    for (auto& e : std::filesystem::directory_iterator(data_.path()))
        EXPECT_FALSE(pel::AtomicFile::isTemporaryName(e.path().filename())) << e.path();
}
