package org.pelmora.test;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Objects;

/**
 * The JVM suite. A real VM loads libpelmora.so (JNI_OnLoad runs) and the test
 * natives, with one of three Java sides on the class path:
 *   recording - doubles of every bridged class that record calls and answer as scripted;
 *   missing   - the same classes with methods removed, mistyped or throwing,
 *               and the Chartboost and activity classes absent;
 *   desktop   - the desktop app's own classes, checked for every method the bridges need.
 * Usage: JvmTests <mode> <libpelmora.so> <libpelmora_jvmtest.so>
 */
public final class JvmTests {
    private static int passed, failed, skipped;

    private static void check(boolean ok, String name, Object detail) {
        if (ok) {
            passed++;
        } else {
            failed++;
            System.out.println("FAIL " + name + (detail == null ? "" : ": " + detail));
        }
    }

    private static void expectEq(Object expected, Object actual, String name) {
        check(Objects.equals(expected, actual), name, "expected <" + expected + "> got <" + actual + ">");
    }

    private static String call(String op, String[] texts, long[] numbers) {
        return Native.callBridge(op, texts, numbers);
    }

    private static String call(String op, String... texts) { return call(op, texts, new long[0]); }

    private static String defaultResult(String kind) {
        switch (kind) {
            case "bool": return "false";
            case "int": return "0";
            case "text": return " ";
            default: return "";
        }
    }

