// The GL_EXTENSIONS string: one row per extension, listed once it is complete.
#include <string.h>

#include "context/context.h"

namespace {

struct ExtensionRow {
    const char *name;
    bool windowClass;  // listed by window-class contexts too
};

// The registered names, the old abgr spelling beside them for programs that look that one up.
// The software pipeline textures with all four units, so multitexture is there with or without
// an accelerator.
// clang-format off
const ExtensionRow kExtensions[] = {
    {"GL_EXT_abgr", true},
    {"GL_EXT_ABGR", true},
    {"GL_ARB_multitexture", true},
    {"GL_ARB_vertex_buffer_object", false},
    {"GL_ARB_pixel_buffer_object", false},
    {"GL_ARB_map_buffer_range", false},
    {"GL_EXT_compiled_vertex_array", false},
    {"GL_EXT_draw_range_elements", false},
    {"GL_EXT_bgra", false},
    {"GL_EXT_packed_pixels", false},
    {"GL_EXT_texture_edge_clamp", false},
    {"GL_ARB_texture_border_clamp", false},
    {"GL_EXT_texture_lod_bias", false},
    {"GL_SGIS_generate_mipmap", false},
    {"GL_ARB_texture_non_power_of_two", false},
    {"GL_EXT_blend_color", false},
    {"GL_EXT_blend_minmax", false},
    {"GL_EXT_blend_subtract", false},
    {"GL_EXT_blend_func_separate", false},
    {"GL_EXT_blend_equation_separate", false},
    {"GL_ARB_multisample", false},
    {"GL_EXT_stencil_wrap", false},
    {"GL_ARB_texture_env_add", false},
    {"GL_EXT_texture_env_add", false},
    {"GL_ARB_texture_env_combine", false},
    {"GL_EXT_texture_env_combine", false},
    {"GL_ARB_texture_env_dot3", false},
    {"GL_EXT_texture3D", false},
    {"GL_ARB_texture_cube_map", false},
    {"GL_ARB_point_parameters", false},
    {"GL_ARB_transpose_matrix", false},
    {"GL_ARB_window_pos", false},
    {"GL_EXT_fog_coord", false},
    {"GL_EXT_rescale_normal", false},
    {"GL_EXT_secondary_color", false},
    {"GL_EXT_separate_specular_color", false},
};
// clang-format on

bool listed(const __glContextRec *ctx, const ExtensionRow &row) {
    return row.windowClass || ctx->info.apiContext;
}

}  // namespace

// Each name is followed by a blank, as programs that split the string expect.
char *__glExtensionString(__glContextRec *ctx) {
    size_t n = 1;
    for (const ExtensionRow &row : kExtensions)
        if (listed(ctx, row)) n += strlen(row.name) + 1;
    char *text = (char *)__glMalloc(ctx, n);
    if (!text) return NULL;
    char *end = text;
    for (const ExtensionRow &row : kExtensions) {
        if (!listed(ctx, row)) continue;
        size_t len = strlen(row.name);
        memcpy(end, row.name, len);
        end[len] = ' ';
        end += len + 1;
    }
    *end = '\0';
    return text;
}
