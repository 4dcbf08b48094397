// A promoted game's record: the texts it was made with, and the strings set
// on it afterwards.
#include <gtest/gtest.h>

#include <string>

#include "CrossPromo.h"

namespace {

using Getter = pel::String* (CrossPromo::*)() const;
using Setter = void (CrossPromo::*)(pel::String*);

struct Field {
    const char* name;
    Getter get;
    Setter set;
    const char* made;  // the text the record below is made with
};

const Field kFields[] = {
    {"name", &CrossPromo::getName, &CrossPromo::setName, "Unicorn Salon"},
    {"image url", &CrossPromo::getImageUrl, &CrossPromo::setImageUrl, "https://cdn.example/icons/unicorn.png"},
    {"local image path", &CrossPromo::getLocalImagePath, &CrossPromo::setLocalImagePath, "/data/Unicorn Salon.png"},
    {"market url", &CrossPromo::getMarketUrl, &CrossPromo::setMarketUrl, "market://details?id=com.example.unicorn"},
    {"key", &CrossPromo::getGameImplementationKey, &CrossPromo::setGameImplementationKey, ""},
    {"package name", &CrossPromo::getPackageName, &CrossPromo::setPackageName, nullptr},  // reads as ""
};

CrossPromo* made() {
    return CrossPromo::create(7, kFields[0].made, kFields[1].made, kFields[2].made, kFields[3].made, kFields[4].made,
                              kFields[5].made);
}

TEST(CrossPromoRecord, EachFieldReadsItsTextUntilAStringOrNoneIsSetOnIt) {
    for (const Field& changed : kFields) {
        SCOPED_TRACE(changed.name);
        CrossPromo* record = made();
        EXPECT_EQ(record->getPriority(), 7);
        pel::String* first = (record->*changed.get)();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->str(), changed.made ? changed.made : "");
        EXPECT_EQ((record->*changed.get)(), first) << "one string, made once";

        pel::String* other = pel::String::create("set later");
        (record->*changed.set)(other);
        EXPECT_EQ((record->*changed.get)(), other) << "the set string itself";
        (record->*changed.set)(nullptr);
        EXPECT_EQ((record->*changed.get)(), nullptr);

        for (const Field& f : kFields) {
            if (&f == &changed) continue;
            ASSERT_NE((record->*f.get)(), nullptr) << f.name;
            EXPECT_EQ((record->*f.get)()->str(), f.made ? f.made : "") << f.name;
        }
    }
    CrossPromo* empty = CrossPromo::create();
    for (const Field& f : kFields) EXPECT_EQ((empty->*f.get)(), nullptr) << f.name;
}

}  // namespace
