package org.pelmora.test;

/** Every bridge operation: what it must look up and what must reach Java. */
final class BridgeRows {
    private BridgeRows() {}

    static final class Row {
        final String op, classPath, method, signature, recorded, result;
        final String[] texts; final long[] numbers;
        Row(String op, String classPath, String method, String signature, String[] texts, long[] numbers, String recorded, String result) {
            this.op = op; this.classPath = classPath; this.method = method; this.signature = signature;
            this.texts = texts; this.numbers = numbers; this.recorded = recorded; this.result = result;
        }
        String shortClass() { return classPath == null ? null : classPath.substring(classPath.lastIndexOf('/') + 1); }
        /** The call the double must record, e.g. AdsHandler.rateApp(""). */
        String expectedCall() { return classPath == null ? null : shortClass() + "." + method + "(" + recorded + ")"; }
    }

    static final Row[] ROWS = {
        new Row("GoogleAnalyticsX::GA_initServices", "com/rezarider/AdNetworks/AdsHandler", "GAStartServices", "(Ljava/lang/String;)V", new String[] {"UA-12345678-01"}, new long[] {}, "\"UA-12345678-01\"", "void"),
        new Row("GoogleAnalyticsX::GA_sendScreenMeasurement", "com/rezarider/AdNetworks/AdsHandler", "GASendScreenMeasure", "(Ljava/lang/String;)V", new String[] {"MainMenu"}, new long[] {}, "\"MainMenu\"", "void"),
        new Row("GoogleAnalyticsX::GA_sendEvent", "com/rezarider/AdNetworks/AdsHandler", "GASendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", new String[] {"Cloth", "Spray", "blue"}, new long[] {}, "\"Cloth\",\"Spray\",\"blue\"", "void"),
        new Row("RateX::rateApp", "com/rezarider/AdNetworks/AdsHandler", "rateApp", "(Ljava/lang/String;)V", new String[] {""}, new long[] {}, "\"\"", "void"),
        new Row("RateX::autoRateApp", "com/rezarider/AdNetworks/AdsHandler", "autoRateApp", "(Ljava/lang/String;)V", new String[] {"later"}, new long[] {}, "\"later\"", "void"),
        new Row("ScreenshotX::saveScreenshotToGallery", "com/rezarider/AdNetworks/AdsHandler", "saveScreenshotToGallery", "(Ljava/lang/String;)V", new String[] {"pelmora"}, new long[] {768L, 1024L}, "\"pelmora\"", "void"),
        new Row("ViralX::viralShare", "com/rezarider/AdNetworks/AdsHandler", "viralShare", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", new String[] {"Title", "Message", "pic"}, new long[] {}, "\"Title\",\"Message\",\"pic\"", "void"),
        new Row("ViralX::viralNewsletter", "com/rezarider/AdNetworks/AdsHandler", "viralNewsletter", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("FacebookX::FB_postWithLatestImage", "com/rezarider/AdNetworks/AdsHandler", "postFBStory", "(Ljava/lang/String;)V", new String[] {"story"}, new long[] {}, "\"story\"", "void"),
        new Row("QuiboNotificationsX::QN_setupLocalNotifications", "com/rezarider/AdNetworks/AdsHandler", "QN_setupLocalNotifications", "(Ljava/lang/String;Ljava/lang/String;I)V", new String[] {"Come back", "New dress"}, new long[] {3L}, "\"Come back\",\"New dress\",3", "void"),
        new Row("QuiboReachabilityX::ReturnNetworkStatus", "com/rezarider/AdNetworks/AdsHandler", "NetworkIsPresent", "()I", new String[] {}, new long[] {}, "", "int"),
        new Row("isApplicationInstalledJNI", "com/rezarider/AdNetworks/AdsHandler", "isApplicationInstalled", "(Ljava/lang/String;)Z", new String[] {"com.example.game"}, new long[] {}, "\"com.example.game\"", "bool"),
        new Row("GameCenter::login", "com/android/googleplayservices/GameCenter", "login", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("GameCenter::signIn", "com/android/googleplayservices/GameCenter", "signIn", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("GameCenter::signOut", "com/android/googleplayservices/GameCenter", "signOut", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("GameCenter::getUserEmailAddress", "com/android/googleplayservices/GameCenter", "getUserEmailAddress", "()Ljava/lang/String;", new String[] {}, new long[] {}, "", "text"),
        new Row("GameCenter::getUserGPAuthToken", "com/android/googleplayservices/GameCenter", "getUserGPAuthToken", "()Ljava/lang/String;", new String[] {}, new long[] {}, "", "text"),
        new Row("GameCenter::showAchievements", "com/android/googleplayservices/GameCenter", "showAchievements", "()Z", new String[] {}, new long[] {}, "", "bool"),
        new Row("GameCenter::showScores", "com/android/googleplayservices/GameCenter", "showScores", "()Z", new String[] {}, new long[] {}, "", "bool"),
        new Row("GameCenter::postAchievement", "com/android/googleplayservices/GameCenter", "postAchievement", "(Ljava/lang/String;I)V", new String[] {"ach_first_dress"}, new long[] {7L}, "\"ach_first_dress\",7", "void"),
        new Row("GameCenter::postScore", "com/android/googleplayservices/GameCenter", "postScore", "(Ljava/lang/String;I)V", new String[] {"board"}, new long[] {-42L}, "\"board\",-42", "void"),
        new Row("GameCenter::clearAllAchievements", "com/android/googleplayservices/GameCenter", "clearAllAchievements", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("GameCenter::clearAllScores", "com/android/googleplayservices/GameCenter", "clearAllScores", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("GameCenter::isGameInstalled", "com/android/googleplayservices/GameCenter", "isApplicationInstalled", "(Ljava/lang/String;)Z", new String[] {"com.example.other"}, new long[] {}, "\"com.example.other\"", "bool"),
        new Row("openURLJNI", "org/pelmora/engine/PelActivity", "openURL", "(Ljava/lang/String;)V", new String[] {"https://example.org/app?id=1&x=2"}, new long[] {}, "\"https://example.org/app?id=1&x=2\"", "void"),
        new Row("AdColonyX::initialize", "com/rezarider/AdNetworks/AdsHandler", "adcolonyInitialize", "(Ljava/lang/String;)V", new String[] {"app123456789012", "end_loop"}, new long[] {}, "\"app123456789012\"", "void"),
        new Row("AdColonyX::playVideoAd", "com/rezarider/AdNetworks/AdsHandler", "adcolonyPlayVideo", "(Ljava/lang/String;)V", new String[] {"end_loop"}, new long[] {}, "\"end_loop\"", "void"),
        new Row("AdMobX::AM_initInterstial", "com/rezarider/AdNetworks/AdsHandler", "adMobInitializeInterstaial", "(Ljava/lang/String;)V", new String[] {"unit-i"}, new long[] {}, "\"unit-i\"", "void"),
        new Row("AdMobX::AM_presentInterstial", "com/rezarider/AdNetworks/AdsHandler", "adMobPresentInterstaial", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("AdMobX::AM_initBanner", "com/rezarider/AdNetworks/AdsHandler", "adMobInitializeBanner", "(Ljava/lang/String;)V", new String[] {"a1b2c3d4e5f6a7b"}, new long[] {2L}, "\"a1b2c3d4e5f6a7b\"", "void"),
        new Row("AdMobX::AM_hideBanner", "com/rezarider/AdNetworks/AdsHandler", "adMobHideBanner", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("Airpush::startAirpushSmartAds", "com/rezarider/AdNetworks/AdsHandler", "startAirPushSmartAds", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("Airpush::startAirpushAllAds", "com/rezarider/AdNetworks/AdsHandler", "startAirPushAllAds", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("AppNextX::AN_initInterstial", "com/rezarider/AdNetworks/AdsHandler", "initAppNextInterstitial", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("AppNextX::AN_presentInterstial", "com/rezarider/AdNetworks/AdsHandler", "showAppNextInterstitial", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("FlurryX::startSession", "com/rezarider/AdNetworks/AdsHandler", "flurryStartSession", "(Ljava/lang/String;)V", new String[] {"flurry-key"}, new long[] {}, "\"flurry-key\"", "void"),
        new Row("FlurryX::logEvent", "com/rezarider/AdNetworks/AdsHandler", "flurryLogEvent", "(Ljava/lang/String;)V", new String[] {"evt"}, new long[] {}, "\"evt\"", "void"),
        new Row("FlurryX::initializeAds", "com/rezarider/AdNetworks/AdsHandler", "flurryAdsInitializeAds", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("FlurryX::fetchAdsForSpace", "com/rezarider/AdNetworks/AdsHandler", "flurryAdsFetchAdsForSpace", "(Ljava/lang/String;)V", new String[] {"VIDEO_AD_SPACE"}, new long[] {}, "\"VIDEO_AD_SPACE\"", "void"),
        new Row("FlurryX::displayAdsForSpace", "com/rezarider/AdNetworks/AdsHandler", "flurryAdsDisplayAdsForSpace", "(Ljava/lang/String;)V", new String[] {"VIDEO_AD_SPACE"}, new long[] {}, "\"VIDEO_AD_SPACE\"", "void"),
        new Row("FlurryX::removeAdsForSapce", "com/rezarider/AdNetworks/AdsHandler", "flurryAdsForSpaceJNI", "(Ljava/lang/String;)V", new String[] {"VIDEO_AD_SPACE"}, new long[] {}, "\"VIDEO_AD_SPACE\"", "void"),
        new Row("HeyZapX::HZ_InitInterstitial", "com/rezarider/AdNetworks/AdsHandler", "initHZInterstitial", "(Ljava/lang/String;I)V", new String[] {"main_menu"}, new long[] {123456789L}, "\"main_menu\",123456789", "void"),
        new Row("HeyZapX::HZ_ShowInterstitial", "com/rezarider/AdNetworks/AdsHandler", "showHZInterstitial", "(Ljava/lang/String;)V", new String[] {"main_menu"}, new long[] {}, "\"main_menu\"", "void"),
        new Row("HeyZapX::HZ_InitIncentiveAd", "com/rezarider/AdNetworks/AdsHandler", "initHZIncentivizedAd", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("HeyZapX::HZ_ShowIncentiveAd", "com/rezarider/AdNetworks/AdsHandler", "showHZIncentivizedAd", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("InMobiX::IM_initInterstitial", "com/rezarider/AdNetworks/AdsHandler", "IM_InitInterstitial", "(Ljava/lang/String;J)V", new String[] {"0123456789abcdef0123456789abcdef"}, new long[] {987654321L}, "\"0123456789abcdef0123456789abcdef\",987654321L", "void"),
        new Row("InMobiX::IM_showInterstitial", "com/rezarider/AdNetworks/AdsHandler", "IM_ShowInterstitial", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("InMobiX::IM_refreshInterstitial", "com/rezarider/AdNetworks/AdsHandler", "IM_RefreshInterstitial", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("InMobiX::IM_initBanenr", "com/rezarider/AdNetworks/AdsHandler", "IM_InitBanner", "(Ljava/lang/String;J)V", new String[] {"0123456789abcdef0123456789abcdef"}, new long[] {-2147483648L}, "\"0123456789abcdef0123456789abcdef\",-2147483648L", "void"),
        new Row("LeadboltX::startAds", "com/rezarider/AdNetworks/AdsHandler", "startLeadBoltServices", "(Ljava/lang/String;)V", new String[] {"111111111"}, new long[] {}, "\"111111111\"", "void"),
        new Row("LeadboltX::startNotificationAds", "com/rezarider/AdNetworks/AdsHandler", "startLeadBoltPushServices", "(Ljava/lang/String;)V", new String[] {"222222222"}, new long[] {}, "\"222222222\"", "void"),
        new Row("LeadboltX::pauseNotificationAds", "com/rezarider/AdNetworks/AdsHandler", "pauseLeadBoltPushServices", "(Ljava/lang/String;)V", new String[] {"222222222"}, new long[] {}, "\"222222222\"", "void"),
        new Row("LeadboltX::resumeNotificationAds", null, null, null, new String[] {"222222222"}, new long[] {}, null, "void"),
        new Row("resumeNotificationAdsJNI", "com/rezarider/AdNetworks/AdsHandler", "resumeLeadBoltPushServices", "(Ljava/lang/String;)V", new String[] {"222222222"}, new long[] {}, "\"222222222\"", "void"),
        new Row("LeadboltX::startAppWallAds", "com/rezarider/AdNetworks/AdsHandler", "startLeadBoltAppWallServices", "(Ljava/lang/String;)V", new String[] {"333333333"}, new long[] {}, "\"333333333\"", "void"),
        new Row("LeadboltX::hideBannerAds", "com/rezarider/AdNetworks/AdsHandler", "hideLeadBoltBannerAd", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("MobileCoreX::MC_showStickeez", "com/rezarider/AdNetworks/AdsHandler", "showMobileCoreStickeez", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("MobileCoreX::MC_presentInterstial", "com/rezarider/AdNetworks/AdsHandler", "showMobileCoreInterstitial", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("PlayHavenX::PH_Initalize", "com/rezarider/AdNetworks/AdsHandler", "initializePHInterstial", "(Ljava/lang/String;)V", new String[] {"tok", "sec", "main_menu"}, new long[] {}, "\"main_menu\"", "void"),
        new Row("PlayHavenX::PM_ShowInterstial", "com/rezarider/AdNetworks/AdsHandler", "showPMInterstial", "(Ljava/lang/String;)V", new String[] {"main_menu"}, new long[] {}, "\"main_menu\"", "void"),
        new Row("RevMobX::RM_initInterstial", "com/rezarider/AdNetworks/AdsHandler", "initRevMobInterstitial", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("RevMobX::RM_presentInterstial", "com/rezarider/AdNetworks/AdsHandler", "showRevMobInterstitial", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("RevMobX::RM_appOfTheDay", "com/rezarider/AdNetworks/AdsHandler", "showAppOfTheDay", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("StartAppX::SA_initInterstial", "com/rezarider/AdNetworks/AdsHandler", "initStartAppInterstitial", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("StartAppX::SA_presentInterstial", "com/rezarider/AdNetworks/AdsHandler", "showStartAppInterstitial", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("VungleX::initialize", "com/rezarider/AdNetworks/AdsHandler", "initializeVungle", "(Ljava/lang/String;)V", new String[] {"vungle-app-id-16"}, new long[] {}, "\"vungle-app-id-16\"", "void"),
        new Row("VungleX::stop", "com/rezarider/AdNetworks/AdsHandler", "stopVungleAd", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("VungleX::playVideoAd", "com/rezarider/AdNetworks/AdsHandler", "playVungleAd", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("VungleX::playIncentivizedVungleAd", "com/rezarider/AdNetworks/AdsHandler", "playIncentivizedVungleAd", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("ChartboostX::setAppId", "org/pelmora/chartboost/Chartboost", "setAppId", "(Ljava/lang/String;)V", new String[] {"0123456789abcdef01234567"}, new long[] {}, "\"0123456789abcdef01234567\"", "void"),
        new Row("ChartboostX::setAppSignature", "org/pelmora/chartboost/Chartboost", "setAppSignature", "(Ljava/lang/String;)V", new String[] {"sig"}, new long[] {}, "\"sig\"", "void"),
        new Row("ChartboostX::startSession", "org/pelmora/chartboost/Chartboost", "startSession", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("ChartboostX::cacheInterstitial", "org/pelmora/chartboost/Chartboost", "cacheInterstitial", "(Ljava/lang/String;)V", new String[] {"cb_rev_loop"}, new long[] {}, "\"cb_rev_loop\"", "void"),
        new Row("ChartboostX::showInterstitial", "org/pelmora/chartboost/Chartboost", "showInterstitial", "(Ljava/lang/String;)V", new String[] {"cb_rev_loop"}, new long[] {}, "\"cb_rev_loop\"", "void"),
        new Row("ChartboostX::cacheMoreApps", "org/pelmora/chartboost/Chartboost", "cacheMoreApps", "()V", new String[] {}, new long[] {}, "", "void"),
        new Row("ChartboostX::showMoreApps", "org/pelmora/chartboost/Chartboost", "showMoreApps", "()V", new String[] {}, new long[] {}, "", "void"),
    };
}
