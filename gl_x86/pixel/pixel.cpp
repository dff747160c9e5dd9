// Pixel storage, transfer, zoom and map state, its setters and queries, and the read buffer.
#include <math.h>
#include <string.h>
#include <type_traits>
#include "context/context.h"
#include "context/invalidate.h"
#include "context/context_init.h"
#include "api/handlers.h"
#include "pixel/pixel.h"
#include "transform/bufobj.h"
#include <host/cvlib.h>

// ---- maps ------------------------------------------------------------------------------------

static bool isMapName(GLenum map) {
    // Relies on the map names being consecutive values from I_TO_I to A_TO_A. The same run is what
    // mapHead indexes by and what __glInitPixelState loops over.
    return map >= GL_PIXEL_MAP_I_TO_I && map <= GL_PIXEL_MAP_A_TO_A;
}

// I_TO_I and S_TO_S hold integers, the others floats; both kinds are 32 bits per entry.
static bool isIntegerMap(GLenum map) {
    return map == GL_PIXEL_MAP_I_TO_I || map == GL_PIXEL_MAP_S_TO_S;
}

// The map name is turned into an array index by subtraction, so GL_PIXEL_MAP_R_TO_R gives entry 6.
// There is no range check here: a name from outside must pass isMapName first, or the result
// points outside the array.
static __glPixelMapHead *mapHead(__glContextRec *ctx, GLenum map) {
    return &ctx->state.pixel_pixelMap[map - GL_PIXEL_MAP_I_TO_I];
}

// Views the table's storage as integers without converting anything. Use it only for maps that
// isIntegerMap accepts; on a colour map it would return the bit patterns of floats.
static GLint *mapInts(const __glPixelMapHead *h) { return reinterpret_cast<GLint *>(h->base); }

// Replaces the table of `map` by a fresh one of `size` zeroed entries; false when memory is out
// (the old table is kept then).
static bool replaceMap(__glContextRec *ctx, GLenum map, GLint size) {
    // All-zero bytes read as 0 and as 0.0f alike, so one allocation serves integer and colour
    // maps. It is made before the old table is released, which is why a failure leaves the map
    // usable.
    GLfloat *table = static_cast<GLfloat *>(__glCalloc(ctx, (size_t)size, sizeof(GLfloat)));
    if (!table) return false;
    __glPixelMapHead *h = mapHead(ctx, map);
    // The old base goes straight to __glFree, so a head must never hold an uninitialised pointer
    // when this runs. Pointers into the old table are dead from here on.
    __glFree(ctx, h->base);
    h->base = table;
    h->size = size;
    return true;
}

// Resets a map to a single zero entry. With size 1 each lookup lands on entry 0, so the lookup
// functions need no special case for a map the application never set.
void __glInitDefaultPixelMap(__glContextRec *ctx, GLenum map) {
    if (!isMapName(map)) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return;
    }
    if (!replaceMap(ctx, map, 1)) __glSetError(ctx, GL_OUT_OF_MEMORY);
}

static void initModes(__glPixelPackModes *m) {
    m->SwapEndian = m->LsbFirst = GL_FALSE;
    m->LineLength = m->SkipLines = m->SkipPixels = 0;
    m->Alignment = 4;
}

void __glInitPixelState(__glContextRec *ctx) {
    rasState *s = &ctx->state;
    __glPixelTransferMode *t = &s->pixel_transferMode;
    // Zero is the neutral value for the biases, index shift, index offset and both map flags. The
    // scales and zooms are neutral at one, so they must be set after this clear.
    memset(t, 0, sizeof *t);
    t->ScaleR = t->ScaleG = t->ScaleB = t->ScaleA = t->ScaleD = 1.0f;
    t->ZoomX = t->ZoomY = 1.0f;
    initModes(&s->pixel_packModes);
    initModes(&s->pixel_unpackModes);
    for (GLenum m = GL_PIXEL_MAP_I_TO_I; m <= GL_PIXEL_MAP_A_TO_A; m++)
        __glInitDefaultPixelMap(ctx, m);
    // The buffer flags are set after the context is initialised; a read of GL_BACK falls back
    // to the front buffer when there is no back buffer, as the draw buffer does.
    s->pixel_ReadBuffer = s->pixel_ReadBufferReturn = GL_BACK;
}

