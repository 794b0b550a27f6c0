// Services: the settings file (persistence, atomic rewrite, damaged and
// unreadable files), the JNI stand-in registry, recorded audio and URLs,
// logging, the trace's JSON form, and both random sources.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "engine/headless.h"
#include "engine/settings_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using headless::FileSettings;
using headless::Harness;
using headless::HarnessOptions;

// A fresh folder under the system's temporary one, removed afterwards.
class TempDir {
public:
    // mkdtemp() replaces the six X in place and returns a pointer into the same buffer, so the
    // pattern has to be a writable string, and the path is copied out of it before it goes.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "velmora-services-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    // Locals are destroyed in reverse order, so tests declare the folder before the Harness or
    // settings object that uses it, and it is removed last.
    ~TempDir() { fs::remove_all(path_); }
    // An empty name gives the folder itself with a separator at its end, which is how AudioTest
    // gets its asset folder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // The order of a directory walk is not specified, so comparing the result with a list is sound
    // only while one entry is expected.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(path_)) names.push_back(e.path().filename().string());
        return names;
    }

private:
    fs::path path_;
};

// A file that cannot be opened reads as an empty string, the same as an empty one.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so the file is closed and its text written out before the function
// returns. Text already in the file is replaced.
void writeAll(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// ---- settings -------------------------------------------------------------------

TEST(SettingsTest, ValuesSurviveARestartAndEverySetRewritesTheFileAtOnce) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    {
        // A null recorder means that nothing is traced. The file does not exist yet, so the first
        // read gives the default.
        FileSettings s(nullptr, path);
        EXPECT_TRUE(s.getBool("isFirstTime", true));
        s.setBool("isFirstTime", false);
        EXPECT_EQ(readAll(path), "isFirstTime=false\n");
        s.setBool("Sound", true);
        s.setBool("isFirstTime", true);
        // A key set again keeps its place in the file: isFirstTime stays ahead of Sound although
        // it was set last.
        EXPECT_EQ(readAll(path), "isFirstTime=true\nSound=true\n");
    }
    FileSettings again(nullptr, path);
    // Each default is the opposite of the stored value, so the check cannot pass on a default.
    EXPECT_TRUE(again.getBool("isFirstTime", false));
    EXPECT_TRUE(again.getBool("Sound", false));
    EXPECT_FALSE(again.getBool("missing", false));
    // Only the file itself is left: no temporary beside it.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"settings.txt"});
}

TEST(SettingsTest, KeysSetTogetherAreWrittenInOneRewriteAndTracedInTheirOrder) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    Harness h;
    {
        FileSettings s(&h.recorder(), path);
        s.setBool("Sound", false);
        s.setBools({{"isFirstTime", true}, {"Sound", true}});
        // File order and trace order differ on purpose: Sound keeps the first line it got from the
        // earlier setBool(), while the trace below lists every set as it was made.
        EXPECT_EQ(readAll(path), "Sound=true\nisFirstTime=true\n");
    }
    std::vector<std::string> traced;
    for (const auto& e : h.recorder().ofKind("setting")) traced.push_back(e.toJson());
    EXPECT_EQ(traced, (std::vector<std::string>{
                          R"({"t":0.000,"event":"setting","key":"Sound","value":false})",
                          R"({"t":0.000,"event":"setting","key":"isFirstTime","value":true})",
                          R"({"t":0.000,"event":"setting","key":"Sound","value":true})",
                      }));
    FileSettings again(nullptr, path);
    EXPECT_TRUE(again.getBool("isFirstTime", false));
    EXPECT_TRUE(again.getBool("Sound", false));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"settings.txt"});

    // A store that keeps no file of its own sets each key in turn.
    struct Sets : SettingsStore {
        // Filled by setBool() alone. The struct does not override setBools(), so what arrives here
        // shows that the inherited one passes on each pair in order.
        std::vector<std::pair<std::string, bool>> made;
        bool getBool(const std::string&, bool defaultValue) override { return defaultValue; }
        void setBool(const std::string& key, bool value) override { made.emplace_back(key, value); }
    } store;
    store.setBools({{"a", true}, {"b", false}});
    EXPECT_EQ(store.made, (std::vector<std::pair<std::string, bool>>{{"a", true}, {"b", false}}));
}

