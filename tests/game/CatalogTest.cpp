#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Character.h"
#include "Clothe.h"
#include "DataProvider.h"
#include "Embelishments.h"
#include "GameFixture.h"
#include "Jewellary.h"
#include "Patterns.h"
#include "Stone.h"
#include "Taira.h"
#include "Thread.h"

namespace {

using gametest::GameTest;

TEST(Catalog, CountsAndCategories) {
    struct Row { const char* what; std::function<pel::Array*()> make; size_t count; const char* category; };
    const Row rows[] = {
        {"characters", DataProvider::getCharacterData, 3, "Character"},
        {"cloths", DataProvider::getClotheData, 9, "Cloth"},
        {"threads", DataProvider::getThreadData, 9, "Thread"},
        {"patterns", DataProvider::getPatternsData, 8, "Pattern"},
        {"embellishments", DataProvider::getEmbelishmentData, 8, "Embelishment"},
        {"stones", DataProvider::getStonesData, 7, "Stone"},
        {"tiaras", DataProvider::getTairaData, 7, "Taira"},
        {"jewellery", DataProvider::getJewelleryData, 8, "Jewellery"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        pel::Array* a = r.make();
        ASSERT_EQ(a->count(), r.count);
        for (size_t i = 0; i < a->count(); ++i) EXPECT_STREQ(a->at<BaseItem>(i)->categoryText(), r.category);
        // A second call builds separate objects with equal content.
        pel::Array* b = r.make();
        EXPECT_NE(a->objectAtIndex(0), b->objectAtIndex(0));
        EXPECT_STREQ(a->at<BaseItem>(0)->nameText(), b->at<BaseItem>(0)->nameText());
    }
    pel::AutoreleasePool::current().drain();
}

TEST(Catalog, RowsShareColoursAcrossPairedCategories) {
    pel::Array* cloths = DataProvider::getClotheData();
    pel::Array* threads = DataProvider::getThreadData();
    for (size_t i = 0; i < cloths->count(); ++i) {
        EXPECT_EQ(cloths->at<Clothe>(i)->getColor(), threads->at<Thread>(i)->colour) << i;
        EXPECT_STREQ(threads->at<Thread>(i)->nameText(), "Thread");
    }
    pel::Array* patterns = DataProvider::getPatternsData();
    pel::Array* embs = DataProvider::getEmbelishmentData();
    for (size_t i = 0; i < patterns->count(); ++i)
        EXPECT_EQ(patterns->at<BaseItem>(i)->colour, embs->at<BaseItem>(i)->colour) << i;
    EXPECT_EQ(cloths->at<Clothe>(0)->getColor(), pel::Color3B(207, 10, 6));
    EXPECT_EQ(cloths->at<Clothe>(8)->getColor(), pel::Color3B(111, 110, 110));
    pel::AutoreleasePool::current().drain();
}

TEST(Catalog, PictureNames) {
    struct Row { const char* what; std::string got; const char* expected; };
    Clothe* cloth = DataProvider::getClotheData()->at<Clothe>(2);
    Character* princess = DataProvider::getCharacterData()->at<Character>(0);
    const Row rows[] = {
        {"cloth grid", cloth->getGridImageName()->str(), "Images/3_ClothSelection/Clothes/cloth_3.png"},
        {"cloth dress", cloth->getDressImageName()->str(), "Images/3_ClothSelection/Clothes/cloth_3_dress.png"},
        {"cloth in game", cloth->getInGameImageName()->str(), "cloth_3.png"},
        {"princess undressed", princess->getUndressCharacter()->str(), "Images/2_CharacterSelection/princess_1_undress.png"},
        {"princess mode", princess->getModeImage()->str(), "Images/2_CharacterSelection/princess_1_mode.png"},
        {"embellishment folder", DataProvider::getEmbelishmentData()->at<BaseItem>(0)->getGridImageName()->str(),
         "Images/6_DecorationScene/Emblishment/embelishment_1_grid.png"},
        {"tiara grid", DataProvider::getTairaData()->at<BaseItem>(6)->getGridImageName()->str(),
         "Images/7_TryRoom/Tiara/taira_7_grid.png"},
        {"stone grid", DataProvider::getStonesData()->at<BaseItem>(6)->getGridImageName()->str(),
         "Images/6_DecorationScene/Stones/stone_7_grid.png"},
        {"empty pattern in game", Patterns::create()->getInGameImageName()->str(), "Images/6_DecorationScene/Patterns/.png"},
        {"empty cloth in game", Clothe::create()->getInGameImageName()->str(), ".png"},
    };
    for (const auto& r : rows) EXPECT_EQ(r.got, r.expected) << r.what;
    pel::AutoreleasePool::current().drain();
}

TEST(Catalog, EveryPictureTheCatalogNamesIsAnAsset) {
    pel::FileUtils::getInstance()->setResourceDirectory("Images");
    std::vector<std::string> names;
    auto add = [&](pel::String* s) { names.push_back(s->str()); };
    for (pel::Ref* o : *DataProvider::getCharacterData()) {
        auto* c = static_cast<Character*>(o);
        add(c->getGridImageName());
        add(c->getInGameImageName());
        add(c->getUndressCharacter());
        add(c->getModeImage());
    }
    for (pel::Ref* o : *DataProvider::getClotheData()) {
        auto* c = static_cast<Clothe*>(o);
        add(c->getGridImageName());
        add(c->getDressImageName());  // the in-game name is an analytics label, not a picture
    }
    for (auto make : {DataProvider::getThreadData, DataProvider::getStonesData})
        for (pel::Ref* o : *make()) add(static_cast<BaseItem*>(o)->getGridImageName());
    for (auto make : {DataProvider::getPatternsData, DataProvider::getEmbelishmentData, DataProvider::getTairaData,
                      DataProvider::getJewelleryData})
        for (pel::Ref* o : *make()) {
            add(static_cast<BaseItem*>(o)->getGridImageName());
            add(static_cast<BaseItem*>(o)->getInGameImageName());
        }
    EXPECT_EQ(names.size(), 3u * 4 + 9 * 2 + 9 + 7 + (8 + 8 + 7 + 8) * 2);
    for (const auto& n : names) EXPECT_FALSE(pel::FileUtils::getInstance()->fullPathForFilename(n).empty()) << n;
    pel::AutoreleasePool::current().drain();
}

TEST(Catalog, APlacedStoneIsASeparateObject) {
    Stone* catalogStone = DataProvider::getStonesData()->at<Stone>(1);
    Stone* placed = Stone::create(catalogStone->nameText(), catalogStone->categoryText(), catalogStone->imageText(),
                                  catalogStone->colour, pel::Vec2(40, 50));
    EXPECT_EQ(placed->getPosition(), pel::Vec2(40, 50));
    EXPECT_EQ(catalogStone->getPosition(), pel::Vec2());
    EXPECT_STREQ(placed->imageText(), "stone_2");
    pel::AutoreleasePool::current().drain();
}

}  // namespace
