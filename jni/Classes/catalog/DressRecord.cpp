#include "DressRecord.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "GameManager.h"
#include "Stone.h"
#include "pel/base/Log.h"
#include "pel/scene/Director.h"
#include "pel/services/Settings.h"

namespace {

// The index of `item` in `list`: the same object, else the entry with the
// same picture (placed stones and the default princess are copies). -1 for
// none or an empty record.
int indexIn(const pel::Array* list, const BaseItem* item) {
    if (!list || !item || !item->imageText()[0]) return -1;
    for (size_t i = 0; i < list->count(); ++i)
        if (list->at<BaseItem>(i) == item) return static_cast<int>(i);
    for (size_t i = 0; i < list->count(); ++i) {
        const BaseItem* entry = list->at<BaseItem>(i);
        if (entry && std::strcmp(entry->imageText(), item->imageText()) == 0) return static_cast<int>(i);
    }
    return -1;
}

template <class T>
T* entryOf(pel::Array* list, int index) {
    if (!list || index < 0 || static_cast<size_t>(index) >= list->count()) return nullptr;
    return list->at<T>(static_cast<size_t>(index));
}

size_t countOf(const pel::Array* list) { return list ? list->count() : 0; }

float designPixelsPerPoint() {
    const float f = pel::Director::getInstance()->getContentScaleFactor();
    return f > 0 ? f : 1;
}

// The choices by key, in one order for every format.
struct Field {
    const char* key;
    int DressRecord::*member;
    pel::RefPtr<pel::Array> GameManager::*list;
};
const Field kFields[] = {
    {"princess", &DressRecord::princess, &GameManager::characters},
    {"cloth", &DressRecord::cloth, &GameManager::cloths},
    {"thread", &DressRecord::thread, &GameManager::threads},
    {"pattern", &DressRecord::pattern, &GameManager::patterns},
    {"embellishment", &DressRecord::embellishment, &GameManager::embellishments},
    {"tiara", &DressRecord::tiara, &GameManager::tiaras},
    {"jewellery", &DressRecord::jewellery, &GameManager::jewellery},
};

const char* const kStoreStep = "dress.step";
const char* const kStoreStones = "dress.stones";

std::string storeKey(const char* field) { return std::string("dress.") + field; }

bool finite(float v) { return std::isfinite(v) && std::fabs(v) < 1e6f; }

}  // namespace

pel::Vec2 DressRecord::PlacedStone::inPoints() const { return pel::Vec2(x, y) / designPixelsPerPoint(); }

DressRecord DressRecord::ofGame(const GameManager* gm) {
    DressRecord r;
    if (!gm) return r;
    r.princess = indexIn(gm->characters.get(), gm->selectedCharacter.get());
    const Player* p = gm->player.get();
    if (!p) return r;
    r.cloth = indexIn(gm->cloths.get(), p->selectedCloth.get());
    r.thread = indexIn(gm->threads.get(), p->selectedThread.get());
    r.pattern = indexIn(gm->patterns.get(), p->selectedPattern.get());
    r.embellishment = indexIn(gm->embellishments.get(), p->selectedEmbellishment.get());
    r.tiara = indexIn(gm->tiaras.get(), p->selectedTiara.get());
    r.jewellery = indexIn(gm->jewellery.get(), p->selectedJewellery.get());
    if (p->placedStones) {
        for (const auto& entry : *p->placedStones) {
            auto* stone = dynamic_cast<Stone*>(entry.get());
            const int i = indexIn(gm->stones.get(), stone);
            if (i < 0) continue;
            const pel::Vec2 at = stone->getPosition() * designPixelsPerPoint();
            r.stones.push_back({i, at.x, at.y});
        }
    }
    return r;
}

void DressRecord::applyTo(GameManager* gm) const {
    if (!gm || !gm->player) return;
    if (Character* c = entryOf<Character>(gm->characters.get(), princess)) gm->selectedCharacter = c;
    Player* p = gm->player.get();
    p->setDefaultValues();
    if (Clothe* c = entryOf<Clothe>(gm->cloths.get(), cloth)) p->selectedCloth = c;
    if (Thread* t = entryOf<Thread>(gm->threads.get(), thread)) p->selectedThread = t;
    p->selectedPattern = entryOf<Patterns>(gm->patterns.get(), pattern);
    p->selectedEmbellishment = entryOf<Embelishments>(gm->embellishments.get(), embellishment);
    p->selectedTiara = entryOf<Taira>(gm->tiaras.get(), tiara);
    p->selectedJewellery = entryOf<Jewellary>(gm->jewellery.get(), jewellery);
    for (const PlacedStone& s : stones) {
        Stone* kind = entryOf<Stone>(gm->stones.get(), s.stone);
        if (!kind) continue;
        // The record keeps its own copy; the catalog stone stays at (0, 0).
        p->placedStones->addObject(Stone::create(kind->nameText(), kind->categoryText(), kind->imageText(),
                                                 kind->colour, pel::Vec2(s.x, s.y) / designPixelsPerPoint()));
    }
}

bool DressRecord::operator==(const DressRecord& o) const {
    for (const Field& f : kFields)
        if (this->*f.member != o.*f.member) return false;
    return step == o.step && stones == o.stones;
}

