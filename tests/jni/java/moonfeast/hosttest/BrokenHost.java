// A host class whose set-up fails the first time it is used.
package moonfeast.hosttest;

public final class BrokenHost {
    static final int value = Integer.parseInt("not a number");

    public static void showFullAd() {}
}
