package com.velmora.gate;

import java.security.SecureRandom;
import java.util.ArrayList;
import java.util.List;

/**
 * The parental gate on the Java side: before the game sends the player
 * anywhere outside it (the more-apps page, a link), a grown-up answers a
 * multiplication of two numbers from 3 to 9. The same machine as the native
 * hosts' (host/gate/parental_gate.h), question for question from the same
 * random numbers; the JNI test plays one table of cases on both.
 *
 * <p>A gate's life: a way out is held ({@link #hold}); {@link #update} then
 * draws a question and tells the listener to show it, or, while the gate is
 * locked, refuses everything held. The activity draws the question in words
 * and digits with a number pad and a close button over the game, pauses the
 * game meanwhile (as in onPause) and lets no touch through to it, and hands
 * the pad's presses and the back key to this class. Right runs every way out
 * held, in order; wrong, close and back drop them. Three wrong answers in a
 * row (closing in between does not break the row) lock the gate for a minute,
 * after which the count starts again.
 *
 * <p>Plain Java, so it compiles and is tested without the Android SDK. Safe to
 * call from any thread; the ways out and the listener are called outside the
 * gate's lock, on the thread whose call let them through.
 */
public final class ParentalGate {
    public static final int LOWEST_FACTOR = 3;
    public static final int HIGHEST_FACTOR = 9;
    public static final int WRONG_ANSWERS_TO_LOCK = 3;
    public static final long LOCK_MILLIS = 60_000;
    /** Every answer (9 to 81) has at most two digits; the pad takes no more. */
    public static final int MAX_DIGITS = 2;

    /** 32 random bits a call. */
    public interface Random {
        int next();
    }

    /** Milliseconds from any origin, never going back (SystemClock.elapsedRealtime). */
    public interface Clock {
        long millis();
    }

    /** How a gate ended. LOCKED: it never opened, the gate being locked. */
    public enum Outcome {
        RIGHT("right"), WRONG("wrong"), CLOSED("closed"), BACK("back"), LOCKED("locked");

        public final String word;

        Outcome(String word) {
            this.word = word;
        }
    }

    public static final class Question {
        private static final String[] WORDS = {
            "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

        public final int left;
        public final int right;

        public Question(int left, int right) {
            this.left = left;
            this.right = right;
        }

        public int answer() {
            return left * right;
        }

        /** "7 x 8" */
        public String digits() {
            return left + " x " + right;
        }

        /** "seven times eight" */
        public String words() {
            return word(left) + " times " + word(right);
        }

        private static String word(int n) {
            return n >= 0 && n <= 9 ? WORDS[n] : "?";
        }

        /**
         * Both factors uniform, each from the next 32-bit number; numbers
         * from the top of the range that would favour the low factors are
         * drawn again.
         */
        public static Question draw(Random random) {
            return new Question(LOWEST_FACTOR + below(random), LOWEST_FACTOR + below(random));
        }

        private static int below(Random random) {
            final long choices = HIGHEST_FACTOR - LOWEST_FACTOR + 1;
            final long range = 1L << 32;
            final long limit = range - range % choices;
            for (;;) {
                final long x = Integer.toUnsignedLong(random.next());
                if (x < limit) return (int) (x % choices);
            }
        }
    }

    public static final class Report {
        public final Outcome outcome;
        /** "7 x 8"; empty when locked. */
        public final String question;
        /** The digits submitted; empty unless answered. */
        public final String answer;

        Report(Outcome outcome, String question, String answer) {
            this.outcome = outcome;
            this.question = question;
            this.answer = answer;
        }
    }

    /** What the activity shows and hides. */
    public interface Listener {
        void shown(Question question);

        /** Every gate as it ends, before any way out it lets through runs. */
        void ended(Report report);
    }

    private final Random random;
    private final Clock clock;
    private volatile Listener listener;
    private boolean open;
    private Question question = new Question(0, 0);
    private final StringBuilder typed = new StringBuilder();
    private int wrongInARow;
    private boolean locked;
    private long lockedUntil;
    private final List<Runnable> held = new ArrayList<>();

    public ParentalGate(Random random, Clock clock) {
        this.random = random;
        this.clock = clock;
    }

    /** The system's secure random numbers and the JVM's monotonic clock. */
    public static ParentalGate withSystemSources() {
        final SecureRandom secure = new SecureRandom();
        return new ParentalGate(secure::nextInt, () -> System.nanoTime() / 1_000_000L);
    }

    public void setListener(Listener l) {
        listener = l;
    }

    /**
     * Holds a way out until a grown-up answers; while the gate is open it
     * joins the ways out already held.
     */
    public synchronized void hold(Runnable leave) {
        if (leave != null) held.add(leave);
    }

    /** Opens the gate for the ways out held, or refuses them all while it is locked. */
    public void update() {
        Report refused = null;
        Question shown = null;
        synchronized (this) {
            if (open || held.isEmpty()) return;
            if (isLockedNow()) {
                held.clear();
                refused = new Report(Outcome.LOCKED, "", "");
            } else {
                if (locked) {
                    // The minute is over: three more tries.
                    locked = false;
                    wrongInARow = 0;
                }
                question = Question.draw(random);
                typed.setLength(0);
                open = true;
                shown = question;
            }
        }
        final Listener l = listener;
        if (l == null) return;
        if (refused != null) l.ended(refused);
        if (shown != null) l.shown(shown);
    }

    public synchronized boolean isOpen() {
        return open;
    }

    public synchronized boolean isLocked() {
        return isLockedNow();
    }

    public synchronized Question question() {
        return question;
    }

    public synchronized String typed() {
        return typed.toString();
    }

    /** A digit: none past MAX_DIGITS, no leading zero; ignored while the gate is shut. */
    public synchronized void pressDigit(int digit) {
        if (!open || digit < 0 || digit > 9 || typed.length() >= MAX_DIGITS) return;
        if (typed.length() == 0 && digit == 0) return;
        typed.append((char) ('0' + digit));
    }

    public synchronized void erase() {
        if (open && typed.length() > 0) typed.setLength(typed.length() - 1);
    }

    /** Checks what is typed (nothing typed: nothing happens). */
    public void submit() {
        final Outcome outcome;
        final String answer;
        synchronized (this) {
            if (!open || typed.length() == 0) return;
            answer = typed.toString();
            final boolean right = Integer.parseInt(answer) == question.answer();
            if (right) {
                wrongInARow = 0;
            } else if (++wrongInARow >= WRONG_ANSWERS_TO_LOCK) {
                locked = true;
                lockedUntil = clock.millis() + LOCK_MILLIS;
            }
            outcome = right ? Outcome.RIGHT : Outcome.WRONG;
        }
        finish(outcome, answer);
    }

    /** The close button. */
    public void close() {
        finish(Outcome.CLOSED, "");
    }

    /** The back key. */
    public void back() {
        finish(Outcome.BACK, "");
    }

    private boolean isLockedNow() {
        return locked && clock.millis() < lockedUntil;
    }

    private void finish(Outcome outcome, String answer) {
        final List<Runnable> leave;
        final Report report;
        synchronized (this) {
            if (!open) return;
            leave = new ArrayList<>(held);
            held.clear();
            open = false;
            typed.setLength(0);
            report = new Report(outcome, question.digits(), answer);
        }
        final Listener l = listener;
        if (l != null) l.ended(report);
        if (outcome != Outcome.RIGHT) return;
        // A way out may hold another (for a gate of its own).
        for (Runnable go : leave) go.run();
    }
}
