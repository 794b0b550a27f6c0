package com.velmora.test;

import java.util.ArrayList;
import java.util.List;

/**
 * A class only an app's own class loader knows, as the host's classes are on
 * a phone: the JNI test loads it through a URLClassLoader, never from the
 * class path. Its native load hook runs where that loader applies, as
 * JNI_OnLoad runs for the app's library.
 */
public final class AppLoaderProbe {
    private static final List<String> calls = new ArrayList<>();

    private AppLoaderProbe() {}

    /** The native side's load hook, registered by the test. */
    private static native void onLoad();

    /** Runs the load hook from this class. */
    public static void load() {
        onLoad();
    }

    /** Records one call ("ping(7)"). */
    public static void ping(int n) {
        synchronized (calls) {
            calls.add("ping(" + n + ")");
        }
    }

    /** The calls since the last drain, one a line, and forgets them. */
    public static String drain() {
        synchronized (calls) {
            String all = String.join("\n", calls);
            calls.clear();
            return all;
        }
    }
}
