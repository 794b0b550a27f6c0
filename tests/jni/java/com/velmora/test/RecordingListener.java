package com.velmora.test;

import com.velmora.ads.PromivoBridge;
import com.velmora.game.AppActivity;
import java.util.ArrayList;
import java.util.List;

/**
 * Listener for both Java-side classes that records every call, with its
 * arguments, for the native test to read back ("showRectangleBanner(1)").
 */
public final class RecordingListener implements AppActivity.Listener, PromivoBridge.Listener {
    private static final List<String> calls = new ArrayList<>();
    private static String iconReply = "NO";
    private static String alertReply = "NO";
    private static String heightReply = "0";

    /** Installs a fresh recorder on both classes. */
    public static void install() {
        RecordingListener l = new RecordingListener();
        AppActivity.setListener(l);
        PromivoBridge.setListener(l);
        synchronized (calls) {
            calls.clear();
        }
    }

    /** A link opener for the activity's gate that records "open(URL)". */
    public static AppActivity.Links links() {
        return url -> record("open(" + url + ")");
    }

    /** The calls since the last drain, one a line, and forgets them. */
    public static String drain() {
        synchronized (calls) {
            String all = String.join("\n", calls);
            calls.clear();
            return all;
        }
    }

    /** What the three string methods answer next (null answers null). */
    public static void reply(String icon, String alert, String height) {
        iconReply = icon;
        alertReply = alert;
        heightReply = height;
    }

    private static void record(String call) {
        synchronized (calls) {
            calls.add(call);
        }
    }

    @Override public void showAd() { record("showAd"); }
    @Override public void hideAd() { record("hideAd"); }
    @Override public void displayInterstitial() { record("displayInterstitial"); }

    @Override public void bannerAdBottom() { record("bannerAdBottom"); }
    @Override public void hideBanner() { record("hideBanner"); }
    @Override public void showRectangleBanner(int position) { record("showRectangleBanner(" + position + ")"); }
    @Override public void rectangleBannerHide() { record("rectangleBannerHide"); }
    @Override public void interstitialAd() { record("interstitialAd"); }
    @Override public void moreApps() { record("moreApps"); }
    @Override public void bannerAdTop() { record("bannerAdTop"); }
    @Override public void ShowAlertAD() { record("ShowAlertAD"); }
    @Override public void IconAdShow() { record("IconAdShow"); }

    @Override
    public String isIconLoaded() {
        record("isIconLoaded");
        return iconReply;
    }

    @Override
    public String isAlertLoaded() {
        record("isAlertLoaded");
        return alertReply;
    }

    @Override
    public String bannerHeight() {
        record("bannerHeight");
        return heightReply;
    }

    @Override
    public void showIconAd(int x, int y, int width, int height) {
        record("showIconAd(" + x + "," + y + "," + width + "," + height + ")");
    }

    /** A Java method that throws, for the bridge's exception handling. */
    public static void explode() {
        record("explode");
        throw new IllegalStateException("thrown on purpose by the test");
    }
}