TEST(SettingsTest, WithoutAPathSettingsLiveInMemoryOnly) {
    FileSettings s;
    s.setBool("Sound", false);
    EXPECT_FALSE(s.getBool("Sound", true));
    EXPECT_EQ(s.values().size(), 1u);
}

// One settings text with what must come out of it. The kept pairs are compared in order, and
// skipped lines are numbered from 1.
struct SettingsFileCase {
    const char* what;
    std::string text;
    std::vector<std::pair<std::string, bool>> kept;
    std::vector<int> skipped;  // lines reported and left out
};

// clang-format off
const SettingsFileCase kSettingsFiles[] = {
    {"LF",                 "isFirstTime=true\nSound=false\n",                {{"isFirstTime", true}, {"Sound", false}}, {}},
    {"CRLF",               "isFirstTime=true\r\nSound=false\r\n",            {{"isFirstTime", true}, {"Sound", false}}, {}},
    {"byte-order mark",    "\xEF\xBB\xBFSound=false\n",                      {{"Sound", false}},                        {}},
    {"mark and CRLF",      "\xEF\xBB\xBFisFirstTime=true\r\nSound=false\r\n", {{"isFirstTime", true}, {"Sound", false}}, {}},
    {"no last line end",   "Sound=false",                                    {{"Sound", false}},                        {}},
    {"blanks and gaps",    "\n  Sound = false \t\n\n",                       {{"Sound", false}},                        {}},
    {"unknown key kept",   "Language=true\nSound=false\n",                   {{"Language", true}, {"Sound", false}},    {}},
    {"later line wins",    "Sound=true\nSound=false\n",                      {{"Sound", false}},                        {}},
    {"unknown value",      "Sound=false\nisFirstTime=maybe\n",               {{"Sound", false}},                        {2}},
    {"bad value of Sound", "isFirstTime=true\nSound=yes\n",                  {{"isFirstTime", true}},                   {2}},
    {"capitals",           "Sound=FALSE\nisFirstTime=True\nx=tRuE\n",        {{"Sound", false}, {"isFirstTime", true}, {"x", true}}, {}},
    {"CR line ends",       "isFirstTime=true\rSound=false\r",              {{"isFirstTime", true}, {"Sound", false}}, {}},
    {"all three line ends", "a=true\rb=true\nc=true\r\nSound=false",       {{"a", true}, {"b", true}, {"c", true}, {"Sound", false}}, {}},
    {"CR, bad lines",      "Sound=false\r\rx\risFirstTime=true\r",         {{"Sound", false}, {"isFirstTime", true}}, {3}},
    // A mark is one only at the file's start: a later one is part of its
    // line, and its key would lose it when written first and read back.
    {"mark on a later line", "\xEF\xBB\xBFSound=false\n\xEF\xBB\xBFisFirstTime=true\n", {{"Sound", false}}, {2}},
    {"mark after a bad line", "x\n\xEF\xBB\xBFSound=false\n",                {},                                        {1, 2}},
    {"no '='",             "garbage\nSound=false\n",                         {{"Sound", false}},                        {1}},
    {"no key",             "=true\nSound=false\n",                           {{"Sound", false}},                        {1}},
    {"key, no value",      "Sound=false\nSound\nSound=\n",                   {{"Sound", false}},                        {2, 3}},
    {"binary line",        "isFirstTime=false\n\x01\x02\x03\nSound=false\n", {{"isFirstTime", false}, {"Sound", false}}, {2}},
    {"CRLF, bad lines",    "Sound=false\r\nvolume=loud\r\n\r\nx\r\nisFirstTime=true\r\n", {{"Sound", false}, {"isFirstTime", true}}, {2, 4}},
    {"empty file",         "",                                               {},                                        {}},
    // The key is everything before the last '=', so a key may hold one.
    {"'=' inside a key",   "a=b=true\nx = = y=false\n",                      {{"a=b", true}, {"x = = y", false}},      {}},
};
// clang-format on