std::string DressRecord::summary() const {
    std::string out;
    for (const Field& f : kFields) {
        if (!out.empty()) out += ", ";
        out += f.key;
        out += ' ';
        out += this->*f.member < 0 ? std::string("-") : std::to_string(this->*f.member);
    }
    out += ", stones " + std::to_string(stones.size());
    for (const PlacedStone& s : stones) {
        char buf[64];
        std::snprintf(buf, sizeof buf, " %d@%.0f,%.0f", s.stone, static_cast<double>(s.x), static_cast<double>(s.y));
        out += buf;
    }
    return out;
}

void DressRecord::writeTo(pel::Settings& store) const {
    store.setStringForKey(kStoreStep, step);
    for (const Field& f : kFields) store.setIntegerForKey(storeKey(f.key), this->*f.member);
    // "index x y" triples, space separated (the store escapes the spaces).
    std::string text;
    for (const PlacedStone& s : stones) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "%s%d %.9g %.9g", text.empty() ? "" : " ", s.stone, static_cast<double>(s.x),
                      static_cast<double>(s.y));
        text += buf;
    }
    store.setStringForKey(kStoreStones, text);
}

void DressRecord::eraseFrom(pel::Settings& store) {
    store.deleteValueForKey(kStoreStep);
    for (const Field& f : kFields) store.deleteValueForKey(storeKey(f.key));
    store.deleteValueForKey(kStoreStones);
}

bool DressRecord::readFrom(const pel::Settings& store, DressRecord& out, std::string& why) {
    out = DressRecord();
    if (!store.hasKey(kStoreStep)) {
        why = "no dress stored";
        return false;
    }
    out.step = store.getStringForKey(kStoreStep);
    for (const Field& f : kFields) out.*f.member = store.getIntegerForKey(storeKey(f.key), -1);
    const std::string text = store.getStringForKey(kStoreStones);
    const char* p = text.c_str();
    while (*p) {
        int index = -1, used = 0;
        float x = 0, y = 0;
        if (std::sscanf(p, " %d %f %f%n", &index, &x, &y, &used) != 3 || used <= 0) {
            why = "unreadable stones";
            return false;
        }
        p += used;
        if (!finite(x) || !finite(y)) {
            why = "a stone far off the dress";
            return false;
        }
        if (out.stones.size() < kMaxStones) out.stones.push_back({index, x, y});
        while (*p == ' ') ++p;
    }
    return true;
}

json_t* DressRecord::toJson() const {
    json_t* o = json_object();
    json_object_set_new(o, "step", json_string(step.c_str()));
    for (const Field& f : kFields) json_object_set_new(o, f.key, json_integer(this->*f.member));
    json_t* list = json_array();
    for (const PlacedStone& s : stones)
        json_array_append_new(list, json_pack("{s:i,s:f,s:f}", "stone", s.stone, "x", static_cast<double>(s.x), "y",
                                              static_cast<double>(s.y)));
    json_object_set_new(o, "stones", list);
    return o;
}

bool DressRecord::fromJson(const json_t* o, DressRecord& out, std::string& why) {
    out = DressRecord();
    if (!json_is_object(o)) {
        why = "not an object";
        return false;
    }
    const json_t* step = json_object_get(o, "step");
    if (step && json_is_string(step)) out.step = json_string_value(step);
    for (const Field& f : kFields) {
        const json_t* v = json_object_get(o, f.key);
        if (v && !json_is_integer(v)) {
            why = std::string("\"") + f.key + "\" is not a number";
            return false;
        }
        const json_int_t n = v ? json_integer_value(v) : -1;
        out.*f.member = n >= -1 && n < 1000000 ? static_cast<int>(n) : -1;
    }
    const json_t* list = json_object_get(o, "stones");
    if (list && !json_is_array(list)) {
        why = "\"stones\" is not a list";
        return false;
    }
    size_t i;
    const json_t* s;
    json_array_foreach(list, i, s) {
        const json_t* k = json_object_get(s, "stone");
        const json_t* x = json_object_get(s, "x");
        const json_t* y = json_object_get(s, "y");
        if (!json_is_integer(k) || !json_is_number(x) || !json_is_number(y)) {
            why = "a stone without its kind or place";
            return false;
        }
        const float fx = static_cast<float>(json_number_value(x)), fy = static_cast<float>(json_number_value(y));
        if (!finite(fx) || !finite(fy)) {
            why = "a stone far off the dress";
            return false;
        }
        const json_int_t n = json_integer_value(k);
        if (out.stones.size() < kMaxStones) out.stones.push_back({n >= 0 && n < 1000000 ? static_cast<int>(n) : -1, fx, fy});
    }
    return true;
}

void DressRecord::clampToCatalog(const GameManager* gm, const char* where) {
    if (!gm) return;
    for (const Field& f : kFields) {
        int& v = this->*f.member;
        if (v < -1 || (v >= 0 && static_cast<size_t>(v) >= countOf((gm->*f.list).get()))) {
            pel::log("%s: %s %d is not in the catalog; left unchosen", where, f.key, v);
            v = -1;
        }
    }
    const size_t kinds = countOf(gm->stones.get());
    size_t kept = 0;
    for (const PlacedStone& s : stones)
        if (s.stone >= 0 && static_cast<size_t>(s.stone) < kinds) stones[kept++] = s;
    if (kept != stones.size()) {
        pel::log("%s: %zu stones not in the catalog dropped", where, stones.size() - kept);
        stones.resize(kept);
    }
}
