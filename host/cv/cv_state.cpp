// Conversion states and format records: initialisation and setters.
#include "cv_internal.h"

namespace cv {

// Turns GL format and type enums into table indices and keeps them in format records, with -1 for
// whatever the tables do not know. A conversion state holds a copy of one input and one output
// record, the transfer settings, and the extractor and converter picked for them. Replacing either
// record drops those picks, so a choice made for an old format is not used with a new one.
// Initialise a record or state before calling its setters, since each setter changes only its own
// fields.
static int32_t typeBytesOf(uint32_t type) {
    switch (type) {
    case GL_UNSIGNED_BYTE:
    case GL_BYTE: return 1;
    case GL_UNSIGNED_SHORT:
    case GL_SHORT: return 2;
    case GL_UNSIGNED_INT:
    case GL_INT:
    case GL_FLOAT: return 4;
    // Bitmap pixels are smaller than a byte, so the size is 0. It must differ from -1, which makes
    // cvGLSetFormatAndType refuse the type.
    case GL_BITMAP: return 0;
    default: return -1;
    }
}

static int32_t formatIdOf(uint32_t format) {
    for (int32_t i = 0; i < formatCount; i++)
        if (formats[i].gl == format) return i;
    return -1;
}

static int32_t packedIdOf(uint32_t type) {
    for (int32_t i = 0; i < packedCount; i++)
        if (packedTypes[i].gl == type) return i;
    return -1;
}

// The two 8-8-8-8 types whose bytes lie in component order read as unsigned bytes.
uint32_t layoutType(const FormatRec *f) {
    // A REV word keeps its first component in the low byte, so memory holds component order on a
    // little-endian host without swapping, or on a big-endian one with it. The other type starts
    // at the high byte and needs the opposite pairing.
    const bool little = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, swap = f->swapBytes != 0;
    if ((f->type == GL_UNSIGNED_INT_8_8_8_8_REV && little != swap) ||
        (f->type == GL_UNSIGNED_INT_8_8_8_8 && little == swap))
        return GL_UNSIGNED_BYTE;
    return f->type;
}

int variantOf(const FormatRec *f) {
    // Both tables follow the consecutive GL enums from GL_BYTE to GL_FLOAT: GL_UNSIGNED_SHORT is
    // GL_BYTE + 3 and picks vU16 or vU16s. Single bytes have no order, so their entries are the
    // same in both.
    static const int plain[7] = {vS8, vU8, vS16, vU16, vS32, vU32, vF32};
    static const int swapped[7] = {vS8, vU8, vS16s, vU16s, vS32s, vU32s, vF32s};
    if (f->type == GL_BITMAP) return f->lsbFirst ? vBitLsb : vBitMsb;
    // The index is valid only for those seven types, or for an 8-8-8-8 type that layoutType
    // reduces to bytes. Other packed types must be sorted out before the call, as rowWriter does.
    int i = (int)(layoutType(f) - GL_BYTE);
    return f->swapBytes ? swapped[i] : plain[i];
}

void defaultPixel(__glPixel *p) {
    p->Format = GL_RGBA;
    p->R = p->G = p->B = 0.0f;
    p->A = 1.0f;
    p->D = 0.0f;
    p->Index = 0;
    p->Fraction = 0;
}

// Until a format is chosen, every pixel reads as the default one.
static void extractNothing(void *, int32_t, int32_t, const void *, __glPixel *pixel) {
    defaultPixel(pixel);
}

// Until a format is chosen, a conversion writes nothing.
static void convertNothing(void *, int32_t, int32_t, const void *, int32_t, int32_t, void *,
                           int32_t, int32_t) {}

void dropExtractor(StateRec *s) {
    // A stub replaces the procedure instead of null, so the extractor can be called at any time.
    s->procs.extractor = extractNothing;
    s->ex = ExtractPick{};
}

void dropConverter(StateRec *s) {
    s->procs.converter = convertNothing;
    s->cv = ConvertPick{};
    s->rows = RowProcs{};
}

void dropPicks(StateRec *s) {
    dropExtractor(s);
    dropConverter(s);
}

static void initFormat(FormatRec *f) {
    *f = FormatRec{};
    // Index 0 is a real table entry, so zeroed ids would name the first format and the first
    // packed type.
    f->formatId = f->packedId = -1;
    // Rows are unpadded until told otherwise; GL's own initial alignment is 4.
    f->alignment = 1;
}

}  // namespace cv

using namespace cv;

// The library keeps no global state: everything lives in the state records.
extern "C" void cvInitConversionLib(void) {}