TEST(SettingsFileTest, EachFileKeepsItsGoodLinesAndReportsEachBadOneByLine) {
    for (const SettingsFileCase& c : kSettingsFiles) {
        SCOPED_TRACE(c.what);
        // A line is split at its last '=' and the blanks around key and value are dropped, so "x =
        // = y=false" gives the key "x = = y".
        const ParsedSettings parsed = parseSettings(c.text);
        EXPECT_EQ(parsed.values, c.kept);
        EXPECT_EQ(parsed.skippedLines, c.skipped);
        // What is kept is written back as text that reads the same (the
        // browser's storage holds that text).
        const ParsedSettings again = parseSettings(formatSettings(parsed.values));
        EXPECT_EQ(again.values, c.kept);
        EXPECT_TRUE(again.skippedLines.empty());

        // Read through the game's settings: one log line a skipped line,
        // naming the file and the line.
        TempDir dir;
        const std::string path = dir.file("settings");
        writeAll(path, c.text);
        HarnessOptions options;
        options.settingsFile = path;
        Harness h(options);
        EXPECT_EQ(h.settings().values(), c.kept);
        // Fatal on a mismatch, because the loop below uses the same index for the log lines and
        // the skipped lines.
        ASSERT_EQ(h.logs().size(), c.skipped.size());
        for (std::size_t i = 0; i < c.skipped.size(); ++i) {
            EXPECT_NE(h.logs()[i].find("\"" + path + "\""), std::string::npos) << h.logs()[i];
            EXPECT_NE(h.logs()[i].find("line " + std::to_string(c.skipped[i]) + " "), std::string::npos)
                << h.logs()[i];
        }
    }
}

TEST(SettingsFileTest, AStoredSoundOffSurvivesEveryFormOfTheFile) {
    for (const char* text :
         {"isFirstTime=true\r\nSound=false\r\n", "\xEF\xBB\xBFisFirstTime=true\nSound=false\n",
          "isFirstTime=true\nSound=false\ncolour=blue\n", "isFirstTime=true\rSound=false\r",
          "isFirstTime=TRUE\nSound=FALSE\n"}) {
        SCOPED_TRACE(text);
        TempDir dir;
        const std::string path = dir.file("settings");
        writeAll(path, text);
        HarnessOptions options;
        options.settingsFile = path;
        Harness h(options);
        // Read through the global settings(), which the Harness has filled from its settingsFile
        // option. The defaults are again the opposite of what is stored.
        EXPECT_TRUE(settings().getBool("isFirstTime", false));
        EXPECT_FALSE(settings().getBool("Sound", true));
    }
}

