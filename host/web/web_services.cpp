/*
 * Joins the engine's services to the browser through small JavaScript functions that trade UTF-8
 * strings and pixels with the program's memory. Settings are read once, in the constructor, and
 * written whole after a change; stored_ turns false for the rest of the visit when storage fails
 * or its text cannot be read. A level's files go out as one joined string, and the end of the
 * fetch returns through an exported function. A decoded picture is taken in two calls, the first
 * to ask and the second to copy.
 */
#include "web_services.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/sdl_services.h"

namespace {

// The stored text in a new malloc'ed string; null when there is none.
// `*failed` is set when the page has no usable storage.
// clang-format off
EM_JS(char*, storageRead, (const char* key, int* failed), {
    try {
        // Touching localStorage can itself throw where the page may not use it, so it stands
        // inside the try.
        const text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) return 0;
        const size = lengthBytesUTF8(text) + 1;
        // lengthBytesUTF8 leaves out the closing zero, hence the 1 added above. The buffer belongs
        // to the caller, who frees it.
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        // HEAP32 counts in 4-byte units, so address 64 is index 16.
        HEAP32[failed >> 2] = 1;
        return 0;
    }
});

EM_JS(int, storageWrite, (const char* key, const char* text), {
    try {
        // setItem throws when the storage is full or forbidden; both come back as 0.
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, openInNewTab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

// `joined`: a line a file, its name and its source with a tab between. They
// are the build's own file names, each a plain name of the assets folder.
EM_JS(void, fetchIntoAssets, (int level, const char* joined), {
    const report = (ok, why) => {
        const size = lengthBytesUTF8(why) + 1;
        const text = _malloc(size);
        stringToUTF8(why, text, size);
        _velmora_level_files_came(level, ok, text);
        _free(text);
    };
    const one = ([name, source]) => fetch("assets/" + encodeURIComponent(source), { signal: AbortSignal.timeout(30000) })
        .then((response) => {
            if (!response.ok) throw new Error("status " + response.status);
            return response.arrayBuffer();
        })
        .then((bytes) => FS.writeFile("/assets/" + name, new Uint8Array(bytes)))
        .catch((e) => {
            throw new Error(source + " (" + (e && e.name === "TimeoutError" ? "no answer in 30 s" : e.message) + ")");
        });
    const files = UTF8ToString(joined).split("\n").map((line) => line.split("\t"));
    Promise.all(files.map(one)).then(() => report(1, ""), (e) => report(0, e.message));
});
// 1 when the browser decoded the picture at `path` (title_pictures.js) at
// `width` x `height`, 0 when not; given `out`, the pixels are also written
// there and given up.
EM_JS(int, takeBrowserPicture, (const char* path, int width, int height, unsigned char* out), {
    const pictures = Module.velmoraPictures;
    const key = UTF8ToString(path);
    const picture = pictures && pictures.get(key);
    if (!picture || picture.width !== width || picture.height !== height) return 0;
    if (out) {
        // `out` must already have room for the whole picture. Once copied, the entry is deleted,
        // so a second request for the same path gets 0.
        HEAPU8.set(picture.pixels, out);
        pictures.delete(key);
        Module.velmoraPicturesTaken.push(key);
    }
    return 1;
});
EM_JS(void, titlePicturesSettled, (), {
    Module.velmoraTitlePicturesSettled(() => _velmora_start());
});
// clang-format on

}  // namespace

namespace web {

// ---- settings ------------------------------------------------------------------

BrowserSettings::BrowserSettings(std::string storageKey) : key_(std::move(storageKey)) {
    // Null comes back both for a key not stored yet and for unusable storage; `failed` tells them
    // apart.
    int failed = 0;
    char* text = storageRead(key_.c_str(), &failed);
    if (failed) {
        stored_ = false;
        engine::logTag(engine::LogLevel::Warning, "settings",
                       "the page has no local storage: settings are kept for this visit only");
        return;
    }
    // stored_ stays true here, so the first set creates the entry.
    if (!text) return;  // the first visit
    engine::ParsedSettings parsed = engine::parseSettings(text);
    std::free(text);
    if (!parsed.unreadable.empty()) {
        // Keeps store() from writing over the unreadable text with a table that starts out empty.
        stored_ = false;
        engine::logTag(engine::LogLevel::Warning, "settings",
                       "cannot read stored settings \"%s\" (%s); playing on the defaults this visit and "
                       "leaving them as they are",
                       key_.c_str(), parsed.unreadable.c_str());
        return;
    }
    // A bad line does not stop the others: storing stays on, and the next store() writes a text
    // made from the table alone.
    for (const int line : parsed.skippedLines)
        engine::logTag(engine::LogLevel::Warning, "settings",
                       "stored settings \"%s\" line %d is not KEY=true, KEY=false or KEY=NUMBER; the line is "
                       "skipped",
                       key_.c_str(), line);
    table_.values = std::move(parsed.values);
    table_.numbers = std::move(parsed.numbers);
}

bool BrowserSettings::getBool(const std::string& key, bool defaultValue) {
    return table_.getBool(key, defaultValue);
}

void BrowserSettings::setBool(const std::string& key, bool value) {
    table_.setBool(key, value);
    store();
}

void BrowserSettings::setNumber(const std::string& key, std::optional<std::int64_t> value) {
    // An unchanged number spares a write of the whole text; two empty optionals count as equal
    // too.
    if (table_.getNumber(key) == value) return;
    table_.setNumber(key, value);
    store();
}

void BrowserSettings::store() {
    if (!stored_) return;
    const std::string text = engine::formatSettings(table_);
    // Stored, it would be refused when read: the storage keeps what it has.
    if (text.size() > engine::kMaxSettingsBytes) return;
    // The first failed write turns storing off, so later sets neither try again nor repeat the
    // warning.
    if (!storageWrite(key_.c_str(), text.c_str())) {
        stored_ = false;
        engine::logTag(engine::LogLevel::Warning, "settings",
                       "cannot keep settings in the page's local storage: they last for this visit only");
    }
}

// ---- links -----------------------------------------------------------------------

void TabUrlOpener::openUrl(const std::string& url) {
    if (!engine::sdl::isWebLink(url)) {
        engine::logTag(engine::LogLevel::Warning, "url",
                       "not opening '%s': only http and https links are opened", url.c_str());
        return;
    }
    openInNewTab(url.c_str());
}

// ---- a level's files -------------------------------------------------------------

void fetchLevelFiles(int whichLevel, const std::vector<PageLevelFiles::File>& files) {
    // Both fields are written even when they are equal, since the JavaScript splits each line at
    // the tab. `files` must not be empty: the empty string would split into one entry without a
    // source. PageLevelFiles::fetch() returns before its callback when nothing is wanted.
    std::string joined;
    for (const PageLevelFiles::File& f : files)
        joined += (joined.empty() ? "" : "\n") + f.name + "\t" + f.source;
    // The JavaScript makes its own string from `joined` before the fetches start, so the buffer
    // may go when this returns.
    fetchIntoAssets(whichLevel, joined.c_str());
}

// ---- pictures the browser decoded ------------------------------------------------

bool takeDecodedPicture(const std::string& path, int width, int height, std::vector<std::uint8_t>& pixels) {
    // With a null `out` this asks without taking, so a refusal leaves `pixels` at its old size.
    if (!takeBrowserPicture(path.c_str(), width, height, nullptr)) return false;
    // Four bytes a pixel: 640 x 480 needs 1,228,800. The casts make the product a size_t rather
    // than an int, and data() is read after the resize because that may move the buffer.
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return takeBrowserPicture(path.c_str(), width, height, pixels.data()) != 0;
}

void whenTitlePicturesSettled() { titlePicturesSettled(); }

// ---- log lines -------------------------------------------------------------------

void ConsoleLogger::write(engine::LogLevel level, const std::string& tag, const std::string& text) {
    // Both tables are indexed by the number of the level, so their order must match
    // engine::LogLevel, and a new level needs an entry in each. A warning tagged "settings" prints
    // as "W/settings: " and its text.
    static const int kFlags[] = {EM_LOG_CONSOLE, EM_LOG_CONSOLE | EM_LOG_INFO, EM_LOG_CONSOLE | EM_LOG_WARN,
                                 EM_LOG_CONSOLE | EM_LOG_ERROR};
    static const char kLetters[] = {'D', 'I', 'W', 'E'};
    const int i = static_cast<int>(level);
    emscripten_log(kFlags[i], "%c/%s: %s", kLetters[i], tag.c_str(), text.c_str());
}

}  // namespace web
