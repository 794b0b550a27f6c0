package com.velmora.gate;

import java.security.SecureRandom;
import java.util.ArrayList;
import java.util.List;

/**
 * The parental gate on the Java side: before the game sends the player
 * anywhere outside it (the more-apps page, a link), a grown-up answers a sum
 * of a product of two numbers from 3 to 9 and a number from 10 to 109
 * ("7 x 8 + 42"), so that no answer comes up in more than one question in a
 * hundred. The same machine as the native hosts'
 * (host/gate/parental_gate.h), question for question from the same random
 * numbers; the JNI test plays one table of cases on both.
 *
 * <p>A gate's life: a way out is held ({@link #hold}); {@link #update} then
 * shows the question and tells the listener to show it, or, while the gate is
 * locked, refuses everything held. The activity draws the question in words
 * and digits with a number pad and a close button over the game, pauses the
 * game meanwhile (as in onPause) and lets no touch through to it, and hands
 * the pad's presses and the back key to this class. Right runs every way out
 * held, in order; wrong, close and back drop them. The question stays until
 * it is answered or a lock has passed, so closing and opening the gate again
 * asks the same. Three wrong answers in a row, closing and the back key
 * counting as wrong ones, lock the gate for a minute, after which the count
 * starts again. With a {@link LockStore} the lock's end is kept there, so a
 * restart does not lift it.
 *
 * <p>Plain Java, so it compiles and is tested without the Android SDK. Safe to
 * call from any thread: each answer is decided, and the ways out it lets go
 * taken, in one hold of the gate's lock, so an answer can never let out what
 * was held for a later gate. The ways out and the listener are called outside
 * the lock, on the thread whose call let them through.
 */
public final class ParentalGate {
    public static final int LOWEST_FACTOR = 3;
    public static final int HIGHEST_FACTOR = 9;
    public static final int LOWEST_ADDEND = 10;
    public static final int HIGHEST_ADDEND = 109;
    public static final int WRONG_ANSWERS_TO_LOCK = 3;
    public static final long LOCK_MILLIS = 60_000;
    /** Every answer (19 to 190) has at most three digits; the pad takes no more. */
    public static final int MAX_DIGITS = 3;

    /** 32 random bits a call. */
    public interface Random {
        int next();
    }

    /** Milliseconds from an origin: monotonic (SystemClock.elapsedRealtime) or the system's clock. */
    public interface Clock {
        long millis();
    }

    /**
     * Where the activity keeps the end of the gate's lock across restarts (its
     * SharedPreferences), in milliseconds of the system's clock
     * (System.currentTimeMillis), which the user may set back or forth.
     */
    public interface LockStore {
        /** The end kept, or 0 when there is none. */
        long lockEnd();

        /** 0: no lock. */
        void keepLockEnd(long wallMillis);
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
        private static final String[] ONES = {
            "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
            "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
            "nineteen"};
        private static final String[] TENS = {
            "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

        public final int left;
        public final int right;
        public final int add;

        public Question(int left, int right, int add) {
            this.left = left;
            this.right = right;
            this.add = add;
        }

        public int answer() {
            return left * right + add;
        }

        /** "7 x 8 + 42" */
        public String digits() {
            return left + " x " + right + " + " + add;
        }

        /** "seven times eight plus forty-two" */
        public String words() {
            return numberWords(left) + " times " + numberWords(right) + " plus " + numberWords(add);
        }

        /** A number from 0 to 199 in words ("forty-two", "one hundred and nine"). */
        public static String numberWords(int n) {
            if (n < 0 || n > 199) return "?";
            if (n >= 100) return n == 100 ? "one hundred" : "one hundred and " + numberWords(n - 100);
            if (n < 20) return ONES[n];
            return TENS[n / 10] + (n % 10 != 0 ? "-" + ONES[n % 10] : "");
        }

        /**
         * Each number uniform over its range, from the next 32-bit number in
         * turn; numbers from the top of the range that would favour the low
         * values are drawn again.
         */
        public static Question draw(Random random) {
            final int left = between(LOWEST_FACTOR, HIGHEST_FACTOR, random);
            final int right = between(LOWEST_FACTOR, HIGHEST_FACTOR, random);
            return new Question(left, right, between(LOWEST_ADDEND, HIGHEST_ADDEND, random));
        }

        private static int between(int lowest, int highest, Random random) {
            final long choices = highest - lowest + 1;
            final long range = 1L << 32;
            final long limit = range - range % choices;
            for (;;) {
                final long x = Integer.toUnsignedLong(random.next());
                if (x < limit) return lowest + (int) (x % choices);
            }
        }
    }