TEST(SettingsFileTest, ASetRewritesWhatWasKeptAndDropsTheSkippedLines) {
    TempDir dir;
    const std::string path = dir.file("settings");
    writeAll(path, "\xEF\xBB\xBFLanguage=true\r\nSound=maybe\r\nisFirstTime=true\r\n");
    SettingsFile s(path);
    s.setBool("Sound", false);
    // Sound's damaged line was dropped on reading, so Sound counts as a new key and goes to the
    // end. The byte-order mark and the CR characters are not written back.
    EXPECT_EQ(readAll(path), "Language=true\nisFirstTime=true\nSound=false\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask removes the file type bits. The rewritten file must be open to its owner alone,
    // whatever mode writeAll() had given the first one.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"settings"});
}

// A settings path that exists but cannot be read. The tests run as root,
// where permissions do not stop a read, so these are things no one can read
// as a file.
struct UnreadableCase {
    const char* what;
    // Puts the unreadable thing at the path, before the Harness is made.
    std::function<void(const std::string& path)> make;
    // Run after the game has set values, to show that what stood at the path is still there as it
    // was.
    std::function<bool(const std::string& path)> unchanged;
};

// A file holding `text`, and a check that it still does.
UnreadableCase fileOf(const char* what, const std::string& text) {
    // Both lambdas hold their own copy of the text, since they are called long after this
    // function's argument is gone. Binary mode keeps every byte as given.
    return {what, [text](const std::string& p) { std::ofstream(p, std::ios::binary) << text; },
            [text](const std::string& p) { return readAll(p) == text; }};
}

// What the window's settings would be in UTF-16, with its mark and without.
std::string utf16(const std::string& ascii, bool mark) {
    std::string out = mark ? "\xFF\xFE" : "";
    // Little-endian: the letter comes first, then its zero byte. The braces build a string of
    // these two characters; with parentheses the letter would be taken as a count.
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

// Good settings in plain text, so the cases built from it are unreadable only through their size,
// their encoding or the one bad line added. It must stay above kUnreadable, which uses it while
// static objects are initialised in order of definition.
const std::string kSoundOff = "isFirstTime=true\nSound=false\n";

// The big-endian text is made by shifting the little-endian one by a byte: for "ab", a 0 b 0 loses
// its last zero and gains one in front, giving 0 a 0 b.
const UnreadableCase kUnreadable[] = {
    {"a folder", [](const std::string& p) { fs::create_directory(p); },
     [](const std::string& p) { return fs::is_directory(p) && fs::is_empty(p); }},
    {"a pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
     [](const std::string& p) { return fs::is_fifo(p); }},
    {"a link to itself", [](const std::string& p) { fs::create_symlink(p, p); },
     [](const std::string& p) { return fs::is_symlink(p) && fs::read_symlink(p) == p; }},
    // Read whole, a gigabyte took seconds and gigabytes of memory; this one
    // is sparse, so it costs the disk nothing.
    {"a file of 1 GiB", [](const std::string& p) { fs::resize_file((std::ofstream(p), p), 1ull << 30); },
     [](const std::string& p) { return fs::file_size(p) == 1ull << 30; }},
    fileOf("one byte over 64 KiB", kSoundOff + std::string(kMaxSettingsBytes + 1 - kSoundOff.size(), '\n')),
    fileOf("UTF-16 with its mark", utf16(kSoundOff, true)),
    fileOf("UTF-16 without one", utf16(kSoundOff, false)),
    fileOf("UTF-16 big-endian",
           "\xFE\xFF" + std::string(1, '\0') + utf16(kSoundOff, false).substr(0, 2 * kSoundOff.size() - 1)),
    fileOf("Latin-1", "isFirstTime=true\nSound=false\ncaf\xE9=true\n"),
};

TEST(SettingsFileTest, AFileThatCannotBeReadIsNeverOverwrittenAndTheGamePlaysOnTheDefaults) {
    for (const UnreadableCase& c : kUnreadable) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("settings");
        // Made before the Harness, which opens the path as it starts. For the pipe, a plain
        // blocking open would wait for a writer that never comes, and the test would hang.
        c.make(path);
        HarnessOptions options;
        options.settingsFile = path;
        Harness h(options);
        EXPECT_FALSE(h.settings().writesFile());
        // Several of the files hold the line isFirstTime=true, so getting the default false shows
        // that nothing at all is taken from a file judged unreadable.
        EXPECT_FALSE(settings().getBool("isFirstTime", false));
        // The first launch's writes hold for the session only.
        settings().setBool("isFirstTime", true);
        settings().setBool("Sound", true);
        EXPECT_TRUE(settings().getBool("isFirstTime", false));
        // Checked after two sets, each of which would have rewritten a readable file.
        EXPECT_TRUE(c.unchanged(path));
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"settings"});
        // Said once, at the start, naming the file.
        ASSERT_EQ(h.logs().size(), 1u);
        EXPECT_NE(h.logs()[0].find("\"" + path + "\""), std::string::npos) << h.logs()[0];
        EXPECT_NE(h.logs()[0].find("defaults"), std::string::npos) << h.logs()[0];
    }
}

TEST(SettingsFileTest, AFileOfExactly64KiBIsRead) {
    TempDir dir;
    const std::string path = dir.file("settings");
    // The good text is 29 bytes, and line ends fill the rest up to the limit. One more byte makes
    // the case in kUnreadable that is refused.
    writeAll(path, kSoundOff + std::string(kMaxSettingsBytes - kSoundOff.size(), '\n'));
    SettingsFile s(path);
    EXPECT_TRUE(s.writesFile());
    EXPECT_FALSE(s.getBool("Sound", true));
}

