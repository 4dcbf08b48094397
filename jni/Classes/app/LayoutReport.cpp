#include "LayoutReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "AlbumScene.h"
#include "ChalkCuttingScene.h"
#include "ClotheSelection.h"
#include "DecorationScene.h"
#include "EndGameScene.h"
#include "ExitDialog.h"
#include "LoadingScene.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "PlayGameScene.h"
#include "PromotionScene.h"
#include "QuiboParentalGateX.h"
#include "SewingScene.h"
#include "TryroomScene.h"
#include "pel/base/Containers.h"
#include "pel/media/Texture.h"
#include "pel/scene/Scene.h"
#include "pel/scene/Sprite.h"
#include "pel/scene/Transition.h"
#include "pel/ui/Label.h"
#include "pel/ui/Menu.h"
#include "pel/ui/MenuItem.h"
#include "pel/ui/ScrollView.h"

using namespace pel;

namespace layout {

namespace {

// Buttons by the picture they show: one place for every role.
struct RolePicture {
    const char* picture;
    const char* role;
};
const RolePicture kRoles[] = {
    {"button_play.png", "play"},
    {"button_next.png", "next"},
    {"button_back.png", "back"},
    {"button_menu.png", "menu"},
    {"button_home.png", "home"},
    {"button_sound.png", "sound"},
    {"button_sound_off.png", "sound"},
    {"button_replay.png", "replay"},
    {"button_camera.png", "camera"},
    {"for_parents.png", "parents"},
    {"appofday.png", "gift"},
    {"feedback_button.png", "rate"},
    {"share.png", "share"},
    {"button_continue.png", "continue"},
    {"button_album.png", "album"},
    {"thumb_frame.png", "album-dress"},
    {"button_remove.png", "remove"},
    {"button_close.png", "close"},
    {"Quibo_House_interstitial_close.png", "close"},
};

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The world box of a node's rectangle (0, 0, content size), axis-aligned.
Rect worldBox(const Node* n) {
    const AffineTransform t = n->nodeToWorldTransform();
    const Size s = n->getContentSize();
    const Vec2 corners[4] = {Vec2(0, 0), Vec2(s.width, 0), Vec2(0, s.height), Vec2(s.width, s.height)};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec2& c : corners) {
        const float x = t.a * c.x + t.c * c.y + t.tx, y = t.b * c.x + t.d * c.y + t.ty;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool intersect(Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return false;
    a = Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

// The node and every ancestor visible.
bool shown(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The part of `n` a player sees: inside the frame and every clipping scroll
// view it sits in. False when nothing of it shows.
bool seenBox(const Node* n, Size frame, Rect& out, bool* clipped = nullptr) {
    out = worldBox(n);
    if (!intersect(out, Rect(0, 0, frame.width, frame.height))) return false;
    for (const Node* p = n->getParent(); p; p = p->getParent())
        if (auto* view = dynamic_cast<const ScrollView*>(p)) {
            if (!view->isClippingToBounds()) continue;
            const Rect before = out;
            if (!intersect(out, worldBox(view))) return false;
            if (clipped && (out.size.width < before.size.width - 0.5f || out.size.height < before.size.height - 0.5f))
                *clipped = true;
        }
    return true;
}

Box toFrame(const Rect& world, Size frame) {
    Box b;
    b.x = world.getMinX();
    b.y = frame.height - world.getMaxY();
    b.w = world.size.width;
    b.h = world.size.height;
    return b;
}

const Sprite* pictureOf(const Node* n) {
    if (auto* item = dynamic_cast<const MenuItemSprite*>(n)) n = item->getShownImage();
    return dynamic_cast<const Sprite*>(n);
}

std::string pictureName(const Node* n) {
    const Sprite* s = pictureOf(n);
    return s && s->getTexture() ? baseName(s->getTexture()->getPath()) : "";
}

// A node's own look: the shown picture's opacity for a sprite item.
bool opaque(const Node* n) {
    if (const Sprite* s = pictureOf(n)) return s->getOpacity() > 0 && n->getOpacity() > 0;
    return n->getOpacity() > 0;
}

std::string targetName(const Node* n) {
    const std::string picture = pictureName(n);
    const std::string role = roleOfPicture(picture);
    if (!role.empty()) return role;
    if (!picture.empty()) return picture;
    if (auto* item = dynamic_cast<const MenuItemLabel*>(n))
        if (auto* label = dynamic_cast<const Label*>(item->getLabel())) return label->getString();
    return n->getName();
}

const Menu* menuOf(const Node* item) {
    for (const Node* p = item->getParent(); p; p = p->getParent())
        if (auto* m = dynamic_cast<const Menu*>(p)) return m;
    return nullptr;
}

void addTarget(const Node* n, const std::string& name, Report& report) {
    Rect seen;
    bool clipped = false;
    if (!n || !shown(n) || !opaque(n) || !seenBox(n, report.size, seen, &clipped)) return;
    report.targets.push_back({name.empty() ? targetName(n) : name, toFrame(seen, report.size), clipped});
}

// A label's font size as the frame draws it: its scale and its holders' taken in.
float fontOnFrame(const Label* label) {
    const AffineTransform t = label->nodeToWorldTransform();
    const Vec2 up = t.apply(Vec2(0, 1)) - t.apply(Vec2(0, 0));
    return label->getFontSize() * std::sqrt(up.x * up.x + up.y * up.y);
}

void walk(const Node* n, Report& report) {
    if (!n->isVisible()) return;
    if (auto* item = dynamic_cast<const MenuItem*>(n)) {
        const Menu* menu = menuOf(item);
        if (item->isEnabled() && menu && menu->isEnabled()) addTarget(item, "", report);
    } else if (auto* label = dynamic_cast<const Label*>(n)) {
        Rect seen;
        if (!label->getString().empty() && label->getOpacity() > 0 && shown(label) &&
            seenBox(label, report.size, seen))
            report.labels.push_back({label->getString(), toFrame(seen, report.size), fontOnFrame(label)});
    }
    for (const auto& c : n->getChildren()) walk(c.get(), report);
}

// The tools a scene answers on by itself (not menu items).
void addTools(Layer* layer, Report& report) {
    if (auto* c = dynamic_cast<ClotheSelection*>(layer)) {
        if (c->phase == ClotheSelection::kSpraying) addTarget(c->sprayBottle, "", report);
        if (c->phase == ClotheSelection::kIroning) addTarget(c->iron, "", report);
    } else if (auto* c = dynamic_cast<ChalkCuttingScene*>(layer)) {
        if (c->mode == 1) addTarget(c->chalk, "", report);
        if (c->mode == 2) addTarget(c->scissors, "", report);
    } else if (auto* d = dynamic_cast<DecorationScene*>(layer)) {
        if (d->stoneSprites)
            for (size_t i = 0; i < d->stoneSprites->count(); ++i) addTarget(d->stoneSprites->at<Node>(i), "", report);
    }
}

Layer* mainLayer(Scene* scene) {
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<Layer*>(scene->getChildren().front().get());
}

template <class T>
bool hasOpen(const Node* n) {
    if (!n->isVisible()) return false;
    if (dynamic_cast<const T*>(n)) return true;
    for (const auto& c : n->getChildren())
        if (hasOpen<T>(c.get())) return true;
    return false;
}

void appendString(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char ch : s) {
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (ch < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", ch);
                out += esc;
            } else {
                out += static_cast<char>(ch);
            }
        }
    }
    out += '"';
}

void appendNumber(std::string& out, float v) {
    char num[32];
    const float r = std::round(v * 10.0f) / 10.0f;
    std::snprintf(num, sizeof num, "%g", static_cast<double>(r == 0 ? 0.0f : r));
    out += num;
}

void appendBox(std::string& out, const Box& b) {
    out += "[";
    appendNumber(out, b.x);
    out += ", ";
    appendNumber(out, b.y);
    out += ", ";
    appendNumber(out, b.w);
    out += ", ";
    appendNumber(out, b.h);
    out += "]";
}

}  // namespace

std::string roleOfPicture(const std::string& picturePath) {
    const std::string name = baseName(picturePath);
    for (const RolePicture& r : kRoles)
        if (name == r.picture) return r.role;
    return "";
}

std::string sceneName(Scene* scene) {
    if (!scene) return "";
    if (dynamic_cast<TransitionScene*>(scene)) return "transition";
    Layer* layer = mainLayer(scene);
    std::string name;
    if (!layer) name = "scene";
    else if (dynamic_cast<MainMenuScene*>(layer)) name = "menu";
    else if (dynamic_cast<ModeSelectionScene*>(layer)) name = "princess";
    else if (auto* c = dynamic_cast<ClotheSelection*>(layer))
        name = c->phase == ClotheSelection::kChoosing ? "cloth" : c->phase == ClotheSelection::kSpraying ? "spray" : "iron";
    else if (auto* c = dynamic_cast<ChalkCuttingScene*>(layer)) name = c->mode == 2 ? "cut" : "chalk";
    else if (dynamic_cast<SewingScene*>(layer)) name = "sew";
    else if (dynamic_cast<DecorationScene*>(layer)) name = "decorate";
    else if (dynamic_cast<TryroomScene*>(layer)) name = "tryroom";
    else if (dynamic_cast<EndGameScene*>(layer)) name = "end";
    else if (dynamic_cast<LoadingScene*>(layer)) name = "loading";
    else if (dynamic_cast<PromotionScene*>(layer)) name = "promotion";
    else if (dynamic_cast<AlbumScene*>(layer)) name = "album";
    else name = typeid(*layer).name();
    if (hasOpen<QuiboParentalGateX>(scene)) name += "/gate";
    else if (hasOpen<ExitDialog>(scene)) name += "/exit";
    return name;
}

void collect(Node* root, Report& report) {
    if (root) walk(root, report);
}

Report describe(Scene* scene, Size frame, long frameNumber) {
    Report report;
    report.frame = frameNumber;
    report.size = frame;
    report.scene = sceneName(scene);
    if (scene && !dynamic_cast<TransitionScene*>(scene)) {
        collect(scene, report);
        if (Layer* layer = mainLayer(scene)) addTools(layer, report);
    }
    return report;
}

void addTarget(Report& report, const std::string& name, const Rect& world) {
    Rect seen = world;
    if (intersect(seen, Rect(0, 0, report.size.width, report.size.height)))
        report.targets.push_back({name, toFrame(seen, report.size), false});
}

std::string toJson(const Report& r) {
    std::string out = "{\"frame\": " + std::to_string(r.frame) + ", \"scene\": ";
    appendString(out, r.scene);
    out += ", \"size\": [";
    appendNumber(out, r.size.width);
    out += ", ";
    appendNumber(out, r.size.height);
    out += "], \"targets\": [";
    for (size_t i = 0; i < r.targets.size(); ++i) {
        if (i) out += ", ";
        out += "{\"name\": ";
        appendString(out, r.targets[i].name);
        out += ", \"rect\": ";
        appendBox(out, r.targets[i].rect);
        out += "}";
    }
    out += "], \"labels\": [";
    for (size_t i = 0; i < r.labels.size(); ++i) {
        if (i) out += ", ";
        out += "{\"text\": ";
        appendString(out, r.labels[i].text);
        out += ", \"rect\": ";
        appendBox(out, r.labels[i].rect);
        out += "}";
    }
    out += "]}";
    return out;
}

}  // namespace layout
