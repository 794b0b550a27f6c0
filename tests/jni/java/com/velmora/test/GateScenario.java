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

    /** The lock's end kept as the activity would keep it, in memory. */
    private static final class MemoryStore implements ParentalGate.LockStore {
        long end;

        @Override
        public long lockEnd() {
            return end;
        }

        @Override
        public void keepLockEnd(long wallMillis) {
            end = wallMillis;
        }
    }

    public static String play(int[] random, String steps) {
        final int[] next = {0};
        final long[] clock = {0};
        final long[] wall = {1_700_000_000_000L};
        final boolean[] outOfNumbers = {false};
        final List<String> log = new ArrayList<>();
        final MemoryStore store = new MemoryStore();
        final ParentalGate.Random numbers = () -> {
            if (next[0] < random.length) return random[next[0]++];
            outOfNumbers[0] = true;
            return 0;
        };
        final ParentalGate.Listener listener = new ParentalGate.Listener() {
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
        };
        ParentalGate gate = new ParentalGate(numbers, () -> clock[0], store, () -> wall[0]);
        gate.setListener(listener);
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
                    wall[0] += Math.round(Double.parseDouble(arg) * 1000);
                    break;
                case "clock":
                    wall[0] += Math.round(Double.parseDouble(arg) * 1000);
                    break;
                case "restart":
                    gate = new ParentalGate(numbers, () -> clock[0], store, () -> wall[0]);
                    gate.setListener(listener);
                    break;
                default:
                    return "unknown step '" + step + "'";
            }
        }
        if (outOfNumbers[0]) return "the scenario needs more random numbers";
        return String.join(", ", log);
    }

    /** The question from these three numbers, in words. */
    public static String words(int left, int right, int add) {
        return new ParentalGate.Question(left, right, add).words();
    }

    /** The answer to that question. */
    public static int answer(int left, int right, int add) {
        return new ParentalGate.Question(left, right, add).answer();
    }
}