TEST(SettingsFileTest, ASetThatWouldMakeTheFileTooLargeToReadLeavesItAsItIs) {
    TempDir dir;
    const std::string path = dir.file("settings");
    // 64 KiB to the byte, its last line without its end.
    const std::string text = std::string(kMaxSettingsBytes - 12, 'k') + "=true\nx=true";
    writeAll(path, text);
    SettingsFile s(path);
    ASSERT_TRUE(s.writesFile());
    // Rewriting would add two bytes: "false" is a letter longer than "true", and the last line
    // would get its end. The value changes in memory, but the file stays.
    s.setBool("x", false);
    EXPECT_FALSE(s.getBool("x", true));
    EXPECT_EQ(readAll(path), text);
}

TEST(SettingsFileTest, WholeNumbersAreKeptBesideTheBooleansAndAKeyHoldsOneOrTheOther) {
    const ParsedSettings parsed =
        parseSettings("Sound=false\nlockEnd=1712345678901\nneg = -42\nbig=1234567890123456789\n");
    // Booleans and numbers are kept in separate lists, each compared in the order of the file.
    EXPECT_EQ(parsed.values, (SettingValues{{"Sound", false}}));
    EXPECT_EQ(parsed.numbers, (SettingNumbers{{"lockEnd", 1712345678901}, {"neg", -42}}));
    // The limit goes by digits: 1234567890123456789 would still fit in 64 bits, but other numbers
    // of 19 digits would not, so all of that length are refused.
    EXPECT_EQ(parsed.skippedLines, std::vector<int>{4}) << "19 digits may not fit: not a number";
    EXPECT_EQ(formatSettings(parsed), "Sound=false\nlockEnd=1712345678901\nneg=-42\n");

    TempDir dir;
    const std::string path = dir.file("settings");
    {
        SettingsFile s(path);
        s.setNumber("lockEnd", 5);
        EXPECT_EQ(readAll(path), "lockEnd=5\n");
        // Setting a boolean removes the number under the same key, and setNumber() below does the
        // reverse, so a key never has two lines in the file.
        s.setBool("lockEnd", true);
        EXPECT_EQ(s.getNumber("lockEnd"), std::nullopt);
        s.setNumber("lockEnd", 7);
        // Asked with both defaults, because a single answer could not tell a default from a stored
        // boolean.
        EXPECT_TRUE(s.getBool("lockEnd", true)) << "a number is no boolean: the default";
        EXPECT_FALSE(s.getBool("lockEnd", false));
        s.setBool("Sound", false);
    }
    SettingsFile again(path);
    EXPECT_EQ(again.getNumber("lockEnd"), 7);
    // Setting no value removes the key, and its line disappears from the file.
    again.setNumber("lockEnd", std::nullopt);
    EXPECT_EQ(readAll(path), "Sound=false\n");
}

TEST(SettingsFileTest, AKeyWithAnEqualsSignInsideReadsBackAsWritten) {
    TempDir dir;
    const std::string path = dir.file("settings");
    {
        SettingsFile s(path);
        s.setBool("a=b", true);
        // Written as "===false". Splitting at the last '=' gives back the key "==".
        s.setBool("==", false);
        s.setNumber("lock=end", 12);
    }
    SettingsFile again(path);
    EXPECT_TRUE(again.getBool("a=b", false));
    EXPECT_FALSE(again.getBool("==", true));
    EXPECT_EQ(again.getNumber("lock=end"), 12);
    // Splitting "a=b=true" at the first '=' would have made a key "a".
    EXPECT_FALSE(again.getBool("a", false));
}

TEST(SettingsFileTest, KeysThatWouldReadBackOtherwiseAreNotWritten) {
    SettingsTable t;
    // Each key would come back changed or do harm: an empty one makes a bad line, " Sound" loses
    // its blank and becomes Sound, CR and LF break the line in two, a leading mark is dropped at
    // the start of the file, and a byte that is not UTF-8 makes the whole file unreadable.
    for (const char* key : {"", " Sound", "a\rb", "a\nb", "\xEF\xBB\xBFSound", "caf\xE9"})
        t.setBool(key, true);
    t.setBool("Sound", false);
    // The table accepts the other keys; it is the formatting that leaves them out.
    EXPECT_EQ(formatSettings(t), "Sound=false\n");
}

