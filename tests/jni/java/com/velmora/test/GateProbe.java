package com.velmora.test;

import com.velmora.ads.PromivoBridge;
import com.velmora.gate.GatedPromivoListener;
import com.velmora.gate.ParentalGate;

/**
 * The ad bridge as the Android build sets it up: a recording SDK listener
 * behind the gate, whose questions are all 3 x 3, for the native test to
 * call through JNI and answer.
 */
public final class GateProbe {
    private static GatedPromivoListener gated;

    private GateProbe() {}

    /** A fresh recorder (RecordingListener.install) with the gate put before it. */
    public static void install() {
        RecordingListener.install();
        gated = new GatedPromivoListener(PromivoBridge.getListener(), new ParentalGate(() -> 0, () -> 0L));
        PromivoBridge.setListener(gated);
    }

    public static boolean isOpen() {
        return gated.gate().isOpen();
    }

    /** "right", "wrong", "close" or "back". */
    public static void answer(String how) {
        final ParentalGate gate = gated.gate();
        switch (how) {
            case "right":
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
