#include "text_metrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <dlfcn.h>
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>

namespace engine::headless {
namespace {

// FreeType and HarfBuzz are opened when the first font is, not linked: most
// headless runs measure no text, and the two libraries with what they load
// (GLib, PCRE2, libpng, Brotli, Graphite) were most of a run's start. Each
// function is taken by its name with the type its header gives it.
struct TextLibraries {
    void* freetype = nullptr;
    void* harfbuzz = nullptr;
    decltype(&::FT_Init_FreeType) FT_Init_FreeType = nullptr;
    decltype(&::FT_Done_FreeType) FT_Done_FreeType = nullptr;
    decltype(&::FT_New_Face) FT_New_Face = nullptr;
    decltype(&::FT_Done_Face) FT_Done_Face = nullptr;
    decltype(&::FT_Set_Charmap) FT_Set_Charmap = nullptr;
    decltype(&::FT_Set_Char_Size) FT_Set_Char_Size = nullptr;
    decltype(&::FT_MulFix) FT_MulFix = nullptr;
    decltype(&::FT_Load_Glyph) FT_Load_Glyph = nullptr;
    decltype(&::hb_ft_font_create) hb_ft_font_create = nullptr;
    decltype(&::hb_ft_font_set_load_flags) hb_ft_font_set_load_flags = nullptr;
    decltype(&::hb_ft_font_changed) hb_ft_font_changed = nullptr;
    decltype(&::hb_font_destroy) hb_font_destroy = nullptr;
    decltype(&::hb_buffer_create) hb_buffer_create = nullptr;
    decltype(&::hb_buffer_destroy) hb_buffer_destroy = nullptr;
    decltype(&::hb_buffer_set_direction) hb_buffer_set_direction = nullptr;
    decltype(&::hb_buffer_set_script) hb_buffer_set_script = nullptr;
    decltype(&::hb_buffer_add_utf8) hb_buffer_add_utf8 = nullptr;
    decltype(&::hb_shape) hb_shape = nullptr;
    decltype(&::hb_buffer_get_glyph_infos) hb_buffer_get_glyph_infos = nullptr;
    decltype(&::hb_buffer_get_glyph_positions) hb_buffer_get_glyph_positions = nullptr;

    bool open() {
        // The sonames of the ABI the headers describe.
        freetype = dlopen("libfreetype.so.6", RTLD_NOW | RTLD_LOCAL);
        harfbuzz = dlopen("libharfbuzz.so.0", RTLD_NOW | RTLD_LOCAL);
        return freetype && harfbuzz && take(freetype, FT_Init_FreeType, "FT_Init_FreeType") &&
               take(freetype, FT_Done_FreeType, "FT_Done_FreeType") &&
               take(freetype, FT_New_Face, "FT_New_Face") && take(freetype, FT_Done_Face, "FT_Done_Face") &&
               take(freetype, FT_Set_Charmap, "FT_Set_Charmap") &&
               take(freetype, FT_Set_Char_Size, "FT_Set_Char_Size") &&
               take(freetype, FT_MulFix, "FT_MulFix") && take(freetype, FT_Load_Glyph, "FT_Load_Glyph") &&
               take(harfbuzz, hb_ft_font_create, "hb_ft_font_create") &&
               take(harfbuzz, hb_ft_font_set_load_flags, "hb_ft_font_set_load_flags") &&
               take(harfbuzz, hb_ft_font_changed, "hb_ft_font_changed") &&
               take(harfbuzz, hb_font_destroy, "hb_font_destroy") &&
               take(harfbuzz, hb_buffer_create, "hb_buffer_create") &&
               take(harfbuzz, hb_buffer_destroy, "hb_buffer_destroy") &&
               take(harfbuzz, hb_buffer_set_direction, "hb_buffer_set_direction") &&
               take(harfbuzz, hb_buffer_set_script, "hb_buffer_set_script") &&
               take(harfbuzz, hb_buffer_add_utf8, "hb_buffer_add_utf8") &&
               take(harfbuzz, hb_shape, "hb_shape") &&
               take(harfbuzz, hb_buffer_get_glyph_infos, "hb_buffer_get_glyph_infos") &&
               take(harfbuzz, hb_buffer_get_glyph_positions, "hb_buffer_get_glyph_positions");
    }

private:
    template <typename F>
    static bool take(void* library, F& function, const char* name) {
        function = reinterpret_cast<F>(dlsym(library, name));
        return function != nullptr;
    }
};

// Opened once for the process, and kept: GLib, under HarfBuzz, may still
// have code to run at the process's exit. Null when either library or one
// of its functions is not there (then no font can be read).
const TextLibraries* textLibraries() {
    static TextLibraries libraries;
    static const bool opened = libraries.open();
    return opened ? &libraries : nullptr;
}

// FreeType's 26.6 fixed point to whole pixels, as SDL2_ttf rounds them.
int floorPixels(long v) { return static_cast<int>((v & -64) / 64); }
int ceilPixels(long v) { return floorPixels(v + 63); }

// SDL2_ttf's choice: UCS-4 Unicode first, then any other Unicode map.
void chooseCharmap(const TextLibraries& lib, FT_Face face) {
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap c = face->charmaps[i];
        if (c->platform_id == 3 && c->encoding_id == 10) {
            lib.FT_Set_Charmap(face, c);
            return;
        }
    }
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap c = face->charmaps[i];
        if ((c->platform_id == 3 && (c->encoding_id == 1 || c->encoding_id == 0)) ||
            (c->platform_id == 2 && c->encoding_id == 1) || c->platform_id == 0) {
            lib.FT_Set_Charmap(face, c);
            return;
        }
    }
}

constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// A glyph's box as SDL2_ttf keeps it: from the loaded (not rendered) glyph's
// metrics, in whole pixels.
struct GlyphBox {
    int left = 0, top = 0, width = 0, rows = 0;
};

GlyphBox boxOf(FT_GlyphSlot slot) {
    GlyphBox b{slot->bitmap_left, slot->bitmap_top, static_cast<int>(slot->bitmap.width),
               static_cast<int>(slot->bitmap.rows)};
    if (b.left == 0 && b.top == 0 && b.width == 0 && b.rows == 0) {
        const FT_Glyph_Metrics& m = slot->metrics;
        const int minX = floorPixels(m.horiBearingX);
        const int maxX = ceilPixels(m.horiBearingX + m.width);
        const int maxY = floorPixels(m.horiBearingY);
        const int minY = maxY - ceilPixels(m.height);
        b = {minX, maxY, maxX - minX, maxY - minY};
    }
    return b;
}

}  // namespace

struct TextMetrics::Library {
    const TextLibraries* lib = textLibraries();
    FT_Library ft = nullptr;
    Library() {
        if (!lib || lib->FT_Init_FreeType(&ft) != 0) ft = nullptr;
    }
    ~Library() {
        if (ft) lib->FT_Done_FreeType(ft);
    }
};

struct TextMetrics::Font {
    const TextLibraries& lib;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    int ascent = 0;  // pixels
    int height = 0;  // pixels
    explicit Font(const TextLibraries& libraries) : lib(libraries) {}
    ~Font() {
        if (shaper) lib.hb_font_destroy(shaper);
        if (face) lib.FT_Done_Face(face);
    }
};

TextMetrics::TextMetrics() = default;

TextMetrics::~TextMetrics() {
    fonts_.clear();  // before the library they belong to
}

TextMetrics::Font* TextMetrics::font(const std::string& path, int pointSize) {
    const auto key = std::make_pair(path, pointSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    // FreeType is started with the first font.
    if (!library_) library_ = std::make_unique<Library>();
    // A font that cannot be read is remembered too, so it is not retried
    // for every label.
    std::unique_ptr<Font> f;
    if (library_->ft) {
        const TextLibraries& lib = *library_->lib;
        f = std::make_unique<Font>(lib);
        if (lib.FT_New_Face(library_->ft, path.c_str(), 0, &f->face) == 0 && FT_IS_SCALABLE(f->face)) {
            chooseCharmap(lib, f->face);
            f->shaper = lib.hb_ft_font_create(f->face, nullptr);
            lib.hb_ft_font_set_load_flags(f->shaper, kLoadFlags);
            if (lib.FT_Set_Char_Size(f->face, 0, static_cast<FT_F26Dot6>(pointSize) * 64, 0, 0) == 0) {
                const FT_Fixed scale = f->face->size->metrics.y_scale;
                f->ascent = ceilPixels(lib.FT_MulFix(f->face->ascender, scale));
                f->height = ceilPixels(lib.FT_MulFix(f->face->ascender - f->face->descender, scale));
                lib.hb_ft_font_changed(f->shaper);
            } else {
                lib.hb_font_destroy(f->shaper);
                f->shaper = nullptr;
            }
        }
    }
    Font* made = f && f->shaper ? f.get() : nullptr;
    if (!made) f.reset();
    fonts_.emplace(key, std::move(f));
    return made;
}

bool TextMetrics::measure(const std::string& fontPath, int pointSize, const std::string& text, int& width,
                          int& height) {
    Font* f = font(fontPath, pointSize);
    if (!f) return false;
    if (text.empty()) {
        width = 0;
        height = f->height;
        return true;
    }
    const TextLibraries& lib = f->lib;
    hb_buffer_t* buffer = lib.hb_buffer_create();
    lib.hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    lib.hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
    lib.hb_buffer_add_utf8(buffer, text.c_str(), -1, 0, -1);
    lib.hb_shape(f->shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = lib.hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = lib.hb_buffer_get_glyph_positions(buffer, &count);

    // The pen in 26.6; the box in pixels, from the origin and the font's
    // height at the least.
    long x = 0, y = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = f->height;
    bool loaded = true;
    for (unsigned g = 0; g < count && loaded; ++g) {
        loaded = lib.FT_Load_Glyph(f->face, info[g].codepoint, kLoadFlags) == 0;
        if (!loaded) break;
        const GlyphBox box = boxOf(f->face->glyph);
        const long penX = x + pos[g].x_offset;
        const long penY = y + (static_cast<long>(f->ascent) << 6) - pos[g].y_offset;
        x += pos[g].x_advance;
        y += pos[g].y_advance;
        const int left = floorPixels(penX) + box.left;
        const int top = floorPixels(penY) - box.top;
        minX = std::min(minX, left);
        maxX = std::max(maxX, left + box.width);
        minY = std::min(minY, top);
        maxY = std::max(maxY, top + box.rows);
    }
    lib.hb_buffer_destroy(buffer);
    if (!loaded) return false;
    maxX = std::max(maxX, floorPixels(x));  // a line of spaces still has its advance
    width = maxX - minX;
    height = maxY - minY;
    return width != 0;
}

}  // namespace engine::headless
