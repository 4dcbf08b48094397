// Frame animation: time-to-frame maths, the frames a sprite shows, and the
// picture it gets back at the end.
#include "ActionTestSupport.h"
#include "pel/actions/ActionInterval.h"
#include "pel/actions/Animation.h"
#include "pel/media/Image.h"
#include "pel/media/Texture.h"
#include "pel/scene/Sprite.h"

using namespace pel;

namespace {

TEST(AnimateFrames, TimeToFrameIndex) {
    struct Case {
        float t;
        int frames;
        unsigned loops;
        int want;
    };
    const Case cases[] = {
        {0.0f, 3, 1, 0},   {0.33f, 3, 1, 0},  {0.34f, 3, 1, 1},  {0.66f, 3, 1, 1},
        {0.67f, 3, 1, 2},  {0.999f, 3, 1, 2}, {1.0f, 3, 1, 2},   {1.5f, 3, 1, 2},
        {-0.1f, 3, 1, 0},  {0.5f, 3, 8, 0},   {0.55f, 3, 8, 1},  {0.6f, 3, 8, 2},
        {0.99f, 3, 8, 2},  {0.3f, 1, 4, 0},   {0.5f, 0, 1, -1},  {0.5f, 4, 0, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Animate::frameIndexAt(c.t, c.frames, c.loops), c.want)
            << "t " << c.t << " frames " << c.frames << " loops " << c.loops;
}

class Animations : public acttest::StageTest {
protected:
    Texture* tex(int w) { return Texture::createWithImage(Image::create(w, 10)); }
};

TEST_F(Animations, ScissorsSnipEightLoopsAndGetTheirPictureBack) {
    // Three frames, 0.2 s each, 8 loops, original picture restored at the end.
    RefPtr<Texture> original = tex(5);
    std::vector<RefPtr<Texture>> frames3 = {tex(11), tex(12), tex(13)};
    Sprite* s = Sprite::createWithTexture(original);
    scene_->addChild(s);
    Animation* anim = Animation::createWithFrames({frames3[0], frames3[1], frames3[2]}, 0.2f, 8);
    anim->setRestoreOriginalFrame(true);
    RefPtr<Animate> animate = Animate::create(anim);
    EXPECT_NEAR(animate->getDuration(), 4.8f, 1e-5f);
    s->runAction(animate);

    int changes = 0;
    Texture* last = s->getTexture();
    for (int f = 1; f < 288; ++f) {
        frames(1);
        // 12 frames per picture: frame f shows picture ((f / 12) % 3), give or
        // take the frame at each boundary.
        int want = (f / 12) % 3;
        if (f % 12 != 0) {
            EXPECT_EQ(s->getTexture(), frames3[static_cast<size_t>(want)].get()) << "frame " << f;
        }
        if (s->getTexture() != last) ++changes;
        last = s->getTexture();
    }
    EXPECT_EQ(changes, 24 - 1 + 1);  // 24 pictures shown; the first replaces the original
    frames(1);
    EXPECT_EQ(s->getTexture(), original.get());
    EXPECT_EQ(s->getContentSize().width, 5.0f);
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
}

TEST_F(Animations, WithoutRestoreTheLastFrameStays) {
    RefPtr<Texture> original = tex(5), a = tex(6), b = tex(7);
    Sprite* s = Sprite::createWithTexture(original);
    scene_->addChild(s);
    s->runAction(Animate::create(Animation::createWithFrames({a, b}, 0.1f)));
    frames(3);
    EXPECT_EQ(s->getTexture(), a.get());
    frames(9);
    EXPECT_EQ(s->getTexture(), b.get());
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
}

TEST_F(Animations, StoppingEarlyRestoresWhenAsked) {
    RefPtr<Texture> original = tex(5), a = tex(6), b = tex(7);
    Sprite* s = Sprite::createWithTexture(original);
    scene_->addChild(s);
    Animation* anim = Animation::createWithFrames({a, b}, 0.5f, 3);
    anim->setRestoreOriginalFrame(true);
    s->runAction(Animate::create(anim));
    frames(40);
    EXPECT_EQ(s->getTexture(), b.get());
    s->stopAllActions();
    EXPECT_EQ(s->getTexture(), original.get());
}

TEST_F(Animations, ReverseShowsTheFramesBackwards) {
    RefPtr<Texture> a = tex(6), b = tex(7), c = tex(8);
    RefPtr<Sprite> s = Sprite::create();
    RefPtr<Animate> r = Animate::create(Animation::createWithFrames({a, b, c}, 0.1f))->reverse();
    r->startWithTarget(s);
    r->update(0.1f);
    EXPECT_EQ(s->getTexture(), c.get());
    r->update(0.5f);
    EXPECT_EQ(s->getTexture(), b.get());
    r->update(1);
    EXPECT_EQ(s->getTexture(), a.get());
}

TEST_F(Animations, BadInputLogsAndNeverCrashes) {
    Animation* anim = Animation::create();
    anim->addFrame(nullptr);
    anim->addFrameWithFile("Images/no-such-frame.png");
    EXPECT_EQ(anim->getFrameCount(), 0u);
    EXPECT_TRUE(logcapture::contains("null frame skipped"));
    EXPECT_TRUE(logcapture::contains("did not load"));

    Node* plain = onStage();  // not a sprite
    plain->runAction(Animate::create(Animation::createWithFrames({tex(3)}, 0.1f)));
    Sprite* s = Sprite::create();
    scene_->addChild(s);
    s->runAction(Animate::create(anim));  // no frames
    s->runAction(Animate::create(nullptr));
    frames(10);
    EXPECT_TRUE(logcapture::contains("not a sprite"));
}

}  // namespace