// Clearing base and size keeps a second call from freeing the same table twice. The lookup
// functions don't test for a missing table, so no map may be read after this until replaceMap has
// given it a new one.
void __glFreePixelState(__glContextRec *ctx) {
    for (__glPixelMapHead &h : ctx->state.pixel_pixelMap) {
        __glFree(ctx, h.base);
        h.base = nullptr;
        h.size = 0;
    }
}

GLfloat __glMapComponent(__glContextRec *ctx, GLenum map, GLfloat value) {
    const __glPixelMapHead *h = mapHead(ctx, map);
    const GLint n = h->size - 1;
    // Scales 0..1 onto entries 0..n and rounds to the nearest. With 4 entries n is 3: value 0.5
    // gives 2.0 and picks entry 2, while 0.9 gives 3.2 and is held at entry 3. Values below 0 pick
    // entry 0.
    GLfloat f = (GLfloat)n * value + 0.5f;
    GLint i = f <= 0.0f ? 0 : f >= (GLfloat)n ? n : (GLint)f;  // NaN gives 0
    return h->base[i];
}

// The fixed-point index rounded to the nearest integer and masked to the table.
static GLint tableIndex(const __glPixelMapHead *h, GLint index, GLint fraction) {
    // Bit 0x8000 is the half of a 16-bit fraction, so adding it rounds to nearest. The sum is
    // unsigned so that the largest index wraps instead of overflowing a signed integer.
    const GLuint rounded = (GLuint)index + ((fraction & 0x8000) ? 1u : 0u);
    // Masking with size - 1 wraps the index only when the size is a power of two, which
    // pixelMapArgsOk enforces for the maps looked up by index. With 4 entries, index 6 and
    // fraction 0x8000 become 7, and 7 & 3 picks entry 3; index -1 also picks entry 3.
    return (GLint)(rounded & (GLuint)(h->size - 1));
}

GLint __glMapIndex(__glContextRec *ctx, GLenum map, GLint index, GLint fraction) {
    const __glPixelMapHead *h = mapHead(ctx, map);
    return mapInts(h)[tableIndex(h, index, fraction)];
}

GLfloat __glMapIndexToColor(__glContextRec *ctx, GLenum map, GLint index, GLint fraction) {
    const __glPixelMapHead *h = mapHead(ctx, map);
    return h->base[tableIndex(h, index, fraction)];
}

void __glMapPixelColor(__glContextRec *ctx, bool index, const __glPixel &p, GLfloat v[4]) {
    v[0] = p.R, v[1] = p.G, v[2] = p.B, v[3] = p.A;
    if (index) {
        for (int k = 0; k < 4; k++)
            v[k] = __glMapIndexToColor(ctx, GL_PIXEL_MAP_I_TO_R + k, p.Index, p.Fraction);
    } else if (ctx->state.pixel_transferMode.MapColor) {
        for (int k = 0; k < 4; k++) v[k] = __glMapComponent(ctx, GL_PIXEL_MAP_R_TO_R + k, v[k]);
    }
    // Clamping comes last because table entries are stored unclamped and may lie outside 0..1. The
    // comparison is written so that NaN becomes 0.
    for (int k = 0; k < 4; k++) v[k] = v[k] > 0.0f ? (v[k] < 1.0f ? v[k] : 1.0f) : 0.0f;
}

// ---- setters ---------------------------------------------------------------------------------

static bool outsideBeginEnd(__glContextRec *ctx) {
    // Besides answering, this records the error, so a caller that gets false simply returns and
    // must not set another.
    if (!__glInsideBeginEnd(ctx)) return true;
    __glSetError(ctx, GL_INVALID_OPERATION);
    return false;
}