TEST(SettingsTest, AMissingFileIsAFirstLaunchWithoutAWarning) {
    TempDir dir;
    HarnessOptions options;
    options.settingsFile = dir.file("none-yet.txt");
    Harness h(options);
    // A missing file differs from one that exists but cannot be read, which logs a line.
    EXPECT_TRUE(h.logs().empty());
    EXPECT_TRUE(settings().getBool("isFirstTime", true));
}

TEST(SettingsTest, EverySetIsTraced) {
    Harness h;
    settings().setBool("isFirstTime", false);
    const auto sets = h.recorder().ofKind("setting");
    // Fatal, since the next line reads the first element.
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].toJson(), R"({"t":0.000,"event":"setting","key":"isFirstTime","value":false})");
}

// ---- JNI stand-ins ------------------------------------------------------------------

TEST(JniRegistryTest, AFailedLookUpReturnsNothingHoldsNoReferenceAndIsTraced) {
    Harness h;
    JniBridge::MethodInfo info;
    EXPECT_FALSE(jni().getStaticMethodInfo(info, "org/example/Missing", "showAd", "()V"));
    // After a failed look-up both handles are null, which is what the two calls below are given.
    EXPECT_EQ(info.classRef, nullptr);
    EXPECT_EQ(info.methodId, nullptr);
    jni().callStaticVoidMethod(info, {});  // harmless
    EXPECT_EQ(jni().callStaticStringMethod(info), "");
    EXPECT_EQ(h.jni().liveLocalRefs(), 0);
    // A call through an empty MethodInfo is not recorded as a call.
    EXPECT_TRUE(h.jni().calls().empty());
    const auto lookups = h.recorder().ofKind("jni");
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(
        lookups[0].toJson(),
        R"({"t":0.000,"event":"jni","class":"org/example/Missing","method":"showAd","signature":"()V","found":false})");
}

TEST(JniRegistryTest, ARegisteredMethodIsFoundCalledWithItsArgumentsAndItsReferenceReleased) {
    Harness h;
    std::vector<std::int32_t> got;
    // A method is registered under class, name and signature together. "(IIII)V" takes four ints
    // and returns nothing, matching the four values passed below.
    h.jni().registerVoid("org/example/Ads", "showIcon", "(IIII)V",
                         [&](const std::vector<std::int32_t>& a) { got = a; });
    h.jni().registerString("org/example/Ads", "name", "()Ljava/lang/String;",
                           [] { return std::string("ads"); });
    JniBridge::MethodInfo info;
    ASSERT_TRUE(jni().getStaticMethodInfo(info, "org/example/Ads", "showIcon", "(IIII)V"));
    // A successful look-up holds one local reference until deleteLocalRef() is called with the
    // same info.
    EXPECT_EQ(h.jni().liveLocalRefs(), 1);
    jni().callStaticVoidMethod(info, {1, 2, 3, 4});
    EXPECT_EQ(got, (std::vector<std::int32_t>{1, 2, 3, 4}));
    jni().deleteLocalRef(info);
    jni().deleteLocalRef(info);  // twice is harmless
    EXPECT_EQ(h.jni().liveLocalRefs(), 0);

    JniBridge::MethodInfo wrongSignature;
    // The class and name are right, but the signature differs from the registered one, so nothing
    // is found.
    EXPECT_FALSE(jni().getStaticMethodInfo(wrongSignature, "org/example/Ads", "showIcon", "()V"));
    JniBridge::MethodInfo text;
    ASSERT_TRUE(jni().getStaticMethodInfo(text, "org/example/Ads", "name", "()Ljava/lang/String;"));
    EXPECT_EQ(jni().callStaticStringMethod(text), "ads");
    jni().deleteLocalRef(text);
    ASSERT_EQ(h.jni().calls().size(), 2u);
    EXPECT_EQ(h.jni().calls()[0].name, "showIcon");
    // Failed look-ups are listed too: showIcon, the wrong signature at index 1, then name. Only
    // the two methods that ran appear among the calls.
    ASSERT_EQ(h.jni().lookups().size(), 3u);
    EXPECT_FALSE(h.jni().lookups()[1].found);
}

