package com.velmora.game;

/**
 * The host activity's face to the native game: the three static ad methods the
 * game calls through JNI ("showAd", "hideAd", "displayInterstitial", all "()V").
 *
 * <p>This class is plain Java so that it compiles and is tested without the
 * Android SDK. In the Android build the game's activity (an android.app.Activity
 * subclass that loads the native library) installs, in its onCreate, a
 * {@link Listener} that shows and hides its own banner views and its
 * interstitial on the UI thread; until then the calls do nothing.
 */
public class AppActivity {
    /** What the three static methods hand their call to. */
    public interface Listener {
        void showAd();

        void hideAd();

        void displayInterstitial();
    }

    /** Does nothing; the listener in place until the activity installs its own. */
    public static class Adapter implements Listener {
        @Override
        public void showAd() {}

        @Override
        public void hideAd() {}

        @Override
        public void displayInterstitial() {}
    }

    private static volatile Listener listener = new Adapter();

    /** Replaces the listener; null puts the do-nothing one back. */
    public static void setListener(Listener l) {
        listener = (l != null) ? l : new Adapter();
    }

    public static Listener getListener() {
        return listener;
    }

    public static void showAd() {
        listener.showAd();
    }

    public static void hideAd() {
        listener.hideAd();
    }

    public static void displayInterstitial() {
        listener.displayInterstitial();
    }
}