// Nearest integer, halves away from zero, saturated to the 32-bit range (NaN gives 0).
static GLint roundToInt(GLfloat v) {
    // The negated test also catches NaN, which then fails v < 0 and yields 0. The limit 2147483520
    // is the largest float below 2^31, so whatever reaches lroundf fits in a GLint.
    if (!(v > -2147483520.0f)) return v < 0.0f ? (GLint)-2147483520 : 0;
    if (v > 2147483520.0f) return 2147483520;
    return (GLint)lroundf(v);
}

static __glPixelPackModes *modesFor(__glContextRec *ctx, GLenum pname) {
    switch (pname) {
    case GL_PACK_SWAP_BYTES:
    case GL_PACK_LSB_FIRST:
    case GL_PACK_ROW_LENGTH:
    case GL_PACK_SKIP_ROWS:
    case GL_PACK_SKIP_PIXELS:
    case GL_PACK_ALIGNMENT: return &ctx->state.pixel_packModes;
    case GL_UNPACK_SWAP_BYTES:
    case GL_UNPACK_LSB_FIRST:
    case GL_UNPACK_ROW_LENGTH:
    case GL_UNPACK_SKIP_ROWS:
    case GL_UNPACK_SKIP_PIXELS:
    case GL_UNPACK_ALIGNMENT: return &ctx->state.pixel_unpackModes;
    default: return nullptr;
    }
}

// The image skip and image height of the pack or unpack modes, or null.
static GLint *imageModeField(__glContextRec *ctx, GLenum pname) {
    rasState &s = ctx->state;
    switch (pname) {
    case GL_PACK_SKIP_IMAGES: return &s.pixel_packModes.SkipImages;
    case GL_PACK_IMAGE_HEIGHT: return &s.pixel_packModes.ImageHeight;
    case GL_UNPACK_SKIP_IMAGES: return &s.pixel_unpackModes.SkipImages;
    case GL_UNPACK_IMAGE_HEIGHT: return &s.pixel_unpackModes.ImageHeight;
    default: return nullptr;
    }
}

// Stores one pack or unpack mode; the pack and unpack names differ by the same offset.
static void storeMode(__glContextRec *ctx, GLenum pname, GLint value, bool asBool) {
    // The image names lie outside the run of names that modesFor knows, so they are tried first;
    // otherwise they would end as GL_INVALID_ENUM.
    if (GLint *field = imageModeField(ctx, pname)) {
        if (value < 0) return __glSetError(ctx, GL_INVALID_VALUE);
        *field = value;
        return __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
    }
    __glPixelPackModes *m = modesFor(ctx, pname);
    if (!m) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return;
    }
    const GLenum base =
        m == &ctx->state.pixel_packModes ? GL_PACK_SWAP_BYTES : GL_UNPACK_SWAP_BYTES;
    // Maps a pack name to its unpack twin so that one switch serves both sets. GL_PACK_ROW_LENGTH
    // is 2 past GL_PACK_SWAP_BYTES and so becomes GL_UNPACK_ROW_LENGTH, while m still points at
    // the pack modes.
    const GLenum which = pname - base + GL_UNPACK_SWAP_BYTES;
    switch (which) {
    case GL_UNPACK_SWAP_BYTES: m->SwapEndian = asBool ? GL_TRUE : GL_FALSE; break;
    case GL_UNPACK_LSB_FIRST: m->LsbFirst = asBool ? GL_TRUE : GL_FALSE; break;
    case GL_UNPACK_ALIGNMENT:
        if (value != 1 && value != 2 && value != 4 && value != 8) {
            __glSetError(ctx, GL_INVALID_VALUE);
            return;
        }
        m->Alignment = value;
        break;
    // Only row length, skip rows and skip pixels can get here, since modesFor has turned away
    // unknown names. They share the rule that negative values are refused and zero is allowed.
    default: {
        if (value < 0) {
            __glSetError(ctx, GL_INVALID_VALUE);
            return;
        }
        GLint *field = which == GL_UNPACK_ROW_LENGTH  ? &m->LineLength
                       : which == GL_UNPACK_SKIP_ROWS ? &m->SkipLines
                                                      : &m->SkipPixels;
        *field = value;
    }
    }
    // Reached only when a value was stored; each rejected call returns earlier and leaves the
    // modes untouched.
    __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
}

