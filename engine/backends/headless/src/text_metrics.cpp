#include "text_metrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>

namespace engine::headless {
namespace {

// FreeType's 26.6 fixed point to whole pixels, as SDL2_ttf rounds them.
int floorPixels(long v) { return static_cast<int>((v & -64) / 64); }
int ceilPixels(long v) { return floorPixels(v + 63); }

// SDL2_ttf's choice: UCS-4 Unicode first, then any other Unicode map.
void chooseCharmap(FT_Face face) {
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap c = face->charmaps[i];
        if (c->platform_id == 3 && c->encoding_id == 10) {
            FT_Set_Charmap(face, c);
            return;
        }
    }
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap c = face->charmaps[i];
        if ((c->platform_id == 3 && (c->encoding_id == 1 || c->encoding_id == 0)) ||
            (c->platform_id == 2 && c->encoding_id == 1) || c->platform_id == 0) {
            FT_Set_Charmap(face, c);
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
    FT_Library ft = nullptr;
    Library() {
        if (FT_Init_FreeType(&ft) != 0) ft = nullptr;
    }
    ~Library() {
        if (ft) FT_Done_FreeType(ft);
    }
};

struct TextMetrics::Font {
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    int ascent = 0;  // pixels
    int height = 0;  // pixels
    ~Font() {
        if (shaper) hb_font_destroy(shaper);
        if (face) FT_Done_Face(face);
    }
};

TextMetrics::TextMetrics() : library_(std::make_unique<Library>()) {}

TextMetrics::~TextMetrics() {
    fonts_.clear();  // before the library they belong to
}

TextMetrics::Font* TextMetrics::font(const std::string& path, int pointSize) {
    const auto key = std::make_pair(path, pointSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    // A font that cannot be read is remembered too, so it is not retried
    // for every label.
    auto f = std::make_unique<Font>();
    if (library_->ft && FT_New_Face(library_->ft, path.c_str(), 0, &f->face) == 0 &&
        FT_IS_SCALABLE(f->face)) {
        chooseCharmap(f->face);
        f->shaper = hb_ft_font_create(f->face, nullptr);
        hb_ft_font_set_load_flags(f->shaper, kLoadFlags);
        if (FT_Set_Char_Size(f->face, 0, static_cast<FT_F26Dot6>(pointSize) * 64, 0, 0) == 0) {
            const FT_Fixed scale = f->face->size->metrics.y_scale;
            f->ascent = ceilPixels(FT_MulFix(f->face->ascender, scale));
            f->height = ceilPixels(FT_MulFix(f->face->ascender - f->face->descender, scale));
            hb_ft_font_changed(f->shaper);
        } else {
            hb_font_destroy(f->shaper);
            f->shaper = nullptr;
        }
    }
    Font* made = f->shaper ? f.get() : nullptr;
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
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
    hb_buffer_add_utf8(buffer, text.c_str(), -1, 0, -1);
    hb_shape(f->shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);

    // The pen in 26.6; the box in pixels, from the origin and the font's
    // height at the least.
    long x = 0, y = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = f->height;
    bool loaded = true;
    for (unsigned g = 0; g < count && loaded; ++g) {
        loaded = FT_Load_Glyph(f->face, info[g].codepoint, kLoadFlags) == 0;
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
    hb_buffer_destroy(buffer);
    if (!loaded) return false;
    maxX = std::max(maxX, floorPixels(x));  // a line of spaces still has its advance
    width = maxX - minX;
    height = maxY - minY;
    return width != 0;
}

}  // namespace engine::headless
