// One dress from the chalk to the end: the pictures of the chalk, cutting and
// sewing steps and the worn dress of the later scenes must all show the same
// shape. The chalk and sewing scenes lay their pictures out on the cloth by
// the corner rule (each quarter picture flush in its corner of the cloth) and
// put the dress piece's centre 6 right of and 16 above the cloth's centre;
// these tests lay the generated pictures out the same way, in the cloth's
// pixels, and compare what each one draws.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string assetRoot() {
  const char* env = std::getenv("PEL_ASSET_ROOT");
  return (env && *env) ? std::string(env) : std::string(PEL_DEFAULT_ASSET_ROOT);
}

const std::string kCut = "Images/5_ChalkSewingCutting/";

// Where a picture draws: its pixels at least half opaque.
struct Mask {
  int w = 0, h = 0;
  std::vector<uint8_t> on;
  Mask() = default;
  Mask(int width, int height) : w(width), h(height), on(size_t(width) * size_t(height), 0) {}
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[size_t(y) * w + x]; }
  void set(int x, int y) {
    if (x >= 0 && y >= 0 && x < w && y < h) on[size_t(y) * w + x] = 1;
  }
  long count() const { return long(std::count(on.begin(), on.end(), 1)); }
};

Mask load(const std::string& path) {
  const std::string full = assetRoot() + "/" + path;
  SDL_Surface* raw = IMG_Load(full.c_str());
  if (!raw) {
    ADD_FAILURE() << "cannot read " << full << ": " << IMG_GetError();
    return Mask();
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  Mask m(s->w, s->h);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[4 * x + 3] >= 128) m.set(x, y);
  }
  SDL_FreeSurface(s);
  return m;
}

// Draws `m` into `into` with its top-left corner at (x0, y0).
void paste(Mask& into, const Mask& m, int x0, int y0) {
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (m.at(x, y)) into.set(x0 + x, y0 + y);
}

// Every pixel within r of a pixel of m (a square neighbourhood).
Mask grown(const Mask& m, int r) {
  Mask rows(m.w, m.h), out(m.w, m.h);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      for (int d = -r; d <= r && !rows.at(x, y); ++d)
        if (m.at(x + d, y)) rows.set(x, y);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      for (int d = -r; d <= r && !out.at(x, y); ++d)
        if (rows.at(x, y + d)) out.set(x, y);
  return out;
}

// The pixels of m that touch a pixel outside it.
Mask edge(const Mask& m) {
  Mask out(m.w, m.h);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (m.at(x, y) && (!m.at(x - 1, y) || !m.at(x + 1, y) || !m.at(x, y - 1) || !m.at(x, y + 1))) out.set(x, y);
  return out;
}

// How many pixels of `m` lie outside `allowed`; the first one in *where.
long outside(const Mask& m, const Mask& allowed, std::string* where) {
  long n = 0;
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (m.at(x, y) && !allowed.at(x, y) && n++ == 0) *where = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return n;
}

// The four pictures of one kind laid on the cloth by the corner rule.
Mask quarters(const std::string& folder, const std::string& tail, int cw, int ch) {
  Mask cloth(cw, ch);
  for (const char* q : {"top_left", "top_right", "bottom_left", "bottom_right"}) {
    const Mask m = load(kCut + folder + "/" + q + tail + ".png");
    const std::string name(q);
    paste(cloth, m, name.find("right") != std::string::npos ? cw - m.w : 0,
          name.find("bottom") != std::string::npos ? ch - m.h : 0);
  }
  return cloth;
}

class DressPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
  static void TearDownTestSuite() { IMG_Quit(); }
};

// The flat piece on the cutting table and the dress the later scenes put on
// the princess: scaled to the same height, the two shapes cover each other.
TEST_F(DressPictures, TheCutPieceIsTheWornDressLaidFlat) {
  struct Box { int x0, y0, x1, y1; };
  auto box = [](const Mask& m) {
    Box b{m.w, m.h, -1, -1};
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x)
        if (m.at(x, y)) b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
    return b;
  };
  const Mask piece = load(kCut + "Cuttings/dress.png");
  ASSERT_GT(piece.count(), 0);
  const Box pb = box(piece);
  for (int i = 1; i <= 9; ++i) {
    const std::string name = "Images/3_ClothSelection/Clothes/cloth_" + std::to_string(i) + "_dress.png";
    SCOPED_TRACE(name);
    const Mask worn = load(name);
    ASSERT_GT(worn.count(), 0);
    const Box wb = box(worn);
    // Both on one grid: the shape's height is 1, x from its middle.
    const double ph = pb.y1 - pb.y0 + 1, wh = wb.y1 - wb.y0 + 1;
    const double pcx = (pb.x0 + pb.x1 + 1) / 2.0, wcx = (wb.x0 + wb.x1 + 1) / 2.0;
    long both = 0, either = 0;
    for (double v = 0.0025; v < 1; v += 0.005) {
      for (double u = -0.6; u < 0.6; u += 0.005) {
        const bool p = piece.at(int(pcx + u * ph), int(pb.y0 + v * ph));
        const bool w = worn.at(int(wcx + u * wh), int(wb.y0 + v * wh));
        both += p && w;
        either += p || w;
      }
    }
    ASSERT_GT(either, 0);
    EXPECT_GE(double(both) / double(either), 0.93) << "the shapes share only " << both << " of " << either;
    // Neither is squashed: as wide for its height.
    EXPECT_NEAR((pb.x1 - pb.x0 + 1) / ph, (wb.x1 - wb.x0 + 1) / wh, 0.03);
  }
}