void __glim_PixelStorei(__glContextRec *ctx, GLenum pname, GLint param) {
    if (outsideBeginEnd(ctx)) storeMode(ctx, pname, param, param != 0);
}

void __glim_PixelStoref(__glContextRec *ctx, GLenum pname, GLfloat param) {
    // The flag is taken from the unrounded value: 0.3 rounds to 0 as an integer but still switches
    // a boolean mode on.
    if (outsideBeginEnd(ctx)) storeMode(ctx, pname, roundToInt(param), param != 0.0f);
}

// The float field a scale or bias name stores into, or null.
static GLfloat *transferFloat(__glPixelTransferMode *t, GLenum pname) {
    switch (pname) {
    case GL_RED_SCALE: return &t->ScaleR;
    case GL_GREEN_SCALE: return &t->ScaleG;
    case GL_BLUE_SCALE: return &t->ScaleB;
    case GL_ALPHA_SCALE: return &t->ScaleA;
    case GL_DEPTH_SCALE: return &t->ScaleD;
    case GL_RED_BIAS: return &t->BiasR;
    case GL_GREEN_BIAS: return &t->BiasG;
    case GL_BLUE_BIAS: return &t->BiasB;
    case GL_ALPHA_BIAS: return &t->BiasA;
    case GL_DEPTH_BIAS: return &t->BiasD;
    default: return nullptr;
    }
}

// Takes the value in both forms and uses the one that suits the name: f for scales and biases, i
// for flags, shift and offset. The callers do the conversion, so nothing is rounded here.
static void storeTransfer(__glContextRec *ctx, GLenum pname, GLfloat f, GLint i) {
    __glPixelTransferMode *t = &ctx->state.pixel_transferMode;
    if (GLfloat *field = transferFloat(t, pname)) {
        *field = f;
    } else {
        switch (pname) {
        case GL_MAP_COLOR: t->MapColor = i != 0 ? GL_TRUE : GL_FALSE; break;
        case GL_MAP_STENCIL: t->MapStencil = i != 0 ? GL_TRUE : GL_FALSE; break;
        case GL_INDEX_SHIFT: t->IndexShift = i; break;
        case GL_INDEX_OFFSET: t->IndexOffset = i; break;
        default: __glSetError(ctx, GL_INVALID_ENUM); return;
        }
    }
    __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
}

void __glim_PixelTransferi(__glContextRec *ctx, GLenum pname, GLint param) {
    if (outsideBeginEnd(ctx)) storeTransfer(ctx, pname, (GLfloat)param, param);
}

void __glim_PixelTransferf(__glContextRec *ctx, GLenum pname, GLfloat param) {
    if (!outsideBeginEnd(ctx)) return;
    const bool flag = pname == GL_MAP_COLOR || pname == GL_MAP_STENCIL;
    // Flags are tested against zero before rounding, so 0.3 turns GL_MAP_COLOR on. Index shift and
    // offset are rounded, so 2.5 becomes 3.
    storeTransfer(ctx, pname, param, flag ? (param != 0.0f) : roundToInt(param));
}

// Any factors are accepted, including zero and negative ones; the only error is a call between
// glBegin and glEnd.
void __glim_PixelZoom(__glContextRec *ctx, GLfloat xfactor, GLfloat yfactor) {
    if (!outsideBeginEnd(ctx)) return;
    ctx->state.pixel_transferMode.ZoomX = xfactor;
    ctx->state.pixel_transferMode.ZoomY = yfactor;
    __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
}

