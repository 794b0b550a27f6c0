package com.velmora.gate;

import com.velmora.ads.PromivoBridge;

/**
 * The ad SDK's listener behind the parental gate: "moreApps" reaches the SDK
 * only when a grown-up answers the gate; every other call goes straight
 * through. The host activity installs it around the SDK's own listener
 * ({@code AppActivity.installGate}) and sends every link the game opens
 * through {@link #leave}.
 */
public final class GatedPromivoListener implements PromivoBridge.Listener {
    private final PromivoBridge.Listener inner;
    private final ParentalGate gate;

    public GatedPromivoListener(PromivoBridge.Listener inner, ParentalGate gate) {
        this.inner = inner != null ? inner : new PromivoBridge.Adapter();
        this.gate = gate;
    }

    public ParentalGate gate() {
        return gate;
    }

    /** Any way out of the game (a link opened): run once a grown-up lets the player go. */
    public void leave(Runnable open) {
        gate.hold(open);
        gate.update();
    }

    @Override public void moreApps() { leave(inner::moreApps); }

    @Override public void bannerAdBottom() { inner.bannerAdBottom(); }
    @Override public void hideBanner() { inner.hideBanner(); }
    @Override public void showRectangleBanner(int position) { inner.showRectangleBanner(position); }
    @Override public void rectangleBannerHide() { inner.rectangleBannerHide(); }
    @Override public void interstitialAd() { inner.interstitialAd(); }
    @Override public void bannerAdTop() { inner.bannerAdTop(); }
    @Override public void ShowAlertAD() { inner.ShowAlertAD(); }
    @Override public void IconAdShow() { inner.IconAdShow(); }
    @Override public String isIconLoaded() { return inner.isIconLoaded(); }
    @Override public String isAlertLoaded() { return inner.isAlertLoaded(); }
    @Override public String bannerHeight() { return inner.bannerHeight(); }
    @Override public void showIconAd(int x, int y, int width, int height) { inner.showIconAd(x, y, width, height); }
}