TEST(JniRegistryTest, WithoutABackendTheDefaultBridgeFindsNothing) {
    // Drops whatever services an earlier test installed, so jni() gives the default bridge.
    resetServices();
    JniBridge::MethodInfo info;
    EXPECT_FALSE(jni().getStaticMethodInfo(info, "org/example/Ads", "moreApps", "()V"));
    EXPECT_EQ(info.classRef, nullptr);
}

// ---- audio, urls, logs --------------------------------------------------------------------

class AudioTest : public ::testing::Test {
protected:
    // The files need only exist, since playing is recorded and not heard. They are written before
    // the Harness is made, and the Harness is held by pointer because its options are known only
    // here.
    void SetUp() override {
        writeAll(dir.file("tap.mp3"), "not really a sound");
        writeAll(dir.file("music.mp3"), "not really music");
        HarnessOptions options;
        options.assetDir = dir.file("");
        h = std::make_unique<Harness>(options);
    }
    std::vector<std::string> trace() const {
        std::vector<std::string> lines;
        for (const auto& e : h->recorder().events()) lines.push_back(e.toJson());
        return lines;
    }
    // Declared before the Harness so that it is destroyed after it, and the asset folder outlives
    // its user.
    TempDir dir;
    std::unique_ptr<Harness> h;
};

TEST_F(AudioTest, EffectsAndMusicAreRecordedInOrder) {
    audio().playBackgroundMusic("music.mp3", true);
    const unsigned tap = audio().playEffect("tap.mp3", false, 1.0f, 0.0f, 1.0f);
    const unsigned loop = audio().playEffect("tap.mp3", true, 1.0f, 0.0f, 1.0f);
    // 0 is the answer for an effect that was not played, so a real one needs another number.
    EXPECT_NE(tap, 0u);
    EXPECT_NE(loop, tap);
    // The one-shot is not listed as active even right after it starts; only the looping effect is.
    EXPECT_EQ(h->audio().activeEffects(), std::vector<unsigned>{loop});
    audio().pauseAllEffects();
    audio().pauseBackgroundMusic();
    EXPECT_TRUE(h->audio().musicPaused());
    audio().resumeBackgroundMusic();
    audio().resumeAllEffects();
    audio().stopAllEffects();
    EXPECT_TRUE(h->audio().activeEffects().empty());
    EXPECT_EQ(trace(), (std::vector<std::string>{
                           R"({"t":0.000,"event":"music","file":"music.mp3","loop":true})",
                           R"({"t":0.000,"event":"effect","file":"tap.mp3","loop":false})",
                           R"({"t":0.000,"event":"effect","file":"tap.mp3","loop":true})",
                           R"({"t":0.000,"event":"effects_paused"})",
                           R"({"t":0.000,"event":"music_paused"})",
                           R"({"t":0.000,"event":"music_resumed"})",
                           R"({"t":0.000,"event":"effects_resumed"})",
                           R"({"t":0.000,"event":"effects_stopped"})",
                       }));
}

