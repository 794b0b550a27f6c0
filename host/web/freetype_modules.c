/* The page's FreeType modules. SDL_ttf starts FreeType through
 * FT_Init_FreeType, which in the library (src/base/ftinit.c) adds every
 * module FreeType has: the Type 1, CFF, CID, PFR, Type 42, Windows FNT, PCF
 * and BDF drivers, their hinters, and SDF and SVG renderers, over 200 KB of
 * the page's program that it never runs. The page opens TrueType fonts only
 * (digital-7.ttf and DejaVu Sans), so these three functions stand in for
 * ftinit.c's, as FreeType's own way of choosing the modules (its
 * ftmodule.h) would with TrueType's set: the TrueType driver and its SFNT
 * tables and glyph names, the auto-hinter for fonts without hints, and the
 * anti-aliased and monochrome renderers, on the C library's memory as
 * FreeType's own system memory (ftsystem.c). With these defined here, the
 * linker takes nothing of ftinit.c, and the other modules' code stays out.
 * (FREETYPE_PROPERTIES, which ftinit.c reads from the environment, has no
 * meaning in a page.) */

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_SYSTEM_H

#include <stdlib.h>

/* Module classes of FreeType's own build, not in its public headers. */
extern const FT_Module_Class autofit_module_class;
extern const FT_Module_Class tt_driver_class;
extern const FT_Module_Class sfnt_module_class;
extern const FT_Module_Class psnames_module_class;
extern const FT_Module_Class ft_smooth_renderer_class;
extern const FT_Module_Class ft_raster1_renderer_class;

/* In the order of FreeType's own list. */
static const FT_Module_Class* const kModules[] = {
    &autofit_module_class, &tt_driver_class,          &psnames_module_class,
    &sfnt_module_class,    &ft_smooth_renderer_class, &ft_raster1_renderer_class,
};

/* As FreeType's own system memory (ftsystem.c): the C library's. */
static void* allocate(FT_Memory memory, long size) {
    (void)memory;
    return malloc((size_t)size);
}
static void release(FT_Memory memory, void* block) {
    (void)memory;
    free(block);
}
static void* reallocate(FT_Memory memory, long size, long newSize, void* block) {
    (void)memory;
    (void)size;
    return realloc(block, (size_t)newSize);
}
static struct FT_MemoryRec_ systemMemory = {NULL, allocate, release, reallocate};

void FT_Add_Default_Modules(FT_Library library) {
    for (size_t i = 0; i < sizeof kModules / sizeof kModules[0]; ++i) FT_Add_Module(library, kModules[i]);
}

FT_Error FT_Init_FreeType(FT_Library* alibrary) {
    FT_Error error = FT_New_Library(&systemMemory, alibrary);
    if (!error) FT_Add_Default_Modules(*alibrary);
    return error;
}

FT_Error FT_Done_FreeType(FT_Library library) {
    if (!library) return FT_Err_Invalid_Library_Handle;
    return FT_Done_Library(library);
}
