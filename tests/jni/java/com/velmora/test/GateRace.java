package com.velmora.test;

import com.velmora.gate.ParentalGate;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicLong;

/**
 * Two threads at one gate, as the activity's UI thread and the game's thread
 * can be: one answers every question right, the other keeps closing the gate
 * and holding a way out for the next one. A right answer may let out only
 * what was held before it was typed; a way out held after it belongs to a
 * later gate, which nobody has answered yet.
 */
public final class GateRace {
    private GateRace() {}

    /**
     * Plays `answers` right answers; "leaks L rights R closes C": the ways out
     * let through by an answer typed before they were held, the right
     * answers, and the gates the other thread closed.
     */
    public static String play(int answers) throws InterruptedException {
        // Each look at the clock is a minute on, so a lock the closing thread
        // brings about has passed by the next look; every question is 3 x 3 + 10.
        final AtomicLong ticks = new AtomicLong();
        final ParentalGate gate = new ParentalGate(() -> 0, () -> ticks.addAndGet(ParentalGate.LOCK_MILLIS));
        final AtomicInteger rights = new AtomicInteger(), closes = new AtomicInteger();
        gate.setListener(new ParentalGate.Listener() {
            @Override
            public void shown(ParentalGate.Question q) {}

            @Override
            public void ended(ParentalGate.Report r) {
                if (r.outcome == ParentalGate.Outcome.RIGHT) rights.incrementAndGet();
                if (r.outcome == ParentalGate.Outcome.CLOSED) closes.incrementAndGet();
            }
        });
        final AtomicLong order = new AtomicLong();
        // Filled by the ways out, which run on the answering thread.
        final List<Long> let = new ArrayList<>();
        final AtomicBoolean done = new AtomicBoolean();
        final Thread closer = new Thread(() -> {
            while (!done.get()) {
                gate.close();
                final long held = order.incrementAndGet();
                gate.hold(() -> let.add(held));
                gate.update();
            }
        });
        closer.start();
        int leaks = 0;
        for (int i = 0; i < answers;) {
            if (!gate.isOpen()) {
                Thread.onSpinWait();
                continue;
            }
            gate.pressDigit(1);
            gate.pressDigit(9);
            final long typed = order.incrementAndGet();
            let.clear();
            gate.submit();
            for (long held : let)
                if (held > typed) ++leaks;
            ++i;
        }
        done.set(true);
        closer.join();
        return "leaks " + leaks + " rights " + rights.get() + " closes " + closes.get();
    }
}
