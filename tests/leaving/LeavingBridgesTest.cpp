// The leaving bridges stay behind the link-out gate: in the game's sources
// and the desktop host, only LinkOut and the three bridge classes name the
// header of the calls that leave the app or any of those calls. (The bridge
// classes' operations are private to LinkOut; the C functions are not, so
// this look at the sources keeps a new link from calling them directly.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(LeavingBridges, OnlyTheLinkOutGateReachesThem) {
    const std::regex leaving(
        R"(LeavingJNI\.h|\b(openURLJNI|rateAppJNI|autoRateAppJNI|viralShareJNI|viralNewsletterJNI|FB_postStoryjni)\b)");
    const std::set<std::string> allowed = {"jni/Classes/gate/LinkOut.h", "jni/Classes/gate/LinkOut.cpp",
                                           "jni/Classes/services/RateX.cpp",
                                           "jni/Classes/services/ViralX.cpp", "jni/Classes/services/FacebookX.cpp"};
    const fs::path root(PEL_SOURCE_ROOT);
    std::vector<std::string> offenders;
    size_t looked = 0;
    for (const char* dir : {"jni/Classes", "desktop/host"}) {
        for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++looked;
            const std::string rel = fs::relative(e.path(), root).generic_string();
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            if (!allowed.count(rel) && std::regex_search(text.str(), leaving)) offenders.push_back(rel);
        }
    }
    EXPECT_GT(looked, 100u) << "the sources were not found under " << root;
    EXPECT_TRUE(offenders.empty()) << "call LinkOut::ask instead: " << ::testing::PrintToString(offenders);
}

}  // namespace