// The dotted guide, the chalk line, the cut and the seams are the dress
// piece's outline: the guides lie on the chalk line that replaces them, the
// chalk line runs along the piece's edge, the cut quarters leave a hole of
// just the piece's shape, and the seams lie inside the piece.
TEST_F(DressPictures, GuidesChalkCutAndSeamsFollowTheDressPiece) {
  const Mask clothPicture = load("Images/3_ClothSelection/cloth_base.png");
  const int cw = clothPicture.w, ch = clothPicture.h;
  ASSERT_GT(cw, 0);
  Mask piece(cw, ch);
  const Mask dress = load(kCut + "Cuttings/dress.png");
  ASSERT_GT(dress.count(), 0);
  paste(piece, dress, cw / 2 + 6 - dress.w / 2, ch / 2 - 16 - dress.h / 2);
  const Mask pieceEdge = edge(piece);
  const Mask guides = quarters("ChalkLines", "_dotted", cw, ch);
  const Mask chalk = quarters("ChalkLines", "", cw, ch);
  const Mask cut = quarters("Cuttings", "", cw, ch);
  const Mask seams = quarters("ThreadAnimation", "", cw, ch);
  ASSERT_GT(guides.count(), 1000);
  ASSERT_GT(seams.count(), 1000);
  std::string where;

  // The cut: where the cut cloth ends next to the piece, the outline itself
  // (the piece's edge line lies 3 beyond it, over the cut cloth).
  Mask cutEdge(cw, ch);
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x)
      if (cut.at(x, y))
        for (const auto& n : {std::make_pair(x - 1, y), std::make_pair(x + 1, y), std::make_pair(x, y - 1), std::make_pair(x, y + 1)})
          if (!cut.at(n.first, n.second) && piece.at(n.first, n.second)) cutEdge.set(x, y);
  ASSERT_GT(cutEdge.count(), 1000);

  // The dots (9 wide) within the chalk line (14 wide) on the same outline.
  EXPECT_EQ(outside(guides, chalk, &where), 0) << "a dot of the guide off the chalk line, first at " << where;
  EXPECT_EQ(outside(pieceEdge, grown(cutEdge, 4), &where), 0) << "the piece's edge leaves the cut at " << where;
  EXPECT_EQ(outside(cutEdge, grown(chalk, 1), &where), 0) << "the cut leaves the chalk line at " << where;
  // The chalk line is 14 wide, on the outline.
  EXPECT_EQ(outside(chalk, grown(cutEdge, 8), &where), 0) << "the chalk line strays from the cut at " << where;

  // Away from the outline, each pixel of the cloth is either the piece or cut cloth.
  Mask nearEdge = grown(cutEdge, 4);
  paste(nearEdge, grown(pieceEdge, 4), 0, 0);
  long overlap = 0, bare = 0;
  for (int y = 0; y < ch; ++y) {
    for (int x = 0; x < cw; ++x) {
      if (!clothPicture.at(x, y) || nearEdge.at(x, y)) continue;
      overlap += piece.at(x, y) && cut.at(x, y);
      bare += !piece.at(x, y) && !cut.at(x, y);
    }
  }
  EXPECT_EQ(overlap, 0) << "pixels of the cut quarters over the piece";
  EXPECT_EQ(bare, 0) << "pixels of the cloth in neither the piece nor a quarter";

  // Seams: inside the piece, clear of its edge.
  Mask inner(cw, ch);
  const Mask edgeBand = grown(pieceEdge, 1);
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x)
      if (piece.at(x, y) && !edgeBand.at(x, y)) inner.set(x, y);
  EXPECT_EQ(outside(seams, inner, &where), 0) << "a seam reaches the piece's edge, first at " << where;
}

}  // namespace
