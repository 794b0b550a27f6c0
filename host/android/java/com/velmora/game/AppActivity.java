package com.velmora.game;

import com.velmora.ads.PromivoBridge;
import com.velmora.gate.GatedPromivoListener;
import com.velmora.gate.ParentalGate;
import java.util.Locale;

/**
 * The host activity's face to the native game: the three static ad methods the
 * game calls through JNI ("showAd", "hideAd", "displayInterstitial", all "()V"),
 * and the link the game opens ("openLink", "(Ljava/lang/String;)V").
 *
 * <p>This class is plain Java so that it compiles and is tested without the
 * Android SDK. In the Android build the game's activity (an android.app.Activity
 * subclass that loads the native library) installs, in its onCreate, a
 * {@link Listener} that shows and hides its own banner views and its
 * interstitial on the UI thread; until then the calls do nothing. Its onCreate
 * also calls {@link #installGate}, which puts the parental gate before the ad
 * SDK's more-apps page and before every link the game opens; until then no
 * link opens.
 */
public class AppActivity {
    /** Where the activity opens a link the gate let through (an ACTION_VIEW intent). */
    public interface Links {
        void open(String url);
    }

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
    private static volatile GatedPromivoListener gated;
    private static volatile Links links;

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

    /**
     * The activity's onCreate, once its SDK listener is made: the SDK's
     * listener goes behind {@code gate} ({@link GatedPromivoListener}, which
     * holds "moreApps" there), and the links the game opens go through the
     * same gate to {@code opener}.
     */
    public static GatedPromivoListener installGate(PromivoBridge.Listener sdk, ParentalGate gate, Links opener) {
        final GatedPromivoListener g = new GatedPromivoListener(sdk, gate);
        links = opener;
        gated = g;
        PromivoBridge.setListener(g);
        return g;
    }

    /** The gate {@link #installGate} put in place; null before. */
    public static GatedPromivoListener gate() {
        return gated;
    }

    /**
     * A link the game opens (the level-complete overlay's more-apps page):
     * through the gate's {@link GatedPromivoListener#leave}, so only a right
     * answer opens it. http and https links only; nothing opens before the
     * gate is installed.
     */
    public static void openLink(String url) {
        final GatedPromivoListener g = gated;
        final Links l = links;
        if (g == null || l == null || !isWebLink(url)) return;
        g.leave(() -> l.open(url));
    }

    /** http or https, with no blanks or control characters. */
    static boolean isWebLink(String url) {
        if (url == null) return false;
        final String lower = url.toLowerCase(Locale.ROOT);
        final String rest = lower.startsWith("http://") ? lower.substring(7)
                : lower.startsWith("https://") ? lower.substring(8) : "";
        if (rest.isEmpty()) return false;
        for (int i = 0; i < url.length(); ++i) {
            final char c = url.charAt(i);
            if (c <= 0x20 || c == 0x7f) return false;
        }
        return true;
    }
}
