#include "AdTestSupport.h"

#include "GameManager.h"
#include "NetworkAdObj.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"
#include "pel/services/MessageBox.h"

namespace adtest {

pel::Dictionary* placements(const std::vector<Entry>& entries) {
    pel::Dictionary* dict = pel::Dictionary::create();
    for (const Entry& e : entries) {
        auto* list = dict->get<pel::Array>(e.tag);
        if (!list) {
            list = pel::Array::create();
            dict->setObject(list, e.tag);
        }
        list->addObject(networkAdObj(e.name, static_cast<int>(list->count()), e.priority, e.type));
    }
    return dict;
}

std::vector<int> ids(const pel::Array* list) {
    std::vector<int> out;
    if (!list) return out;
    for (pel::Ref* obj : *list) {
        auto* value = dynamic_cast<pel::Integer*>(obj);
        out.push_back(value ? value->getValue() : 999999);
    }
    return out;
}

void AdServiceTest::SetUp() {
    pel::logcapture::setEcho(false);
    setSuperCrossPromo(false, false);
    ads()->QAS_Initialize();
    clearObservations();
}

void AdServiceTest::TearDown() {
    GameManager::sharedGameManager()->grpServer = nullptr;
    server_ = nullptr;
    pel::AutoreleasePool::current().drain();
}

std::vector<std::string> AdServiceTest::javaCalls() const { return java_.methods(); }

size_t AdServiceTest::javaCallCount(const std::string& method) const { return java_.count(method); }

size_t AdServiceTest::logCount(const std::string& needle) const { return pel::logcapture::count(needle); }

void AdServiceTest::clearObservations() {
    java_.clear();
    pel::logcapture::clear();
    pel::messagebox::clear();
}

void AdServiceTest::setSuperCrossPromo(bool on, bool withServer) {
    if (!withServer) {
        server_ = nullptr;
        GameManager::sharedGameManager()->grpServer = nullptr;
        return;
    }
    server_ = QuiboGRPServer::create();
    server_->setSuperCrossPromoMode(on);
    GameManager::sharedGameManager()->grpServer = server_.get();
}

}  // namespace adtest
