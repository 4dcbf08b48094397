package org.pelmora.test;

import static org.pelmora.test.Checks.expect;
import static org.pelmora.test.Checks.expectEq;

import java.util.ArrayList;
import java.util.List;
import org.pelmora.engine.PelRenderer;

/**
 * The game started the way the app starts it: Java calls the renderer's
 * native entry, and the calls that reach the recording Java side are
 * checked: analytics with the screens' and buttons' names, the ad requests,
 * rating and the web page of the for-parents button behind the parental
 * gate.
 * Usage: GameJvmTests <libpelmora.so> <libpelmora_jvmtest.so> <data dir>
 */
public final class GameJvmTests {
    private static List<String> only(List<String> calls, String prefix) {
        List<String> out = new ArrayList<>();
        for (String c : calls)
            if (c.startsWith(prefix)) out.add(c);
        return out;
    }

    private static String event(String category, String action, String label) {
        return "AdsHandler.GASendEvent(\"" + category + "\",\"" + action + "\",\"" + label + "\")";
    }

    private static void startUp(String dataDir) {
        Recorder.reset();
        GameNative.prepare(dataDir, 768, 1024);
        PelRenderer.nativeInit(768, 1024);
        GameNative.step(2);
        List<String> calls = Recorder.takeCalls();
        expectEq("AdsHandler.GAStartServices(\"UA-48213906-07\")", calls.isEmpty() ? null : calls.get(0),
                 "analytics start first, with the tracking id");
        expectEq(List.of("AdsHandler.GASendScreenMeasure(\"Main Screen\")"),
                 only(calls, "AdsHandler.GASendScreenMeasure"), "the main menu reports its screen");
        int screen = calls.indexOf("AdsHandler.GASendScreenMeasure(\"Main Screen\")");
        int firstAd = calls.indexOf(event("Monetization", "Ad Requested", "Banner_Requested_AdMob"));
        expect(screen >= 0 && firstAd > screen, "the ad service starts after the main menu is built", calls);
        expect(calls.contains("AdsHandler.initRevMobInterstitial()"), "interstitials are requested at start-up",
               calls);
        expectEq("MainMenuScene", GameNative.runningLayer(), "the game opens on the main menu");
    }

    private static void mainMenuButtons() {
        GameNative.tapMainMenu("appofday");
        expectEq(List.of(event("Game_Play", "Button", "AppOfTheDay"), "AdsHandler.showAppOfTheDay()"),
                 Recorder.takeCalls(), "app of the day: the event, then the ad network's offer");
        GameNative.tapMainMenu("parents");
        expectEq(List.of(), Recorder.takeCalls(), "for parents: nothing leaves before the parental gate is answered");
        expect(GameNative.answerGate(true), "for parents: the parental gate opens", "");
        expectEq(List.of(event("Game_Play", "Button", "More Fun"),
                         "PelActivity.openURL(\"https://www.pelmora-games.example/privacy\")"),
                 Recorder.takeCalls(), "for parents: the event, then the privacy page in the browser");
        GameNative.step(200);  // the gate slides away
        GameNative.tapMainMenu("play");
        GameNative.step(40);
        expectEq("ModeSelectionScene", GameNative.runningLayer(), "play leads to the princess selection");
        expectEq(List.of("AdsHandler.GASendScreenMeasure(\"Character Screen\")"),
                 only(Recorder.takeCalls(), "AdsHandler.GASendScreenMeasure"),
                 "the princess selection reports its screen");
    }

    private static void clothSceneShowsTheReadyInterstitial() {
        // Only Chartboost has an ad ready when the cloth scene's delay runs out.
        com.rezarider.AdNetworks.AdsHandler.interstitialReady(6, "game_start");
        Recorder.reset();
        GameNative.openScene("cloth");
        GameNative.step(140);  // 2.3 s: not yet
        expect(!Recorder.takeCalls().contains("Chartboost.showInterstitial(\"cb_rev_loop\")"),
               "no interstitial before the cloth scene's delay", "");
        GameNative.step(20);  // past 2.5 s
        List<String> calls = Recorder.takeCalls();
        expect(calls.contains("Chartboost.showInterstitial(\"cb_rev_loop\")"),
               "the cloth scene shows the ready Chartboost interstitial after 2.5 s", calls);
        expect(calls.contains(event("Monetization v2", "Ad Show Call", "Interstitial Chartboost game_start")),
               "the show is reported to analytics", calls);
    }

    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);
        Checks.run(() -> {
            startUp(args[2]);
            mainMenuButtons();
            clothSceneShowsTheReadyInterstitial();
        });
    }
}
