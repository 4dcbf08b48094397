#include "GameManager.h"

#include "BuildSettings.h"
#include "CrossPromoX.h"
#include "DataProvider.h"
#include "GameCenter.h"
#include "QuiboGRPServer.h"
#include "pel/base/Log.h"
#include "pel/scene/Director.h"
#include "pel/services/Settings.h"

GameManager* GameManager::m_mySingleton = nullptr;

namespace {
pel::Settings* settings() { return pel::Settings::getInstance(); }
}  // namespace

GameManager* GameManager::sharedGameManager() {
    if (!m_mySingleton) {
        m_mySingleton = new GameManager();  // lives for the whole process
        m_mySingleton->init();
    }
    return m_mySingleton;
}

void GameManager::destroyForTesting() {
    if (m_mySingleton) m_mySingleton->release();
    m_mySingleton = nullptr;
}

GameManager::~GameManager() = default;

bool GameManager::init() {
    isAfterFirstSession = false;
    rateUsChecked = false;
    isSoundOff = false;
    promoPublisher = 1;
    promoOrientation = 1;
    iconsBannerPosition = 1;
    gameCompleted = false;
    gameServicesDisabled = true;
    showPromoAfterLoading = false;
    isGameplayScene = false;
    serverKickOffPending = false;
    grpServer = nullptr;
    // A separate list, so the default princess is equal to, but not the same
    // object as, the first entry of `characters`.
    pel::Array* defaults = DataProvider::getCharacterData();
    selectedCharacter = defaults->at<Character>(0);
    getData();
    isAfterFirstSession = checkAfterFisrtSession();
    player = Player::create();
    endSceneVisits = 0;
    return true;
}

void GameManager::getData() {
    if (settings()->getBoolForKey("isNewUser", true)) settings()->setBoolForKey("isNewUser", false);
    isSoundOff = false;
    cloths = DataProvider::getClotheData();
    threads = DataProvider::getThreadData();
    patterns = DataProvider::getPatternsData();
    embellishments = DataProvider::getEmbelishmentData();
    jewellery = DataProvider::getJewelleryData();
    tiaras = DataProvider::getTairaData();
    characters = DataProvider::getCharacterData();
    stones = DataProvider::getStonesData();
}

bool GameManager::checkAfterFisrtSession() {
    isAfterFirstSession = false;
    if (!settings()->getBoolForKey("isAfterFirstSession", false)) {
        settings()->setBoolForKey("isAfterFirstSession", true);
        settings()->setIntegerForKey("GameSessionCount", 0);
        settings()->flush();
    } else {
        isAfterFirstSession = true;
    }
    return isAfterFirstSession;
}

bool GameManager::launchRateUsAutoPopUp() {
    if (rateUsChecked) return false;
    if (!isAfterFirstSession) {
        settings()->setIntegerForKey("GameSessionCount", 0);
        settings()->flush();
        rateUsChecked = true;
        return false;
    }
    int count = settings()->getIntegerForKey("GameSessionCount", 0);
    rateUsChecked = true;
    if (count == 0) {
        settings()->setIntegerForKey("GameSessionCount", count + 1);
        settings()->flush();
        return true;
    }
    return false;
}

float GameManager::getWidthAdjustedPoint(float v) {
    return v * (pel::Director::getInstance()->getWinSize().width / kDesignWidth);
}

float GameManager::getHeightAdjustedPoint(float v) {
    return v * (pel::Director::getInstance()->getWinSize().height * (1.0f / kDesignHeight));
}

void GameManager::initiateQuiboGRPSDK() {
    if (!serverKickOffPending) return;
    pel::log("SDK::TEST::initiateQuiboGRPSDK()");
    std::string email, token;
    if (GameCenter::isSignedIn()) {
        email = GameCenter::getUserEmailAddress();
        token = GameCenter::getUserGPAuthToken();
    }
    grpServer = QuiboGRPServer::instance();
    grpServer->setAdDelegate(this);
    grpServer->gameImplementationAPI(BuildSettings::Game::gameImplementationKey(), email.c_str(), token.c_str());
    serverKickOffPending = false;
}

void GameManager::onCrossPromoResponse(pel::Array* games, bool superCrossPromo) {
    pel::log("GRPSDK::Delegate Received");
    pel::log("GRPSDK::SuperCrossPromo Value : %s", superCrossPromo ? "True" : "False");
    if (games) CrossPromoX::CPX_setGamesItemsOnResponse(games);
}

void GameManager::onAdMediationResponse(pel::Dictionary*) { pel::log("SDK::Ad Mediation Dictionary Received"); }
