// A stand-in for the host activity: the ten host methods, each counting its calls, plus a few
// methods that misbehave on purpose.
package moonfeast.hosttest;

import java.util.HashMap;

public final class FakeHost {
    private static final HashMap<String, Integer> counts = new HashMap<>();
    private static Thread lastCaller;

    private static void note(String name) {
        counts.merge(name, 1, Integer::sum);
        lastCaller = Thread.currentThread();
    }

    public static int count(String name) { return counts.getOrDefault(name, 0); }
    public static void reset() { counts.clear(); }
    public static boolean lastCallerAlive() { return lastCaller != null && lastCaller.isAlive(); }
    public static boolean lastCallerIsMain() { return lastCaller != null && lastCaller.getName().equals("main"); }

    public static void showFullAd() { note("showFullAd"); }
    public static void AppLovin_FullAd() { note("AppLovin_FullAd"); }
    public static void showChartboost_FULLAD() { note("showChartboost_FULLAD"); }
    public static void displayVideoAds() { note("displayVideoAds"); }
    public static void shareApp() { note("shareApp"); }
    public static void rateUs() { note("rateUs"); }
    public static void moreGames() { note("moreGames"); }
    public static void shareTwitter() { note("shareTwitter"); }
    public static void shareFb() { note("shareFb"); }
    public static void extiDialog() { note("extiDialog"); }

    public static void explode() {
        note("explode");
        throw new IllegalStateException("the host could not show it");
    }
    public static int answer() { return 42; }
    public static void withArgument(int x) { note("withArgument"); }
    public void notStatic() { note("notStatic"); }
}