// Checks glPixelMap's arguments.
static bool pixelMapArgsOk(__glContextRec *ctx, GLenum map, GLsizei count) {
    if (!outsideBeginEnd(ctx)) return false;
    // The count is checked before the map name, so a call with both wrong records
    // GL_INVALID_VALUE. Refusing zero here also makes sure a table has at least one entry.
    if (count <= 0 || count > __GL_MAX_PIXEL_MAP_TABLE) {
        __glSetError(ctx, GL_INVALID_VALUE);
        return false;
    }
    if (!isMapName(map)) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return false;
    }
    // A power of two has a single bit set: 8 & 7 is 0, but 6 & 5 is 4.
    const bool powerOfTwo = (count & (count - 1)) == 0;
    // The names up to I_TO_A are the maps read through tableIndex, whose mask needs a power of
    // two. The component maps after them scale by size - 1 and take any count.
    if (map <= GL_PIXEL_MAP_I_TO_A && !powerOfTwo) {
        __glSetError(ctx, GL_INVALID_VALUE);
        return false;
    }
    return true;
}

// Adds a half and truncates, so 2.5 gives 3. As in roundToInt, the negated comparison sends NaN to
// 0, and values out of range stop at the limits.
static GLint floatToIndex(GLfloat v) {
    const GLfloat r = v + 0.5f;
    if (!(r > -2147483520.0f)) return r < 0.0f ? (GLint)-2147483520 : 0;
    return r > 2147483520.0f ? 2147483520 : (GLint)r;
}

// Gives the map a fresh table of the values: integer tables take integers, colour tables values
// scaled by `unit`. The values may lie in the pixel unpack buffer.
template <typename T>
static void fillMap(__glContextRec *ctx, GLenum map, GLsizei count, const T *values, double unit) {
    if (!pixelMapArgsOk(ctx, map, count)) return;
    // May redirect values, so it must come before they are read. It also precedes replaceMap, so a
    // refused address leaves the old table in place. The byte count is computed in 64 bits to keep
    // the product from overflowing.
    if (!__glUnpackAddress(ctx, (uint64_t)count * sizeof(T), &values)) return;
    if (!replaceMap(ctx, map, count)) return __glSetError(ctx, GL_OUT_OF_MEMORY);
    // Fetched after replaceMap so that base is the new table.
    const __glPixelMapHead *h = mapHead(ctx, map);
    for (GLsizei i = 0; i < count; i++) {
        if (!isIntegerMap(map))
            h->base[i] = (GLfloat)((double)values[i] / unit);
        else if constexpr (std::is_floating_point<T>::value)
            mapInts(h)[i] = floatToIndex((GLfloat)values[i]);
        else
            mapInts(h)[i] = (GLint)(GLuint)values[i];
    }
    __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
}

void __glim_PixelMapfv(__glContextRec *ctx, GLenum map, GLsizei count, const GLfloat *values) {
    fillMap(ctx, map, count, values, 1.0);
}

void __glim_PixelMapuiv(__glContextRec *ctx, GLenum map, GLsizei count, const GLuint *values) {
    // The unit is the largest GLuint, so full scale is stored as 1.0. The division is done in
    // double because a float can't hold 4294967295 exactly.
    fillMap(ctx, map, count, values, 4294967295.0);
}

void __glim_PixelMapusv(__glContextRec *ctx, GLenum map, GLsizei count, const GLushort *values) {
    fillMap(ctx, map, count, values, 65535.0);
}

// ---- queries ---------------------------------------------------------------------------------

// The map a query reads, with where its values go (the pixel pack buffer when one is bound);
// null after recording an error.
template <typename T>
static const __glPixelMapHead *queriedMap(__glContextRec *ctx, GLenum map, T **values) {
    if (!outsideBeginEnd(ctx)) return nullptr;
    if (!isMapName(map)) {
        __glSetError(ctx, GL_INVALID_ENUM);
        return nullptr;
    }
    const __glPixelMapHead *h = mapHead(ctx, map);
    // The size passed on is that of the whole table in the caller's element type. The callers hand
    // in the address of their own pointer, so after success they write through the possibly
    // redirected one.
    return __glPackAddress(ctx, (uint64_t)h->size * sizeof(T), values) ? h : nullptr;
}

