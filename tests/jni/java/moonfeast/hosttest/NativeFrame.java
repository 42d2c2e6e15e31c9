// A Java method whose body is native code of the test, so that host calls can be made from
// inside a native frame, as the game's frame loop makes them.
package moonfeast.hosttest;

public final class NativeFrame {
    public static native void run(int mode);
}
