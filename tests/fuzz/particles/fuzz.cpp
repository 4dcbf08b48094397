// The particle file reader, then a particle system set up from what it read,
// a few updates and a draw whose every corner must be finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"
#include "pel/fx/ParticleSystem.h"
#include "pel/fx/PropertyList.h"
#include "pel/media/Texture.h"
#include "pel/render/NullRenderer.h"

namespace {

class FuzzedSystem : public pel::ParticleSystem {};

class FiniteCorners : public pel::NullRenderer {
public:
    void drawTexture(pel::Texture*, const pel::Rect&, const pel::Quad& q, const pel::Color4B&,
                     pel::BlendMode) override {
        for (const pel::Vec2& v : {q.bl, q.br, q.tl, q.tr})
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pel::logcapture::setEcho(false);
    pel::PlistValue root;
    std::string error;
    if (pel::parsePropertyList(std::string(reinterpret_cast<const char*>(data), size), root, &error) &&
        root.type == pel::PlistValue::Type::Dict) {
        root.dict.erase("textureFileName");  // no file lookups: the plain dot is drawn
        auto* p = new FuzzedSystem();
        p->autorelease();
        p->init();
        if (p->initWithDictionary(root, "")) {
            FiniteCorners r;
            for (float dt : {0.0f, 1.0f / 60, 0.25f, 1.0f, 1.0f / 60}) {
                p->update(dt);
                p->draw(r, pel::AffineTransform::identity());
            }
        }
    }
    pel::AutoreleasePool::current().drain();
    pel::logcapture::clear();
    return 0;
}