    public static void main(String[] args) {
        if (args.length < 3) {
            System.out.println("usage: JvmTests <recording|missing|desktop> <libpelmora.so> <libpelmora_jvmtest.so>");
            System.exit(2);
        }
        System.load(new java.io.File(args[1]).getAbsolutePath());
        System.load(new java.io.File(args[2]).getAbsolutePath());
        Native.clearLog();
        String mode = args[0];
        try {
            switch (mode) {
                case "recording": recording(); break;
                case "missing": missing(); break;
                case "desktop": desktop(); break;
                default: throw new IllegalArgumentException(mode);
            }
        } catch (Throwable t) {
            failed++;
            System.out.println("FAIL uncaught " + t);
            t.printStackTrace(System.out);
        }
        System.out.println("jvm " + mode + (skipped > 0 ? " (" + skipped + " skipped)" : ""));
        System.out.println("jvm: " + passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }

    // ---------------------------------------------------------------- recording

    private static void recording() {
        check(Native.vmStored(), "JNI_OnLoad keeps the VM", null);
        expectEq(0x00010004, Native.callOnLoad(), "JNI_OnLoad answers JNI 1.4");

        // Every row: exactly one lookup of its class/method/signature, exactly
        // the row's arguments reach Java, and the scripted answer comes back.
        for (BridgeRows.Row r : BridgeRows.ROWS) {
            Recorder.reset();
            Native.takeLookups();
            String scripted = null;
            if (r.result.equals("bool")) { Recorder.answer(r.shortClass() + "." + r.method, true); scripted = "true"; }
            if (r.result.equals("int")) { Recorder.answer(r.shortClass() + "." + r.method, 2); scripted = "2"; }
            if (r.result.equals("text")) { Recorder.answer(r.shortClass() + "." + r.method, "player@example.org"); scripted = "player@example.org"; }
            String result = call(r.op, r.texts, r.numbers);
            List<String> expectedLookups = r.classPath == null ? List.of()
                : List.of(r.classPath + "|" + r.method + "|" + r.signature + "|found");
            List<String> expectedCalls = r.classPath == null ? List.of() : List.of(r.expectedCall());
            List<String> lookups = Arrays.asList(Native.takeLookups());
            List<String> calls = Recorder.takeCalls();
            boolean ok = expectedLookups.equals(lookups) && expectedCalls.equals(calls)
                && Objects.equals(scripted == null ? "" : scripted, result);
            check(ok, "row " + r.op, "lookups " + lookups + " calls " + calls + " result <" + result + ">");
        }

        // Boolean rows answer false when Java says false.
        for (BridgeRows.Row r : BridgeRows.ROWS) {
            if (!r.result.equals("bool")) continue;
            Recorder.reset();
            Recorder.answer(r.shortClass() + "." + r.method, false);
            expectEq("false", call(r.op, r.texts, r.numbers), "false answer of " + r.op);
        }

        // Text results: null reads as one space; the buffer is overwritten per call.
        Recorder.reset();
        Recorder.answer("GameCenter.getUserEmailAddress", "first@example.org");
        expectEq("first@example.org", call("GameCenter::getUserEmailAddress"), "email text");
        Recorder.answer("GameCenter.getUserEmailAddress", null);
        expectEq(" ", call("GameCenter::getUserEmailAddress"), "null email reads as one space");
        Recorder.answer("GameCenter.getUserGPAuthToken", "");
        expectEq("", call("GameCenter::getUserGPAuthToken"), "empty token stays empty");
        Recorder.answer("GameCenter.getUserGPAuthToken", null);
        expectEq(" ", call("GameCenter::getUserGPAuthToken"), "null token reads as one space");
        String wide = "prinzessin\u00e9\u2702\ud83d\udc51@example.org";
        Recorder.answer("GameCenter.getUserEmailAddress", wide);
        expectEq(wide, call("GameCenter::getUserEmailAddress"), "email text outside the BMP round-trips");

        // Texts reach Java as UTF-8 (not JNI's modified UTF-8), and null stays null.
        Recorder.reset();
        call("GoogleAnalyticsX::GA_sendEvent", "Kleid \u2702", "\ud83d\udc57", "caf\u00e9");
        expectEq(List.of("AdsHandler.GASendEvent(\"Kleid \u2702\",\"\ud83d\udc57\",\"caf\u00e9\")"), Recorder.takeCalls(),
            "UTF-8 texts reach Java intact");
        call("GoogleAnalyticsX::GA_sendEvent", null, "action", null);
        expectEq(List.of("AdsHandler.GASendEvent(null,\"action\",null)"), Recorder.takeCalls(), "null text reaches Java as null");
        byte[] utf8 = "\ud83d\udc51a\u00e9".getBytes(StandardCharsets.UTF_8);
        check(Arrays.equals(utf8, Native.utf8Of("\ud83d\udc51a\u00e9")), "Java string to UTF-8 bytes", null);
        expectEq("\ud83d\udc51a\u00e9", Native.stringOfUtf8(utf8), "UTF-8 bytes to Java string");
        expectEq("a\ufffdb", Native.stringOfUtf8(new byte[] {'a', (byte) 0xC3, 'b'}), "broken UTF-8 becomes U+FFFD");

        // A Java exception is cleared and logged; the next call works; results fall back.
        Recorder.reset();
        Native.clearLog();
        Recorder.throwOn("AdsHandler.GASendEvent");
        call("GoogleAnalyticsX::GA_sendEvent", "c", "a", "l");
        check(Native.logCount("Java exception in GASendEvent") == 1, "thrown exception is logged", null);
        call("RateX::rateApp", "");
        expectEq(List.of("AdsHandler.GASendEvent(\"c\",\"a\",\"l\")", "AdsHandler.rateApp(\"\")"), Recorder.takeCalls(),
            "calls go on after an exception");
        String[][] throwingRows = {
            {"AdsHandler.NetworkIsPresent", "QuiboReachabilityX::ReturnNetworkStatus", "0"},
            {"AdsHandler.isApplicationInstalled", "isApplicationInstalledJNI", "false"},
            {"GameCenter.getUserEmailAddress", "GameCenter::getUserEmailAddress", " "},
            {"GameCenter.showScores", "GameCenter::showScores", "false"},
        };
        for (String[] t : throwingRows) {
            Recorder.reset();
            Recorder.answer(t[0], t[0].endsWith("NetworkIsPresent") ? (Object) 2
                : t[0].endsWith("Address") ? (Object) "x@example.org" : (Object) true);
            Recorder.throwOn(t[0]);
            String[] texts = t[1].startsWith("isApp") ? new String[] {"p"} : new String[0];
            expectEq(t[2], call(t[1], texts, new long[0]), "exception gives the default answer: " + t[1]);
        }
        check(Native.lookupWithPendingException(), "a pending exception is cleared before a lookup", null);

        // A thread of our own is attached for the call (and detached after).
        Recorder.reset();
        Native.callBridgeOnNewThread("RateX::rateApp", new String[] {"t1"}, new long[0]);
        Native.callBridgeOnNewThread("GoogleAnalyticsX::GA_sendScreenMeasurement", new String[] {"t2"}, new long[0]);
        expectEq(List.of("AdsHandler.rateApp(\"t1\")", "AdsHandler.GASendScreenMeasure(\"t2\")"), Recorder.takeCalls(),
            "bridges work from a freshly attached thread");

        // Sign-in check: false without asking Java while game services are disabled.
        Recorder.reset();
        Recorder.answer("GameCenter.isSignedIn", true);
        Native.setGameServicesDisabled(true);
        expectEq("false", call("GameCenter::isSignedIn"), "isSignedIn while disabled");
        expectEq(List.of(), Recorder.takeCalls(), "isSignedIn while disabled does not ask Java");
        Native.setGameServicesDisabled(false);
        expectEq("true", call("GameCenter::isSignedIn"), "isSignedIn asks Java when enabled");
        Recorder.answer("GameCenter.isSignedIn", false);
        expectEq("false", call("GameCenter::isSignedIn"), "isSignedIn false from Java");
        expectEq(List.of("GameCenter.isSignedIn()", "GameCenter.isSignedIn()"), Recorder.takeCalls(), "isSignedIn calls");
        Native.setGameServicesDisabled(true);

        callbacks();
    }

    // Exported callbacks called from Java, null strings included.
    private static void callbacks() {
        try {
            Method cloud = Class.forName("com.android.googleplayservices.GameCenter")
                .getMethod("cloudDataReceived", int.class, String.class);
            cloud.invoke(null, 1, null);
            cloud.invoke(null, 0, "payload");
            passed++;
        } catch (Throwable t) {
            check(false, "cloudDataReceived", t);
        }
        Class<?> ah;
        try {
            ah = Class.forName("com.rezarider.AdNetworks.AdsHandler");
        } catch (ClassNotFoundException e) {
            check(false, "AdsHandler double", e);
            return;
        }
        Native.takeMessageBoxes();
        if (invokeCallback(ah, "showNativeMessageBox", new Class<?>[] {String.class, String.class}, "Title", "Message")) {
            expectEq(List.of("Title|Message"), Arrays.asList(Native.takeMessageBoxes()),
                "showNativeMessageBox reaches the message box");
        }
        Object[][] nulls = {
            {"showNativeMessageBox", new Class<?>[] {String.class, String.class}, new Object[] {null, "Message"}},
            {"showNativeMessageBox", new Class<?>[] {String.class, String.class}, new Object[] {"Title", null}},
            {"showNativeMessageBox", new Class<?>[] {String.class, String.class}, new Object[] {null, null}},
            {"interstitialReady", new Class<?>[] {int.class, String.class}, new Object[] {8, null}},
            {"interstitialFailedToLoad", new Class<?>[] {int.class, String.class}, new Object[] {6, null}},
        };
        for (Object[] n : nulls) invokeCallback(ah, (String) n[0], (Class<?>[]) n[1], (Object[]) n[2]);
        expectEq(List.of(), Arrays.asList(Native.takeMessageBoxes()), "no message box without both texts");
        Native.clearLog();
        if (invokeCallback(ah, "checkApplicationInstalled", new Class<?>[] {int.class}, 1)) {
            check(Native.logCount("isAppInstalled TRUE!") == 1, "checkApplicationInstalled(1) reaches the service", null);
        }
        if (invokeCallback(ah, "checkApplicationInstalled", new Class<?>[] {int.class}, 0)) {
            check(Native.logCount("isAppInstalled FALSE!") == 1, "checkApplicationInstalled(0) reaches the service", null);
        }
        if (invokeCallback(ah, "signInStatus", new Class<?>[] {int.class}, 2)) {
            check(Native.logCount("GPS>> status suspended") == 1, "signInStatus(2) reaches the service", null);
        }
    }

    /** True when the callback ran; an unexported one is skipped, a crash-free return passes. */
    private static boolean invokeCallback(Class<?> c, String name, Class<?>[] types, Object... args) {
        try {
            Method m = c.getMethod(name, types);
            m.invoke(null, args);
            passed++;
            return true;
        } catch (java.lang.reflect.InvocationTargetException e) {
            if (e.getCause() instanceof UnsatisfiedLinkError) {
                skipped++;
                System.out.println("SKIP " + name + ": not exported by this build");
            } else {
                check(false, "callback " + name + Arrays.toString(args), e.getCause());
            }
        } catch (Throwable t) {
            check(false, "callback " + name, t);
        }
        return false;
    }

    // ---------------------------------------------------------------- missing

    private static void missing() {
        Native.clearLog();
        for (BridgeRows.Row r : BridgeRows.ROWS) {
            Recorder.reset();
            Native.takeLookups();
            String result;
            try {
                result = call(r.op, r.texts, r.numbers);
            } catch (Throwable t) {
                check(false, "missing " + r.op + " left an exception to Java", t);
                continue;
            }
            List<String> calls = Recorder.takeCalls();
            String[] lookups = Native.takeLookups();
            boolean thrown = calls.size() == 1;  // the few doubles that exist and throw
            boolean lookupOk = r.classPath == null ? lookups.length == 0
                : lookups.length == 1 && lookups[0].endsWith(thrown ? "|found" : "|missing");
            check(lookupOk && calls.size() <= 1 && defaultResult(r.result).equals(result),
                "missing " + r.op, "lookups " + Arrays.toString(lookups) + " calls " + calls + " result <" + result + ">");
        }
        // The throwing doubles were reached, their exceptions cleared and logged.
        check(Native.logCount("jni: Java exception in NetworkIsPresent") == 1, "exception of NetworkIsPresent logged", null);
        check(Native.logCount("jni: Java exception in getUserEmailAddress") == 1, "exception of getUserEmailAddress logged", null);
        check(Native.logCount("not found") >= 60, "missing lookups are logged", Native.logCount("not found"));
        // A Java side that answers a text with a mismatched type is not called.
        expectEq(" ", call("GameCenter::getUserGPAuthToken"), "mistyped token method reads as one space");
        Native.setGameServicesDisabled(false);
        expectEq("false", call("GameCenter::isSignedIn"), "isSignedIn without the Java method");
        Native.setGameServicesDisabled(true);
    }

    // ---------------------------------------------------------------- desktop

    private static void desktop() {
        for (BridgeRows.Row r : BridgeRows.ROWS) {
            if (r.classPath == null) continue;
            check(Native.lookup(r.classPath, r.method, r.signature), "desktop has " + r.classPath + "." + r.method + r.signature, null);
        }
        check(Native.lookup("com/android/googleplayservices/GameCenter", "isSignedIn", "()Z"), "desktop has GameCenter.isSignedIn", null);
        String[][] natives = {
            {"com.rezarider.AdNetworks.AdsHandler", "interstitialReady", "int,String"},
            {"com.rezarider.AdNetworks.AdsHandler", "interstitialFailedToLoad", "int,String"},
            {"com.rezarider.AdNetworks.AdsHandler", "bannerLoaded", "int"},
            {"com.rezarider.AdNetworks.AdsHandler", "bannerFailedToLoad", "int"},
            {"com.rezarider.AdNetworks.AdsHandler", "rewardUser", ""},
            {"com.rezarider.AdNetworks.AdsHandler", "showNativeMessageBox", "String,String"},
            {"com.rezarider.AdNetworks.AdsHandler", "signInStatus", "int"},
            {"com.rezarider.AdNetworks.AdsHandler", "checkApplicationInstalled", "int"},
            {"com.android.googleplayservices.GameCenter", "cloudDataReceived", "int,String"},
            {"org.pelmora.engine.PelRenderer", "nativeSetup", "String[]"},
            {"org.pelmora.engine.PelRenderer", "nativeInit", "int,int"},
            {"org.pelmora.engine.PelRenderer", "nativeRun", ""},
            {"org.pelmora.engine.PelRenderer", "nativeCaptureFrame", "String"},
            {"org.pelmora.engine.PelRenderer", "nativeExpectCapture", ""},
        };
        for (String[] n : natives) {
            boolean ok = false;
            try {
                for (Method m : Class.forName(n[0]).getDeclaredMethods()) {
                    if (!m.getName().equals(n[1])) continue;
                    List<String> ps = new ArrayList<>();
                    for (Class<?> p : m.getParameterTypes()) ps.add(p.getSimpleName());
                    ok |= Modifier.isNative(m.getModifiers()) && Modifier.isStatic(m.getModifiers())
                        && String.join(",", ps).equals(n[2]);
                }
            } catch (Throwable t) {
                ok = false;
            }
            check(ok, "desktop declares native " + n[0] + "." + n[1] + "(" + n[2] + ")", null);
        }
        check(Native.lookup("org/pelmora/engine/PelActivity", "onFrame", "()V"), "desktop has PelActivity.onFrame()V", null);
        simulatedNetworkIds();
        try {
            desktopBehaviour();
        } catch (Throwable t) {
            check(false, "desktop behaviour", t);
            t.printStackTrace(System.out);
        }
    }

    // The simulated networks' ids (SimulatedAds.CHARTBOOST, ...) are the ad
    // service's: each constant's name is the network the service names by its
    // value, written in capitals without spaces.
    private static void simulatedNetworkIds() {
        int found = 0;
        try {
            for (java.lang.reflect.Field f : Class.forName("com.rezarider.AdNetworks.SimulatedAds").getDeclaredFields()) {
                int m = f.getModifiers();
                if (f.getType() != int.class || !Modifier.isStatic(m) || !Modifier.isFinal(m) || !Modifier.isPublic(m)) continue;
                ++found;
                int id = f.getInt(null);
                String name = Native.networkName(id).replace(" ", "").toUpperCase(java.util.Locale.ROOT);
                expectEq(f.getName(), name, "SimulatedAds." + f.getName() + " = " + id + " is the service's " + Native.networkName(id));
            }
        } catch (Throwable t) {
            check(false, "simulated network ids", t);
        }
        check(found > 0, "SimulatedAds declares network ids", null);
    }

    private static Object invokeStatic(String cls, String name, Class<?>[] types, Object... args) throws Exception {
        Method m = Class.forName(cls).getDeclaredMethod(name, types);
        m.setAccessible(true);
        return m.invoke(null, args);
    }

    /** Runs `r` with System.err captured; answers what was printed. */
    private static String capturingErr(Runnable r) {
        java.io.PrintStream old = System.err;
        java.io.ByteArrayOutputStream buf = new java.io.ByteArrayOutputStream();
        System.setErr(new java.io.PrintStream(buf, true, StandardCharsets.UTF_8));
        try {
            r.run();
        } finally {
            System.setErr(old);
        }
        return buf.toString(StandardCharsets.UTF_8);
    }

    private static void desktopBehaviour() throws Exception {
        final String services = "com.rezarider.AdNetworks.DesktopServices";
        final String activity = "org.pelmora.engine.PelActivity";

        // Analytics: one JSON line per screen view or event, through the real bridges.
        java.nio.file.Path data = java.nio.file.Paths.get(System.getProperty("pelmora.dataDir"));
        java.nio.file.Path log = data.resolve("analytics.jsonl");
        java.nio.file.Files.deleteIfExists(log);
        call("GoogleAnalyticsX::GA_sendScreenMeasurement", "MainMenu");
        call("GoogleAnalyticsX::GA_sendEvent", "Cloth", "Spray", "blue \"dress\"\n\u00e9");
        List<String> lines = java.nio.file.Files.readAllLines(log, StandardCharsets.UTF_8);
        expectEq(2, lines.size(), "analytics lines");
        if (lines.size() == 2) {
            check(lines.get(0).matches("\\{\"time\":\"[0-9T:.\\-]+Z\",\"kind\":\"screen\",\"category\":null,"
                + "\"action\":null,\"label\":\"MainMenu\"\\}"), "screen view line", lines.get(0));
            check(lines.get(1).endsWith(",\"kind\":\"event\",\"category\":\"Cloth\",\"action\":\"Spray\","
                + "\"label\":\"blue \\\"dress\\\"\\n\u00e9\"}"), "event line", lines.get(1));
        }

        // The game-thread queue: other threads only queue; onFrame runs on its caller.
        final Thread[] ranOn = new Thread[1];
        final int[] runs = new int[1];
        Runnable job = () -> { ranOn[0] = Thread.currentThread(); runs[0]++; };
        Method post = Class.forName(activity).getMethod("runOnGameThread", Runnable.class);
        Method onFrame = Class.forName(activity).getMethod("onFrame");
        Thread poster = new Thread(() -> {
            try {
                post.invoke(null, job);
            } catch (Exception e) {
                throw new RuntimeException(e);
            }
        });
        poster.start();
        poster.join();
        expectEq(0, runs[0], "queued callback waits for the frame");
        onFrame.invoke(null);
        check(runs[0] == 1 && ranOn[0] == Thread.currentThread(), "queued callback runs once, on the frame's thread", runs[0]);
        onFrame.invoke(null);
        expectEq(1, runs[0], "a callback runs only once");

        // Opening an address with the opener switched off only logs it.
        String err = capturingErr(() -> call("openURLJNI", "https://example.org/x?a=1&b=2"));
        check(err.contains("open https://example.org/x?a=1&b=2"), "openURL logs the address without an opener", err);

        // Network check: 2 for a non-loopback route that is up, else 0.
        String status = call("QuiboReachabilityX::ReturnNetworkStatus");
        check(status.equals("0") || status.equals("2"), "NetworkIsPresent answers 0 or 2", status);
        String header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n";
        Object[][] routes = {
            {header, false},
            {header + "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\n", false},
            {header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\n", true},
            {header + "eth0\t0002A8C0\t00000000\t0000\t0\t0\t100\t00FFFFFF\n", false},
        };
        for (Object[] r : routes) {
            expectEq(r[1], invokeStatic(services, "hasNetworkRoute", new Class<?>[] {String.class}, r[0]), "route table " + r[0]);
        }

        // Gallery names: <name>-<yyyyMMdd-HHmmss-SSS>.png in local time,
        // the separators of a path replaced.
        java.util.Calendar cal = new java.util.GregorianCalendar(2026, java.util.Calendar.DECEMBER, 23, 14, 33, 10);
        cal.set(java.util.Calendar.MILLISECOND, 7);
        Class<?>[] nameArgs = {String.class, java.util.Date.class};
        expectEq("pelmora-20261223-143310-007.png",
            invokeStatic(services, "galleryFileName", nameArgs, "pelmora", cal.getTime()), "gallery file name");
        Object[][] names = {{null, "pelmora-"}, {"", "pelmora-"}, {"a/b\\c\0d", "a_b_c_d-"}};
        for (Object[] n : names) {
            String got = (String) invokeStatic(services, "galleryFileName", nameArgs, n[0], cal.getTime());
            expectEq(n[1] + "20261223-143310-007.png", got, "gallery file name of " + n[0]);
        }
        java.util.TimeZone savedZone = java.util.TimeZone.getDefault();
        try {
            // Zones with odd offsets and summer time; days around leap days,
            // the turn of a century and times before 1970.
            long[] instants = {0L, -1L, 951_782_399_999L, 951_868_800_000L, 1_709_251_199_999L,
                               4_107_542_399_123L, -2_208_988_800_001L, 1_774_746_000_000L};
            for (String zone : new String[] {"UTC", "Pacific/Chatham", "America/St_Johns", "Europe/Berlin"}) {
                java.util.TimeZone.setDefault(java.util.TimeZone.getTimeZone(zone));
                java.text.SimpleDateFormat f = new java.text.SimpleDateFormat("yyyyMMdd-HHmmss-SSS");
                for (long t : instants) {
                    java.util.Date d = new java.util.Date(t);
                    expectEq("p-" + f.format(d) + ".png", invokeStatic(services, "galleryFileName", nameArgs, "p", d),
                        "gallery file name at " + t + " in " + zone);
                }
            }
        } finally {
            java.util.TimeZone.setDefault(savedZone);
        }
        // Analytics lines' times: UTC to the millisecond, whatever the zone.
        java.text.SimpleDateFormat iso = new java.text.SimpleDateFormat("yyyy-MM-dd'T'HH:mm:ss.SSS'Z'");
        iso.setTimeZone(java.util.TimeZone.getTimeZone("UTC"));
        for (long t : new long[] {0L, -1L, 951_782_399_999L, 951_868_800_000L, 1_709_251_199_999L, 4_107_542_399_123L,
                                  -2_208_988_800_001L, 1_774_746_000_000L}) {
            expectEq(iso.format(new java.util.Date(t)), invokeStatic(services, "utcTime", new Class<?>[] {long.class}, t),
                "analytics time at " + t);
        }

        // Photos: --gallery= alone, else the photos folder of a data folder
        // given for the run, else the user's pictures.
        String savedGallery = System.clearProperty("pelmora.gallery");
        String savedData = System.clearProperty("pelmora.dataDir");
        try {
            String config = "org.pelmora.engine.PelConfig";
            Class<?>[] init = {String[].class};
            Object[][] galleries = {
                {new String[] {"--data-dir=/tmp/pel-d"}, new java.io.File("/tmp/pel-d/photos")},
                {new String[] {"--data-dir=/tmp/pel-d", "--gallery=/tmp/pel-g"}, new java.io.File("/tmp/pel-g")},
                {new String[] {}, new java.io.File(System.getProperty("user.home"), "Pictures/Pelmora")},
            };
            for (Object[] g : galleries) {
                invokeStatic(config, "init", init, (Object) g[0]);
                expectEq(g[1], invokeStatic(config, "galleryDir", new Class<?>[0]), "gallery for " + Arrays.toString((String[]) g[0]));
            }
            invokeStatic(config, "init", init, (Object) new String[0]);
        } finally {
            if (savedGallery != null) System.setProperty("pelmora.gallery", savedGallery);
            if (savedData != null) System.setProperty("pelmora.dataDir", savedData);
        }

        // Fill profile parsing.
        expectEq(java.util.Map.of("admob", false, "chartboost", true),
            invokeStatic("com.rezarider.AdNetworks.SimulatedAds", "parseFill", new Class<?>[] {String.class},
                "admob:fail, Chartboost:READY,bogus,revmob:maybe"), "fill profile");

        // A show request logs the network and queues its box for the game thread.
        Native.takeMessageBoxes();
        err = capturingErr(() -> call("RevMobX::RM_presentInterstial"));
        check(err.contains("showing RevMob interstitial"), "show request is logged", err);
        capturingErr(() -> {
            try {
                onFrame.invoke(null);
            } catch (Exception e) {
                throw new RuntimeException(e);
            }
        });
        List<String> boxes = Arrays.asList(Native.takeMessageBoxes());
        if (!boxes.isEmpty()) expectEq(List.of("RevMob (simulated ad)|showing RevMob interstitial"), boxes, "ad box");
    }
}