    public static final class Report {
        public final Outcome outcome;
        /** "7 x 8 + 42"; empty when locked. */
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
    private final LockStore store;
    private final Clock wall;
    private volatile Listener listener;
    private boolean open;
    private Question question = new Question(0, 0, 0);
    /** The question waits for its answer. */
    private boolean asked;
    private final StringBuilder typed = new StringBuilder();
    private int wrongInARow;
    private boolean locked;
    private long lockedUntil;
    private final List<Runnable> held = new ArrayList<>();

    /** A gate whose lock lasts as long as the object. */
    public ParentalGate(Random random, Clock clock) {
        this(random, clock, null, null);
    }

    /**
     * A lock kept in {@code store} from an earlier run holds for what is left
     * of it, and never for more than a minute from now, however the system's
     * clock ({@code wall}) was set meanwhile.
     */
    public ParentalGate(Random random, Clock clock, LockStore store, Clock wall) {
        this.random = random;
        this.clock = clock;
        this.store = store;
        this.wall = wall;
        if (store == null) return;
        final long end = store.lockEnd();
        if (end == 0) return;
        // A clock set back makes the stored end seem farther off than it is.
        final long left = Math.max(0, Math.min(LOCK_MILLIS, end - wall.millis()));
        if (left == 0) {
            store.keepLockEnd(0);
            return;
        }
        locked = true;
        lockedUntil = clock.millis() + left;
        wrongInARow = WRONG_ANSWERS_TO_LOCK;
    }

    /** The system's secure random numbers and the JVM's monotonic clock; the lock lasts the object. */
    public static ParentalGate withSystemSources() {
        return withSystemSources(null);
    }

    /** The same, the lock kept in {@code store} on the system's clock. */
    public static ParentalGate withSystemSources(LockStore store) {
        final SecureRandom secure = new SecureRandom();
        return new ParentalGate(secure::nextInt, () -> System.nanoTime() / 1_000_000L, store,
                                System::currentTimeMillis);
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
                    // The minute is over: three more tries, at a new question.
                    locked = false;
                    wrongInARow = 0;
                    asked = false;
                    if (store != null) store.keepLockEnd(0);
                }
                if (!asked) question = Question.draw(random);
                asked = true;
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
        Ending ending;
        synchronized (this) {
            if (!open || typed.length() == 0) return;
            final String answer = typed.toString();
            final boolean right = Integer.parseInt(answer) == question.answer();
            asked = false;
            if (right) {
                wrongInARow = 0;
            } else {
                countWrong();
            }
            ending = end(right ? Outcome.RIGHT : Outcome.WRONG, answer);
        }
        ending.run(listener);
    }

    /** The close button; counts toward the lock as a wrong answer does. */
    public void close() {
        shut(Outcome.CLOSED);
    }

    /** The back key; counts toward the lock as a wrong answer does. */
    public void back() {
        shut(Outcome.BACK);
    }

    private void shut(Outcome outcome) {
        Ending ending;
        synchronized (this) {
            if (!open) return;
            countWrong();
            ending = end(outcome, "");
        }
        ending.run(listener);
    }

    private boolean isLockedNow() {
        return locked && clock.millis() < lockedUntil;
    }

    private void countWrong() {
        if (++wrongInARow < WRONG_ANSWERS_TO_LOCK) return;
        locked = true;
        lockedUntil = clock.millis() + LOCK_MILLIS;
        if (store != null) store.keepLockEnd(wall.millis() + LOCK_MILLIS);
    }

    /** What an answer lets happen once the lock is let go. */
    private static final class Ending {
        final Report report;
        final List<Runnable> leave;

        Ending(Report report, List<Runnable> leave) {
            this.report = report;
            this.leave = leave;
        }

        void run(Listener l) {
            if (l != null) l.ended(report);
            // A way out may hold another (for a gate of its own).
            for (Runnable go : leave) go.run();
        }
    }

    /** Closes the gate; only a right answer takes what was held with it. Under the lock. */
    private Ending end(Outcome outcome, String answer) {
        final List<Runnable> leave = outcome == Outcome.RIGHT ? new ArrayList<>(held) : new ArrayList<>();
        held.clear();
        open = false;
        typed.setLength(0);
        return new Ending(new Report(outcome, question.digits(), answer), leave);
    }
}
