package com.velmora.ads;

/**
 * The advertising SDK's bridge class: every static method the native Promivo
 * class calls through JNI, each handed to a replaceable {@link Listener}.
 *
 * <p>Plain Java, so it compiles and is tested without the Android SDK. The
 * Android build installs a listener that drives the SDK's banner, rectangle,
 * interstitial, icon and alert ads on the UI thread. The string methods answer
 * "YES" / "NO" (loaded or not) and the banner height in pixels as decimal text.
 */
public final class PromivoBridge {
    public interface Listener {
        void bannerAdBottom();

        void hideBanner();

        void showRectangleBanner(int position);

        void rectangleBannerHide();

        void interstitialAd();

        void moreApps();

        void bannerAdTop();

        void ShowAlertAD();

        void IconAdShow();

        String isIconLoaded();

        String isAlertLoaded();

        String bannerHeight();

        /** Screen pixels, origin top-left; an empty rectangle hides the icon ad. */
        void showIconAd(int x, int y, int width, int height);
    }

    /** No SDK: shows nothing, nothing is loaded, the banner has no height. */
    public static class Adapter implements Listener {
        @Override public void bannerAdBottom() {}
        @Override public void hideBanner() {}
        @Override public void showRectangleBanner(int position) {}
        @Override public void rectangleBannerHide() {}
        @Override public void interstitialAd() {}
        @Override public void moreApps() {}
        @Override public void bannerAdTop() {}
        @Override public void ShowAlertAD() {}
        @Override public void IconAdShow() {}
        @Override public String isIconLoaded() { return "NO"; }
        @Override public String isAlertLoaded() { return "NO"; }
        @Override public String bannerHeight() { return "0"; }
        @Override public void showIconAd(int x, int y, int width, int height) {}
    }

    private static volatile Listener listener = new Adapter();

    private PromivoBridge() {}

    /** Replaces the listener; null puts the do-nothing one back. */
    public static void setListener(Listener l) {
        listener = (l != null) ? l : new Adapter();
    }

    public static Listener getListener() {
        return listener;
    }

    public static void bannerAdBottom() { listener.bannerAdBottom(); }
    public static void hideBanner() { listener.hideBanner(); }
    public static void showRectangleBanner(int position) { listener.showRectangleBanner(position); }
    public static void rectangleBannerHide() { listener.rectangleBannerHide(); }
    public static void interstitialAd() { listener.interstitialAd(); }
    public static void moreApps() { listener.moreApps(); }
    public static void bannerAdTop() { listener.bannerAdTop(); }
    public static void ShowAlertAD() { listener.ShowAlertAD(); }
    public static void IconAdShow() { listener.IconAdShow(); }
    public static String isIconLoaded() { return listener.isIconLoaded(); }
    public static String isAlertLoaded() { return listener.isAlertLoaded(); }
    public static String bannerHeight() { return listener.bannerHeight(); }
    public static void showIconAd(int x, int y, int width, int height) { listener.showIconAd(x, y, width, height); }
}
