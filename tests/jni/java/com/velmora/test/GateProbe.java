package com.velmora.test;

import com.velmora.ads.PromivoBridge;
import com.velmora.game.AppActivity;
import com.velmora.gate.GatedPromivoListener;
import com.velmora.gate.ParentalGate;

/**
 * The ad bridge and the activity's links as the Android build sets them up:
 * a recording SDK listener and link opener behind the gate the activity
 * installs, whose questions are all 3 x 3 + 10, for the native test to call
 * through JNI and answer.
 */
public final class GateProbe {
    private GateProbe() {}

    /**
     * A fresh recorder (RecordingListener.install), then the activity's
     * onCreate: the gate before the SDK and before the links, which the
     * recorder records as "open(URL)".
     */
    public static void install() {
        RecordingListener.install();
        AppActivity.installGate(PromivoBridge.getListener(), new ParentalGate(() -> 0, () -> 0L),
                                RecordingListener.links());
    }

    private static GatedPromivoListener gated() {
        return AppActivity.gate();
    }

    public static boolean isOpen() {
        return gated().gate().isOpen();
    }

    /** "right", "wrong", "close" or "back". */
    public static void answer(String how) {
        final ParentalGate gate = gated().gate();
        switch (how) {
            case "right":
                gate.pressDigit(1);
                gate.pressDigit(9);
                gate.submit();
                break;
            case "wrong":
                gate.pressDigit(1);
                gate.pressDigit(0);
                gate.submit();
                break;
            case "close":
                gate.close();
                break;
            default:
                gate.back();
                break;
        }
    }
}