extern "C" void cvInitState(void *state) {
    StateRec *s = stateOf(state);
    // Zeroing comes first because the steps below set the fields whose neutral value is not 0. It
    // also clears the procedure pointers, which dropPicks then fills with the stubs.
    memset(s, 0, sizeof *s);
    initFormat(&s->in);
    initFormat(&s->out);
    for (int i = 0; i < 4; i++) {
        s->transfer.scale[i] = 1.0f;
        s->transfer.bias[i] = 0.0f;
    }
    s->transfer.depthScale = 1.0f;
    s->transfer.depthBias = 0.0f;
    dropPicks(s);
}

extern "C" void cvInitPixelFormat(void *record) { initFormat(formatOf(record)); }

extern "C" void cvGLSetPacking(void *record, uint32_t pname, int32_t value) {
    FormatRec *f = formatOf(record);
    switch (pname) {
    case GL_UNPACK_SWAP_BYTES:
    // Pack and unpack names share one field, because a record serves whichever side of a state it
    // is copied into.
    case GL_PACK_SWAP_BYTES: f->swapBytes = value != 0; break;
    case GL_UNPACK_LSB_FIRST:
    case GL_PACK_LSB_FIRST: f->lsbFirst = value != 0; break;
    case GL_UNPACK_ROW_LENGTH:
    case GL_PACK_ROW_LENGTH:
        // A negative value is ignored and the earlier setting stays.
        if (value >= 0) f->rowLength = value;
        break;
    case GL_UNPACK_SKIP_ROWS:
    case GL_PACK_SKIP_ROWS:
        if (value >= 0) f->skipRows = value;
        break;
    case GL_UNPACK_SKIP_PIXELS:
    case GL_PACK_SKIP_PIXELS:
        if (value >= 0) f->skipPixels = value;
        break;
    case GL_UNPACK_ALIGNMENT:
    case GL_PACK_ALIGNMENT:
        if (value == 1 || value == 2 || value == 4 || value == 8) f->alignment = value;
        break;
    default: break;
    }
}

extern "C" void cvGLSetFormatAndType(void *record, uint32_t format, uint32_t type) {
    FormatRec *f = formatOf(record);
    f->format = format;
    f->type = type;
    f->packedId = packedIdOf(type);
    // typeBytesOf returns -1 for packed types, so their size has to come from the packed table.
    int32_t bytes = f->packedId >= 0 ? packedTypes[f->packedId].bytes : typeBytesOf(type);
    // An unknown type voids the format too, so a test for formatId < 0 catches either failure.
    f->formatId = bytes < 0 ? -1 : formatIdOf(format);
    if (f->packedId >= 0 && f->formatId >= 0 && !packedFits(f->packedId, f->formatId))
        f->formatId = -1;
    // 0 stands for a bitmap as well as an unknown type; the unknown type also has formatId -1.
    f->typeBytes = bytes < 0 ? 0 : bytes;
}

extern "C" void cvSetInputFormat(void *state, const void *record) {
    StateRec *s = stateOf(state);
    // The state keeps its own copy, so later changes to the caller's record have no effect until
    // it is set again.
    memcpy(&s->in, record, sizeof s->in);
    dropPicks(s);
}

extern "C" void cvSetOutputFormat(void *state, const void *record) {
    StateRec *s = stateOf(state);
    memcpy(&s->out, record, sizeof s->out);
    dropPicks(s);
}

extern "C" void cvGLSetScaleBias(void *state, uint32_t pname, float value) {
    Transfer *t = &stateOf(state)->transfer;
    switch (pname) {
    case GL_RED_SCALE: t->scale[0] = value; break;
    case GL_GREEN_SCALE: t->scale[1] = value; break;
    case GL_BLUE_SCALE: t->scale[2] = value; break;
    case GL_ALPHA_SCALE: t->scale[3] = value; break;
    case GL_RED_BIAS: t->bias[0] = value; break;
    case GL_GREEN_BIAS: t->bias[1] = value; break;
    case GL_BLUE_BIAS: t->bias[2] = value; break;
    case GL_ALPHA_BIAS: t->bias[3] = value; break;
    case GL_DEPTH_SCALE: t->depthScale = value; break;
    case GL_DEPTH_BIAS: t->depthBias = value; break;
    default: break;
    }
}

extern "C" void cvGLSetTransferParam(void *state, uint32_t pname, int32_t value) {
    Transfer *t = &stateOf(state)->transfer;
    switch (pname) {
    case GL_INDEX_SHIFT: t->indexShift = value; break;
    case GL_INDEX_OFFSET: t->indexOffset = value; break;
    case GL_MAP_COLOR: t->mapColor = value != 0; break;
    case GL_MAP_STENCIL: t->mapStencil = value != 0; break;
    default: break;
    }
}