TEST_F(AudioTest, AnEmptyOrMissingFilePlaysNothingAndAMissingOneIsNamedOnce) {
    EXPECT_EQ(audio().playEffect("", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio().playEffect("nope.mp3", false, 1, 0, 1), 0u);
    // Asked for a second time, the missing file again returns 0 but adds no second log line. Empty
    // names add none at all.
    EXPECT_EQ(audio().playEffect("nope.mp3", false, 1, 0, 1), 0u);
    audio().playBackgroundMusic("", true);
    EXPECT_TRUE(h->audio().effects().empty());
    EXPECT_EQ(h->audio().musicFile(), "");
    ASSERT_EQ(h->logs().size(), 1u);
    EXPECT_NE(h->logs()[0].find("nope.mp3"), std::string::npos);
}

TEST_F(AudioTest, EventTimesAreTheVirtualClock) {
    h->runScene(Scene::create());
    h->advance(5.5);
    audio().playEffect("tap.mp3", false, 1, 0, 1);
    // 5.5 s is 330 frames. The time shown is one frame later, 331 / 60 = 5.517, and not a reading
    // of the real clock.
    EXPECT_EQ(h->recorder().ofKind("effect").back().toJson(),
              R"({"t":5.517,"event":"effect","file":"tap.mp3","loop":false})");
}

TEST(ServicesTest, UrlsAndLogLinesAreRecordedAndFormattedPrintfStyle) {
    Harness h;
    openUrl("https://example.org/more?a=1&b=\"2\"");
    // "%.0f" rounds to the nearest whole number: 383.6 becomes 384 and 511.2 becomes 511.
    log("Vec2(%.0f,%.0f)", 383.6, 511.2);
    EXPECT_EQ(h.urls(), std::vector<std::string>{"https://example.org/more?a=1&b=\"2\""});
    EXPECT_EQ(h.logs(), std::vector<std::string>{"Vec2(384,511)"});
    const auto urls = h.recorder().ofKind("url");
    ASSERT_EQ(urls.size(), 1u);
    // Quotes are escaped only in the JSON text; get() returns the address as it was passed.
    EXPECT_EQ(urls[0].toJson(), R"({"t":0.000,"event":"url","url":"https://example.org/more?a=1&b=\"2\""})");
    EXPECT_EQ(urls[0].get("url"), "https://example.org/more?a=1&b=\"2\"");
}

TEST(ServicesTest, ALongLogLineIsKeptWhole) {
    Harness h;
    const std::string word(1000, 'x');
    log("%s|%s", word.c_str(), word.c_str());
    ASSERT_EQ(h.logs().size(), 1u);
    // 1000 letters, the bar and 1000 more letters: formatting into a shorter fixed buffer would
    // cut this off.
    EXPECT_EQ(h.logs()[0].size(), 2001u);
}

// ---- random ------------------------------------------------------------------------------

TEST(RandomTest, TheSharedEngineRepeatsItsDrawsForTheSameSeedAndStaysInRange) {
    // Seeds again on every call, so each list depends on its seed alone and not on draws made
    // before.
    auto draws = [](std::uint32_t seed) {
        seedRandom(seed);
        std::vector<int> v;
        for (int i = 0; i < 200; ++i) v.push_back(randomInt(1, 3));
        return v;
    };
    const std::vector<int> a = draws(42), b = draws(42), c = draws(43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    const std::set<int> seen(a.begin(), a.end());
    // Both ends of the range are included: 200 draws from 1 to 3 give all three values and nothing
    // outside.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(RandomTest, TheHarnessSeedsTheSharedEngineFromItsOptions) {
    std::vector<int> first, second;
    for (std::vector<int>* out : {&first, &second}) {
        HarnessOptions options;
        options.seed = 7;
        // Making the Harness resets the shared engine to options.seed, so the second round starts
        // where the first did although 20 numbers were drawn in between.
        Harness h(options);
        for (int i = 0; i < 20; ++i) out->push_back(randomInt(0, 1000));
    }
    EXPECT_EQ(first, second);
}

TEST(RandomTest, SecureRandomNumbersSpreadOverEveryBit) {
    constexpr int kDraws = 4096;
    int ones[32] = {};
    std::set<std::uint32_t> distinct;
    for (int i = 0; i < kDraws; ++i) {
        const std::uint32_t v = secureRandom32();
        distinct.insert(v);
        // Adds bit number `bit` of the draw, 0 or 1, to its own counter.
        for (int bit = 0; bit < 32; ++bit) ones[bit] += (v >> bit) & 1u;
    }
    // Each bit is set in about half of the draws (the bounds are more than
    // eight standard deviations out), and repeats are rare.
    for (int bit = 0; bit < 32; ++bit) {
        // The bounds come to 1638 and 2457 around an expected 2048, with a standard deviation of
        // 32.
        EXPECT_GT(ones[bit], kDraws * 2 / 5) << "bit " << bit;
        EXPECT_LT(ones[bit], kDraws * 3 / 5) << "bit " << bit;
    }
    // Allows up to 9 repeats. Among 4096 draws from 2^32 values about 0.002 are expected, so a
    // failure points to the source and not to chance.
    EXPECT_GT(distinct.size(), static_cast<std::size_t>(kDraws - 10));
}

}  // namespace
}  // namespace engine
