// A stand-in host activity that lacks the video advertisement method.
package org.moonfeast.makeover;

import java.util.HashMap;

public final class AppActivity {
    private static final HashMap<String, Integer> calls = new HashMap<>();

    private static synchronized void record(String method) {
        calls.merge(method, 1, Integer::sum);
    }

    // How often a host method has been called (read by the test through JNI).
    public static synchronized int count(String method) {
        return calls.getOrDefault(method, 0);
    }

    public static void showFullAd() { record("showFullAd"); }
    public static void AppLovin_FullAd() { record("AppLovin_FullAd"); }
    public static void showChartboost_FULLAD() { record("showChartboost_FULLAD"); }
    public static void shareApp() { record("shareApp"); }
    public static void rateUs() { record("rateUs"); }
    public static void moreGames() { record("moreGames"); }
    public static void shareTwitter() { record("shareTwitter"); }
    public static void shareFb() { record("shareFb"); }
    public static void extiDialog() { record("extiDialog"); }
}