// A colour entry as an unsigned integer of `maxValue` full scale.
static double scaledEntry(GLfloat v, double maxValue) {
    // Entries are stored unclamped, so they are limited here; otherwise the callers' casts to
    // unsigned types could overflow. NaN becomes 0.
    const double c = v > 0.0f ? (v < 1.0f ? (double)v : 1.0) : 0.0;
    // Rounds to nearest: 0.5 at full scale 65535 gives 32767.5 + 0.5, hence 32768. An entry of 1.0
    // gives exactly maxValue.
    return floor(c * maxValue + 0.5);
}

// Integer maps are converted by value, because reading their entries through base would return
// reinterpreted bits. Colour entries come back as stored, without the clamp that the integer
// queries apply.
void __glim_GetPixelMapfv(__glContextRec *ctx, GLenum map, GLfloat *values) {
    const __glPixelMapHead *h = queriedMap(ctx, map, &values);
    if (!h) return;
    for (GLint i = 0; i < h->size; i++)
        values[i] = isIntegerMap(map) ? (GLfloat)mapInts(h)[i] : h->base[i];
}

void __glim_GetPixelMapuiv(__glContextRec *ctx, GLenum map, GLuint *values) {
    const __glPixelMapHead *h = queriedMap(ctx, map, &values);
    if (!h) return;
    for (GLint i = 0; i < h->size; i++)
        values[i] = isIntegerMap(map) ? (GLuint)mapInts(h)[i]
                                      : (GLuint)scaledEntry(h->base[i], 4294967295.0);
}

void __glim_GetPixelMapusv(__glContextRec *ctx, GLenum map, GLushort *values) {
    const __glPixelMapHead *h = queriedMap(ctx, map, &values);
    if (!h) return;
    for (GLint i = 0; i < h->size; i++)
        values[i] = isIntegerMap(map) ? (GLushort)(GLuint)mapInts(h)[i]
                                      : (GLushort)scaledEntry(h->base[i], 65535.0);
}

// ---- read buffer -----------------------------------------------------------------------------

void __glim_ReadBuffer(__glContextRec *ctx, GLenum mode) {
    if (!outsideBeginEnd(ctx)) return;
    GLenum value;
    switch (mode) {
    case GL_FRONT_LEFT:
    case GL_FRONT:
    case GL_LEFT: value = GL_FRONT; break;
    case GL_BACK_LEFT:
    case GL_BACK:
        if (!ctx->buffer.ColorBackEnabled) {
            __glSetError(ctx, GL_INVALID_OPERATION);
            return;
        }
        value = GL_BACK;
        break;
    case GL_FRONT_RIGHT:
    case GL_BACK_RIGHT:
    // These are legal names, so they count as an operation error and not as an unknown enum.
    case GL_RIGHT: __glSetError(ctx, GL_INVALID_OPERATION); return;
    default:
        if (mode >= GL_AUX0 && mode <= GL_AUX3) {
            // A legal auxiliary name still needs its buffer: with auxBuffers at 2, GL_AUX1 passes
            // and GL_AUX2 is an operation error.
            if ((GLint)(mode - GL_AUX0) >= ctx->auxBuffers) {
                __glSetError(ctx, GL_INVALID_OPERATION);
                return;
            }
            value = mode;
            break;
        }
        __glSetError(ctx, GL_INVALID_ENUM);
        return;
    }
    ctx->state.pixel_ReadBuffer = value;
    // Holds the name exactly as passed: after GL_LEFT this is GL_LEFT, while pixel_ReadBuffer is
    // GL_FRONT.
    ctx->state.pixel_ReadBufferReturn = mode;
    __glInvalidate(ctx, __GL_CHANGE_PICKED_STATE);
}
