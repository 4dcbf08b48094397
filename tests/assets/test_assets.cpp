// Every asset the game loads must be present in the generated asset folder, and
// every picture must decode to a non-empty image. The list lives in
// tools/assets/manifest.txt; the folder is PEL_ASSET_ROOT (environment) or the
// build's default.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string assetRoot() {
  const char* env = std::getenv("PEL_ASSET_ROOT");
  return (env && *env) ? std::string(env) : std::string(PEL_DEFAULT_ASSET_ROOT);
}

std::vector<std::string> readManifest() {
  std::vector<std::string> paths;
  std::ifstream in(PEL_ASSET_MANIFEST);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    paths.push_back(line);
  }
  return paths;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isRegularFile(const std::string& path, long* size) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *size = static_cast<long>(st.st_size);
  return true;
}

class AssetManifest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
  static void TearDownTestSuite() { IMG_Quit(); }
};

TEST_F(AssetManifest, ListIsWellFormed) {
  const auto paths = readManifest();
  ASSERT_GT(paths.size(), 200u) << "manifest " << PEL_ASSET_MANIFEST << " missing or short";
  std::set<std::string> seen;
  for (const auto& p : paths) {
    EXPECT_TRUE(seen.insert(p).second) << "listed twice: " << p;
    EXPECT_NE(p[0], '/') << "paths are relative to the asset folder: " << p;
    EXPECT_EQ(p.find(".."), std::string::npos) << p;
  }
}

TEST_F(AssetManifest, CatalogPicturesAreListed) {
  const auto paths = readManifest();
  const std::set<std::string> listed(paths.begin(), paths.end());
  struct Family { const char* pattern; int count; };
  const Family families[] = {
      {"Images/2_CharacterSelection/princess_%d_grid.png", 3},
      {"Images/2_CharacterSelection/princess_%d.png", 3},
      {"Images/2_CharacterSelection/princess_%d_undress.png", 3},
      {"Images/2_CharacterSelection/princess_%d_mode.png", 3},
      {"Images/3_ClothSelection/Clothes/cloth_%d.png", 9},
      {"Images/3_ClothSelection/Clothes/cloth_%d_dress.png", 9},
      {"Images/5_ChalkSewingCutting/Threads/thread_%d.png", 9},
      {"Images/6_DecorationScene/Patterns/pattern_%d_grid.png", 8},
      {"Images/6_DecorationScene/Patterns/pattern_%d.png", 8},
      {"Images/6_DecorationScene/Emblishment/embelishment_%d_grid.png", 8},
      {"Images/6_DecorationScene/Emblishment/embelishment_%d.png", 8},
      {"Images/6_DecorationScene/Stones/stone_%d_grid.png", 7},
      {"Images/7_TryRoom/Tiara/taira_%d_grid.png", 7},
      {"Images/7_TryRoom/Tiara/taira_%d.png", 7},
      {"Images/7_TryRoom/Jewellery/jewellery_%d_grid.png", 8},
      {"Images/7_TryRoom/Jewellery/jewellery_%d.png", 8},
  };
  for (const auto& f : families) {
    for (int i = 1; i <= f.count; ++i) {
      char name[256];
      std::snprintf(name, sizeof name, f.pattern, i);
      EXPECT_EQ(listed.count(name), 1u) << "catalog picture not in manifest: " << name;
    }
  }
}

TEST_F(AssetManifest, EveryAssetExists) {
  const std::string root = assetRoot();
  int missing = 0;
  for (const auto& p : readManifest()) {
    long size = 0;
    if (!isRegularFile(root + "/" + p, &size) || size == 0) {
      ADD_FAILURE() << "missing or empty asset: " << root << "/" << p;
      if (++missing > 20) break;
    }
  }
}

TEST_F(AssetManifest, EveryPictureDecodes) {
  const std::string root = assetRoot();
  for (const auto& p : readManifest()) {
    if (!endsWith(p, ".png")) continue;
    const std::string full = root + "/" + p;
    long size = 0;
    if (!isRegularFile(full, &size)) continue;  // reported by EveryAssetExists
    SDL_Surface* s = IMG_Load(full.c_str());
    ASSERT_NE(s, nullptr) << p << ": " << IMG_GetError();
    EXPECT_GT(s->w, 0) << p;
    EXPECT_GT(s->h, 0) << p;
    SDL_FreeSurface(s);
  }
}

}  // namespace
