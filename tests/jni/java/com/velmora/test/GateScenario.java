package com.velmora.test;

import com.velmora.gate.ParentalGate;
import java.util.ArrayList;
import java.util.List;

/**
 * Plays one case of the gate's shared table (tests/gate/gate_scenarios.h) on
 * the Java gate and writes the log as the table does, so the native test can
 * hold it against the table's and the C++ gate's.
 */
public final class GateScenario {
    private GateScenario() {}

    public static String play(int[] random, String steps) {
        final int[] next = {0};
        final long[] clock = {0};
        final boolean[] outOfNumbers = {false};
        final List<String> log = new ArrayList<>();
        final ParentalGate gate = new ParentalGate(() -> {
            if (next[0] < random.length) return random[next[0]++];
            outOfNumbers[0] = true;
            return 0;
        }, () -> clock[0]);
        gate.setListener(new ParentalGate.Listener() {
            @Override
            public void shown(ParentalGate.Question q) {
                log.add("ask " + q.digits());
            }

            @Override
            public void ended(ParentalGate.Report r) {
                if (r.outcome == ParentalGate.Outcome.LOCKED) {
                    log.add("locked");
                } else {
                    log.add(r.outcome.word + " " + r.question + (r.answer.isEmpty() ? "" : " = " + r.answer));
                }
            }
        });
        for (String step : steps.split(";")) {
            final String[] words = step.trim().split("\\s+");
            final String arg = words.length > 1 ? words[1] : "";
            switch (words[0]) {
                case "hold":
                    gate.hold(() -> log.add("open " + arg));
                    break;
                case "update":
                    gate.update();
                    break;
                case "digit":
                    gate.pressDigit(Integer.parseInt(arg));
                    break;
                case "erase":
                    gate.erase();
                    break;
                case "submit":
                    gate.submit();
                    break;
                case "close":
                    gate.close();
                    break;
                case "back":
                    gate.back();
                    break;
                case "wait":
                    clock[0] += Math.round(Double.parseDouble(arg) * 1000);
                    break;
                default:
                    return "unknown step '" + step + "'";
            }
        }
        if (outOfNumbers[0]) return "the scenario needs more random numbers";
        return String.join(", ", log);
    }
}
