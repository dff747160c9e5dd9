#!/usr/bin/env python3
"""Writes gl_call_table.inc: one record per exported entry point, with the role of each parameter.

Reads the entry-point list and constant values in tests/data/ and the prototypes in
include/GL/gl.h. Run it again after changing any of them:
    python3 tests/fuzz/gen_call_table.py            # rewrite the table
    python3 tests/fuzz/gen_call_table.py --check    # exit 1 if the table is stale
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "tests/fuzz/gl_call_table.inc"

# ---- enum groups: the values OpenGL 1.1 (and the two extensions) accept for a parameter ------

R = lambda prefix, names: [prefix + n for n in names.split()]
MAP_TARGETS = "COLOR_4 INDEX NORMAL TEXTURE_COORD_1 TEXTURE_COORD_2 TEXTURE_COORD_3 TEXTURE_COORD_4 VERTEX_3 VERTEX_4"
INTERNAL_FORMATS = """ALPHA ALPHA4 ALPHA8 ALPHA12 ALPHA16 LUMINANCE LUMINANCE4 LUMINANCE8 LUMINANCE12
    LUMINANCE16 LUMINANCE_ALPHA LUMINANCE4_ALPHA4 LUMINANCE6_ALPHA2 LUMINANCE8_ALPHA8
    LUMINANCE12_ALPHA4 LUMINANCE12_ALPHA12 LUMINANCE16_ALPHA16 INTENSITY INTENSITY4 INTENSITY8
    INTENSITY12 INTENSITY16 R3_G3_B2 RGB RGB4 RGB5 RGB8 RGB10 RGB12 RGB16 RGBA RGBA2 RGBA4 RGB5_A1
    RGBA8 RGB10_A2 RGBA12 RGBA16"""
LIGHT_PARAMS = """AMBIENT DIFFUSE SPECULAR POSITION SPOT_DIRECTION SPOT_EXPONENT SPOT_CUTOFF
    CONSTANT_ATTENUATION LINEAR_ATTENUATION QUADRATIC_ATTENUATION"""
PIXEL_FORMATS = """COLOR_INDEX STENCIL_INDEX DEPTH_COMPONENT RED GREEN BLUE ALPHA RGB RGBA LUMINANCE
    LUMINANCE_ALPHA ABGR_EXT"""
PIXEL_TYPES = "UNSIGNED_BYTE BYTE BITMAP UNSIGNED_SHORT SHORT UNSIGNED_INT INT FLOAT"
CAPS = """ALPHA_TEST AUTO_NORMAL BLEND COLOR_LOGIC_OP COLOR_MATERIAL CULL_FACE DEPTH_TEST DITHER FOG
    INDEX_LOGIC_OP LIGHTING LINE_SMOOTH LINE_STIPPLE NORMALIZE POINT_SMOOTH POLYGON_OFFSET_FILL
    POLYGON_OFFSET_LINE POLYGON_OFFSET_POINT POLYGON_SMOOTH POLYGON_STIPPLE SCISSOR_TEST
    STENCIL_TEST TEXTURE_1D TEXTURE_2D TEXTURE_3D TEXTURE_CUBE_MAP TEXTURE_GEN_Q TEXTURE_GEN_R
    TEXTURE_GEN_S TEXTURE_GEN_T"""
CUBE_FACES = "POSITIVE_X NEGATIVE_X POSITIVE_Y NEGATIVE_Y POSITIVE_Z NEGATIVE_Z"
ARRAYS = "VERTEX_ARRAY NORMAL_ARRAY COLOR_ARRAY INDEX_ARRAY TEXTURE_COORD_ARRAY EDGE_FLAG_ARRAY"
BUFFERS = "FRONT_LEFT FRONT_RIGHT BACK_LEFT BACK_RIGHT FRONT BACK LEFT RIGHT AUX0 AUX1 AUX2 AUX3"

CONSTANT_FACTORS = "CONSTANT_COLOR ONE_MINUS_CONSTANT_COLOR CONSTANT_ALPHA ONE_MINUS_CONSTANT_ALPHA"

TEX_ENV_SCALARS = """TEXTURE_ENV_MODE COMBINE_RGB COMBINE_ALPHA RGB_SCALE ALPHA_SCALE SOURCE0_RGB
    SOURCE1_RGB SOURCE2_RGB SOURCE0_ALPHA SOURCE1_ALPHA SOURCE2_ALPHA OPERAND0_RGB OPERAND1_RGB
    OPERAND2_RGB OPERAND0_ALPHA OPERAND1_ALPHA OPERAND2_ALPHA"""

GROUPS = {
    "PrimitiveMode": R("GL_", "POINTS LINES LINE_LOOP LINE_STRIP TRIANGLES TRIANGLE_STRIP TRIANGLE_FAN QUADS QUAD_STRIP POLYGON"),
    "AccumOp": R("GL_", "ACCUM LOAD RETURN MULT ADD"),
    "TextureUnit": R("GL_", "TEXTURE0_ARB TEXTURE1_ARB TEXTURE2_ARB TEXTURE3_ARB"),
    "CompareFunc": R("GL_", "NEVER LESS EQUAL LEQUAL GREATER NOTEQUAL GEQUAL ALWAYS"),
    "TextureTarget": R("GL_", "TEXTURE_1D TEXTURE_2D TEXTURE_3D TEXTURE_CUBE_MAP"),
    "TexImageTarget": R("GL_", "TEXTURE_1D TEXTURE_2D TEXTURE_3D") + R("GL_TEXTURE_CUBE_MAP_", CUBE_FACES),
    "TexImage3DTarget": R("GL_", "TEXTURE_3D PROXY_TEXTURE_3D"),
    "Texture3D": ["GL_TEXTURE_3D"],
    "BlendEquation": R("GL_", "FUNC_ADD MIN MAX FUNC_SUBTRACT FUNC_REVERSE_SUBTRACT"),
    "BlendSrc": R("GL_", "ZERO ONE DST_COLOR ONE_MINUS_DST_COLOR SRC_ALPHA ONE_MINUS_SRC_ALPHA DST_ALPHA ONE_MINUS_DST_ALPHA SRC_ALPHA_SATURATE " + CONSTANT_FACTORS),
    "BlendDst": R("GL_", "ZERO ONE SRC_COLOR ONE_MINUS_SRC_COLOR SRC_ALPHA ONE_MINUS_SRC_ALPHA DST_ALPHA ONE_MINUS_DST_ALPHA " + CONSTANT_FACTORS),
    "ListType": R("GL_", "BYTE UNSIGNED_BYTE SHORT UNSIGNED_SHORT INT UNSIGNED_INT FLOAT 2_BYTES 3_BYTES 4_BYTES"),
    "ClipPlane": R("GL_CLIP_PLANE", "0 1 2 3 4 5"),
    "CopyType": R("GL_", "COLOR DEPTH STENCIL"),
    "TexImage1DTarget": R("GL_", "TEXTURE_1D PROXY_TEXTURE_1D"),
    "TexImage2DTarget": R("GL_", "TEXTURE_2D PROXY_TEXTURE_2D PROXY_TEXTURE_CUBE_MAP")
    + R("GL_TEXTURE_CUBE_MAP_", CUBE_FACES),
    "Texture1D": ["GL_TEXTURE_1D"],
    "Texture2D": ["GL_TEXTURE_2D"] + R("GL_TEXTURE_CUBE_MAP_", CUBE_FACES),
    "InternalFormat": ["1", "2", "3", "4"] + R("GL_", INTERNAL_FORMATS),
    "CopyInternalFormat": R("GL_", INTERNAL_FORMATS),
    "Face": R("GL_", "FRONT BACK FRONT_AND_BACK"),
    "GetMaterialFace": R("GL_", "FRONT BACK"),
    "DrawBuffer": R("GL_", "NONE FRONT_AND_BACK " + BUFFERS),
    "ReadBuffer": R("GL_", BUFFERS),
    "ElementType": R("GL_", "UNSIGNED_BYTE UNSIGNED_SHORT UNSIGNED_INT"),
    "PixelFormat": R("GL_", PIXEL_FORMATS),
    "PixelType": R("GL_", PIXEL_TYPES),
    "TexImageFormat": R("GL_", "COLOR_INDEX RED GREEN BLUE ALPHA RGB RGBA LUMINANCE LUMINANCE_ALPHA ABGR_EXT"),
    "GetTexImageFormat": R("GL_", "RED GREEN BLUE ALPHA RGB RGBA LUMINANCE LUMINANCE_ALPHA ABGR_EXT"),
    "GetTexImageType": R("GL_", "UNSIGNED_BYTE BYTE UNSIGNED_SHORT SHORT UNSIGNED_INT INT FLOAT"),
    "Capability": R("GL_", CAPS) + R("GL_CLIP_PLANE", "0 1 2 3 4 5") + R("GL_LIGHT", "0 1 2 3 4 5 6 7")
    + R("GL_MAP1_", MAP_TARGETS) + R("GL_MAP2_", MAP_TARGETS),
    "ClientArray": R("GL_", ARRAYS),
    # glIsEnabled takes the client arrays too; glEnable and glDisable accept them as the
    # client-state calls do (kept as they are).
    "EnableCap": R("GL_", CAPS + " " + ARRAYS) + R("GL_CLIP_PLANE", "0 1 2 3 4 5")
    + R("GL_LIGHT", "0 1 2 3 4 5 6 7") + R("GL_MAP1_", MAP_TARGETS) + R("GL_MAP2_", MAP_TARGETS),
    "Mesh1Mode": R("GL_", "POINT LINE"),
    "Mesh2Mode": R("GL_", "POINT LINE FILL"),
    "FeedbackType": R("GL_", "2D 3D 3D_COLOR 3D_COLOR_TEXTURE 4D_COLOR_TEXTURE"),
    "FogParam": R("GL_", "FOG_MODE FOG_DENSITY FOG_START FOG_END FOG_INDEX FOG_COLOR"),
    "FogScalar": R("GL_", "FOG_MODE FOG_DENSITY FOG_START FOG_END FOG_INDEX"),
    "FrontFace": R("GL_", "CW CCW"),
    "Light": R("GL_LIGHT", "0 1 2 3 4 5 6 7"),
    "LightParam": R("GL_", LIGHT_PARAMS),
    "LightScalar": R("GL_", "SPOT_EXPONENT SPOT_CUTOFF CONSTANT_ATTENUATION LINEAR_ATTENUATION QUADRATIC_ATTENUATION"),
    "Map1Target": R("GL_MAP1_", MAP_TARGETS),
    "Map2Target": R("GL_MAP2_", MAP_TARGETS),
    "MapTarget": R("GL_MAP1_", MAP_TARGETS) + R("GL_MAP2_", MAP_TARGETS),
    "MapQuery": R("GL_", "COEFF ORDER DOMAIN"),
    "MaterialParam": R("GL_", "AMBIENT DIFFUSE SPECULAR EMISSION SHININESS AMBIENT_AND_DIFFUSE COLOR_INDEXES"),
    "MaterialScalar": ["GL_SHININESS"],
    "GetMaterialParam": R("GL_", "AMBIENT DIFFUSE SPECULAR EMISSION SHININESS COLOR_INDEXES"),
    "LightModelParam": R("GL_", "LIGHT_MODEL_AMBIENT LIGHT_MODEL_LOCAL_VIEWER LIGHT_MODEL_TWO_SIDE"),
    "LightModelScalar": R("GL_", "LIGHT_MODEL_LOCAL_VIEWER LIGHT_MODEL_TWO_SIDE"),
    "HintTarget": R("GL_", "PERSPECTIVE_CORRECTION_HINT POINT_SMOOTH_HINT LINE_SMOOTH_HINT POLYGON_SMOOTH_HINT FOG_HINT"),
    "HintMode": R("GL_", "FASTEST NICEST DONT_CARE"),
    "InterleavedFormat": R("GL_", "V2F V3F C4UB_V2F C4UB_V3F C3F_V3F N3F_V3F C4F_N3F_V3F T2F_V3F T4F_V4F T2F_C4UB_V3F T2F_C3F_V3F T2F_N3F_V3F T2F_C4F_N3F_V3F T4F_C4F_N3F_V4F"),
    "LogicOp": R("GL_", "CLEAR AND AND_REVERSE COPY AND_INVERTED NOOP XOR OR NOR EQUIV INVERT OR_REVERSE COPY_INVERTED OR_INVERTED NAND SET"),
    "MatrixMode": R("GL_", "MODELVIEW PROJECTION TEXTURE"),
    "ListMode": R("GL_", "COMPILE COMPILE_AND_EXECUTE"),
    "PixelMap": R("GL_PIXEL_MAP_", "I_TO_I S_TO_S I_TO_R I_TO_G I_TO_B I_TO_A R_TO_R G_TO_G B_TO_B A_TO_A"),
    "PixelStore": R("GL_", "PACK_SWAP_BYTES PACK_LSB_FIRST PACK_ROW_LENGTH PACK_SKIP_ROWS PACK_SKIP_PIXELS PACK_ALIGNMENT UNPACK_SWAP_BYTES UNPACK_LSB_FIRST UNPACK_ROW_LENGTH UNPACK_SKIP_ROWS UNPACK_SKIP_PIXELS UNPACK_ALIGNMENT PACK_SKIP_IMAGES PACK_IMAGE_HEIGHT UNPACK_SKIP_IMAGES UNPACK_IMAGE_HEIGHT"),
    "PixelTransfer": R("GL_", "MAP_COLOR MAP_STENCIL INDEX_SHIFT INDEX_OFFSET RED_SCALE RED_BIAS GREEN_SCALE GREEN_BIAS BLUE_SCALE BLUE_BIAS ALPHA_SCALE ALPHA_BIAS DEPTH_SCALE DEPTH_BIAS"),
    "PolygonMode": R("GL_", "POINT LINE FILL"),
    "RenderMode": R("GL_", "RENDER SELECT FEEDBACK"),
    "ShadeModel": R("GL_", "FLAT SMOOTH"),
    "StencilOp": R("GL_", "KEEP ZERO REPLACE INCR DECR INVERT INCR_WRAP DECR_WRAP"),
    "TexEnvTarget": ["GL_TEXTURE_ENV"],
    "TexEnvParam": R("GL_", "TEXTURE_ENV_COLOR " + TEX_ENV_SCALARS),
    "TexEnvScalar": R("GL_", TEX_ENV_SCALARS),
    "TexCoordName": R("GL_", "S T R Q"),
    "TexGenParam": R("GL_", "TEXTURE_GEN_MODE OBJECT_PLANE EYE_PLANE"),
    "TexGenScalar": ["GL_TEXTURE_GEN_MODE"],
    "TexParam": R("GL_TEXTURE_", "MIN_FILTER MAG_FILTER WRAP_S WRAP_T WRAP_R BORDER_COLOR PRIORITY"),
    "TexParamScalar": R("GL_TEXTURE_", "MIN_FILTER MAG_FILTER WRAP_S WRAP_T WRAP_R PRIORITY"),
    "GetTexParam": R("GL_TEXTURE_", "MIN_FILTER MAG_FILTER WRAP_S WRAP_T WRAP_R BORDER_COLOR PRIORITY RESIDENT"),
    "TexLevelTarget": R("GL_", "TEXTURE_1D TEXTURE_2D TEXTURE_3D PROXY_TEXTURE_1D PROXY_TEXTURE_2D PROXY_TEXTURE_3D PROXY_TEXTURE_CUBE_MAP")
    + R("GL_TEXTURE_CUBE_MAP_", CUBE_FACES),
    "TexLevelParam": R("GL_TEXTURE_", "WIDTH HEIGHT DEPTH COMPONENTS BORDER RED_SIZE GREEN_SIZE BLUE_SIZE ALPHA_SIZE LUMINANCE_SIZE INTENSITY_SIZE"),
    "PointerName": R("GL_", "VERTEX_ARRAY_POINTER NORMAL_ARRAY_POINTER COLOR_ARRAY_POINTER INDEX_ARRAY_POINTER TEXTURE_COORD_ARRAY_POINTER EDGE_FLAG_ARRAY_POINTER FEEDBACK_BUFFER_POINTER SELECTION_BUFFER_POINTER"),
    "StringName": R("GL_", "VENDOR RENDERER VERSION EXTENSIONS"),
    "VertexType": R("GL_", "SHORT INT FLOAT DOUBLE"),
    "NormalType": R("GL_", "BYTE SHORT INT FLOAT DOUBLE"),
    "ColorType": R("GL_", "BYTE UNSIGNED_BYTE SHORT UNSIGNED_SHORT INT UNSIGNED_INT FLOAT DOUBLE"),
    "IndexType": R("GL_", "UNSIGNED_BYTE SHORT INT FLOAT DOUBLE"),
    # Queries whose names are too many to list here: any value may be drawn, none is swept.
    "GetParam": None,
}

# ---- parameter roles: (function pattern, parameter) -> role -----------------------------------
# Roles: "enum:GROUP", "bits:clear|attrib|client", "ptr:RULE(args)", "array", "int:HINT".
ENUM_ROLES = [
    (r"glAccum", "op", "AccumOp"), (r"gl(Client)?ActiveTextureARB", "texture", "TextureUnit"),
    (r"glMultiTexCoord.*", "target", "TextureUnit"),
    (r"gl(AlphaFunc|DepthFunc|StencilFunc)", "func", "CompareFunc"),
    (r"glBegin", "mode", "PrimitiveMode"), (r"glDraw(Arrays|Elements)", "mode", "PrimitiveMode"),
    (r"glBindTexture", "target", "TextureTarget"), (r"glBlendEquation(EXT)?", "mode", "BlendEquation"),
    (r"glBlendEquationSeparate(EXT)?", "mode(RGB|Alpha)", "BlendEquation"),
    (r"glBlendFunc", "sfactor", "BlendSrc"), (r"glBlendFunc", "dfactor", "BlendDst"),
    (r"glBlendFuncSeparate(EXT)?", "src(RGB|Alpha)", "BlendSrc"),
    (r"glBlendFuncSeparate(EXT)?", "dst(RGB|Alpha)", "BlendDst"),
    (r"glCallLists", "type", "ListType"), (r"gl(Get)?ClipPlane", "plane", "ClipPlane"),
    (r"glCopyPixels", "type", "CopyType"),
    (r"glTexImage1D", "target", "TexImage1DTarget"), (r"glTexImage2D", "target", "TexImage2DTarget"),
    (r"gl(Copy)?Tex(Sub)?Image1D", "target", "Texture1D"), (r"gl(Copy)?Tex(Sub)?Image2D", "target", "Texture2D"),
    (r"glTexImage[12]D", "internalformat", "InternalFormat"),
    (r"glTexImage3D(EXT)?", "target", "TexImage3DTarget"),
    (r"gl(Copy)?TexSubImage3D(EXT)?", "target", "Texture3D"),
    (r"glTexImage3DEXT", "internalformat", "InternalFormat"),
    (r"glTex(Sub)?Image3D(EXT)?", "format", "TexImageFormat"),
    (r"glTex(Sub)?Image3D(EXT)?", "type", "PixelType"),
    (r"glCopyTexImage[12]D", "internalformat", "CopyInternalFormat"),
    (r"glTex(Sub)?Image[12]D", "format", "TexImageFormat"), (r"glTex(Sub)?Image[12]D", "type", "PixelType"),
    (r"gl(Draw|Read)Pixels", "format", "PixelFormat"), (r"gl(Draw|Read)Pixels", "type", "PixelType"),
    (r"glGetTexImage", "target", "TexImageTarget"), (r"glGetTexImage", "format", "GetTexImageFormat"),
    (r"glGetTexImage", "type", "GetTexImageType"),
    (r"glCullFace", "mode", "Face"), (r"glPolygonMode", "face", "Face"), (r"glPolygonMode", "mode", "PolygonMode"),
    (r"glColorMaterial", "face", "Face"), (r"glColorMaterial", "mode", "MaterialParam"),
    (r"glMaterial[fi]v?", "face", "Face"), (r"glGetMaterial.*", "face", "GetMaterialFace"),
    (r"glMaterial[fi]v", "pname", "MaterialParam"), (r"glMaterial[fi]", "pname", "MaterialScalar"),
    (r"glGetMaterial.*", "pname", "GetMaterialParam"),
    (r"glDrawBuffer", "mode", "DrawBuffer"), (r"glReadBuffer", "mode", "ReadBuffer"),
    (r"glDrawElements", "type", "ElementType"),
    (r"gl(Enable|Disable|IsEnabled)", "cap", "EnableCap"),
    (r"gl(Enable|Disable)ClientState", "array", "ClientArray"),
    (r"glEvalMesh1", "mode", "Mesh1Mode"), (r"glEvalMesh2", "mode", "Mesh2Mode"),
    (r"glFeedbackBuffer", "type", "FeedbackType"),
    (r"glFog[fi]v", "pname", "FogParam"), (r"glFog[fi]", "pname", "FogScalar"),
    (r"glFrontFace", "mode", "FrontFace"),
    (r"gl(Get)?Light[fi]v?", "light", "Light"), (r"glLight[fi]v", "pname", "LightParam"),
    (r"glLight[fi]", "pname", "LightScalar"), (r"glGetLight.*", "pname", "LightParam"),
    (r"glLightModel[fi]v", "pname", "LightModelParam"), (r"glLightModel[fi]", "pname", "LightModelScalar"),
    (r"glGet(Boolean|Integer|Float|Double)v", "pname", "GetParam"),
    (r"glGetMap.*", "target", "MapTarget"), (r"glGetMap.*", "query", "MapQuery"),
    (r"glMap1[fd]", "target", "Map1Target"), (r"glMap2[fd]", "target", "Map2Target"),
    (r"gl(Get)?PixelMap.*", "map", "PixelMap"), (r"glGetPointerv", "pname", "PointerName"),
    (r"glGetString", "name", "StringName"),
    (r"gl(Get)?TexEnv.*", "target", "TexEnvTarget"), (r"gl(Get)?TexEnv[fi]v", "pname", "TexEnvParam"),
    (r"glTexEnv[fi]", "pname", "TexEnvScalar"),
    (r"gl(Get)?TexGen.*", "coord", "TexCoordName"), (r"gl(Get)?TexGen[dfi]v", "pname", "TexGenParam"),
    (r"glTexGen[dfi]", "pname", "TexGenScalar"),
    (r"gl(Get)?TexParameter.*", "target", "TextureTarget"), (r"glTexParameter[fi]v", "pname", "TexParam"),
    (r"glTexParameter[fi]", "pname", "TexParamScalar"), (r"glGetTexParameter.*", "pname", "GetTexParam"),
    (r"glGetTexLevelParameter.*", "target", "TexLevelTarget"),
    (r"glGetTexLevelParameter.*", "pname", "TexLevelParam"),
    (r"glHint", "target", "HintTarget"), (r"glHint", "mode", "HintMode"),
    (r"glInterleavedArrays", "format", "InterleavedFormat"), (r"glLogicOp", "opcode", "LogicOp"),
    (r"glMatrixMode", "mode", "MatrixMode"), (r"glNewList", "mode", "ListMode"),
    (r"glPixelStore[fi]", "pname", "PixelStore"), (r"glPixelTransfer[fi]", "pname", "PixelTransfer"),
    (r"glRenderMode", "mode", "RenderMode"), (r"glShadeModel", "mode", "ShadeModel"),
    (r"glStencilOp", "fail|zfail|zpass", "StencilOp"),
    (r"gl(Vertex|TexCoord)Pointer", "type", "VertexType"), (r"glNormalPointer", "type", "NormalType"),
    (r"glColorPointer", "type", "ColorType"), (r"glIndexPointer", "type", "IndexType"),
]

BITS_ROLES = {"glClear": "clear", "glPushAttrib": "attrib", "glPushClientAttrib": "client",
              "glMapBufferRange": "map"}

# Pointer rules: the C++ rule name and the parameters it is computed from.
PTR_ROLES = [
    (r"gl(Fog|LightModel)[dfi]v", "params", "ptrVector", ["pname"]),
    (r"gl(Get)?(Light|Material|TexGen|TexParameter|TexEnv|TexLevelParameter)[dfi]v", "params", "ptrVector", ["pname"]),
    (r"glGet(Boolean|Integer|Float|Double)v", "params", "ptrGet", ["pname"]),
    (r"gl(Load|Mult)(Transpose)?Matrix[df](ARB)?", "m", "ptrFixed16", []),
    (r"glPointParameterfv(ARB)?", "params", "ptrFixed4", []),
    (r"glFogCoord[df]v(EXT)?", "coord", "ptrFixed1", []),
    (r"gl(Get)?ClipPlane", "equation", "ptrFixed4", []),
    (r"glGetMap[dfi]v", "v", "ptrGetMap", ["target", "query"]),
    (r"glGetPixelMap.*", "values", "ptrGetPixelMap", ["map"]),
    (r"glPixelMap.*", "values", "ptrCount", ["mapsize"]),
    (r"gl(Gen|Delete)Textures", "textures", "ptrCount", ["n"]),
    (r"gl(AreTexturesResident|PrioritizeTextures)", "textures|residences|priorities", "ptrCount", ["n"]),
    (r"glCallLists", "lists", "ptrCallLists", ["n", "type"]),
    (r"glDraw(Range)?Elements(EXT)?", "indices", "ptrElements", ["count", "type"]),
    (r"gl(Gen|Delete)BuffersARB", "buffers", "ptrCount", ["n"]),
    (r"gl(Get)?Buffer(Sub)?DataARB", "data", "ptrCount", ["size"]),
    (r"glGetBuffer(Parameteriv|Pointerv)ARB", "params", "ptrFixed1", []),
    (r"glMap1[fd]", "points", "ptrMap1", ["target", "stride", "order"]),
    (r"glMap2[fd]", "points", "ptrMap2", ["target", "ustride", "uorder", "vstride", "vorder"]),
    (r"glTexImage1D", "pixels", "ptrUnpack", ["width", "1", "format", "type"]),
    (r"glTexSubImage1D", "pixels", "ptrUnpack", ["width", "1", "format", "type"]),
    (r"gl(TexImage2D|TexSubImage2D|DrawPixels)", "pixels", "ptrUnpack", ["width", "height", "format", "type"]),
    (r"glTex(Sub)?Image3D(EXT)?", "pixels", "ptrUnpack3D", ["width", "height", "depth", "format", "type"]),
    (r"glBitmap", "bitmap", "ptrUnpack", ["width", "height", "GL_COLOR_INDEX", "GL_BITMAP"]),
    (r"glPolygonStipple", "mask", "ptrUnpack", ["32", "32", "GL_COLOR_INDEX", "GL_BITMAP"]),
    (r"glReadPixels", "pixels", "ptrPack", ["width", "height", "format", "type"]),
    (r"glGetPolygonStipple", "mask", "ptrPack", ["32", "32", "GL_COLOR_INDEX", "GL_BITMAP"]),
    (r"glGetTexImage", "pixels", "ptrTexImage", ["target", "level", "format", "type"]),
    (r"glCompressedTex(Sub)?Image[123]D", "data", "ptrCount", ["imageSize"]),
    (r"glGetCompressedTexImage", "img", "ptrFixed1", []),
    (r"gl\w+Pointer(EXT)?", "pointer", "ptrArray", []),
    (r"glInterleavedArrays", "pointer", "ptrArray", []),
    (r"glFeedbackBuffer", "buffer", "ptrFeedback", ["size"]),
    (r"glSelectBuffer", "buffer", "ptrSelect", ["size"]),
    (r"glGetPointerv", "params", "ptrFixed1", []),
    (r"gl(EdgeFlag|Index[dfis]|Indexub)v", "\\w+", "ptrFixed1", []),
    (r"glRect[dfis]v", "v1|v2", "ptrFixed2", []),
]

# Integers whose large values make a call read past the client arrays or run for minutes: they
# are drawn small (a few past the bounds, and negative).
SMALL_INTS = [
    (r"glDrawArrays", "first|count"), (r"glEvalMesh[12]", "i1|i2|j1|j2"), (r"glMapGrid[12][df]", "un|vn"),
    (r"glEvalPoint[12]", "i|j"), (r"gl\w+Pointer(EXT)?|glInterleavedArrays", "stride|size"),
]
VERTEX_INDEX = [(r"glArrayElement", "i")]

SCALAR_TYPES = {
    "GLenum": "kEnum", "GLbitfield": "kBits", "GLboolean": "kBool", "GLbyte": "kInt", "GLubyte": "kInt",
    "GLshort": "kInt", "GLushort": "kInt", "GLint": "kInt", "GLuint": "kInt", "GLsizei": "kSize",
    "GLfloat": "kReal", "GLclampf": "kReal", "GLdouble": "kReal", "GLclampd": "kReal",
    "GLintptrARB": "kSmall", "GLsizeiptrARB": "kSmall", "GLintptr": "kSmall", "GLsizeiptr": "kSmall",
}


def read_enums():
    values = {}
    for line in (ROOT / "tests/data/gl-enums.tsv").read_text().splitlines():
        if line.startswith("#") or not line.strip():
            continue
        name, value = line.split("\t")
        values[name] = int(value, 0)
    # the constants of later versions and extensions, from the header
    header = (ROOT / "include/GL/gl.h").read_text()
    for name, value in re.findall(r"^#define\s+(GL_\w+)\s+(0x[0-9A-Fa-f]+|\d+)\s*$", header, re.M):
        values.setdefault(name, int(value, 0))
    return values


def read_prototypes():
    text = (ROOT / "include/GL/gl.h").read_text()
    found = re.findall(r"VEXA_GLAPI\s+([\w\s\*]+?)\s*\b(gl\w+)\s*\(([^)]*)\)\s*;", text, re.S)
    protos = {}
    for ret, name, params in found:
        params = " ".join(params.split())
        plist = [] if params in ("void", "") else [p.strip() for p in params.split(",")]
        protos[name] = (" ".join(ret.split()), [split_param(p) for p in plist])
    return protos


def split_param(p):
    m = re.match(r"(const\s+)?(\w+)\s*(\*+)?\s*(\w+)$", p)
    const, ctype, stars, name = m.groups()
    return {"const": bool(const), "ctype": ctype, "stars": len(stars or ""), "name": name}


def role_of(func, param):
    if param["stars"] == 0:
        if param["ctype"] == "GLenum":
            for pat, pname, group in ENUM_ROLES:
                if re.fullmatch(pat, func) and re.fullmatch(pname, param["name"]):
                    return ("kEnum", group)
            return ("kEnum", "GetParam")
        if param["ctype"] == "GLint" and param["name"] == "internalformat":
            return ("kEnum", "InternalFormat")
        if param["ctype"] == "GLbitfield":
            return ("kBits", BITS_ROLES[func])
        for pat, pname in SMALL_INTS:
            if re.fullmatch(pat, func) and re.fullmatch(pname, param["name"]):
                return ("kSmall", None)
        for pat, pname in VERTEX_INDEX:
            if re.fullmatch(pat, func) and re.fullmatch(pname, param["name"]):
                return ("kVertex", None)
        return (SCALAR_TYPES[param["ctype"]], None)
    for pat, pname, rule, args in PTR_ROLES:
        if re.fullmatch(pat, func) and re.fullmatch(pname, param["name"]):
            return ("kPointer", (rule, args))
    m = re.fullmatch(r"gl\w*?([1-4])[a-z]+v(ARB|EXT)?", func)
    if m:
        return ("kPointer", ("ptrFixed" + m.group(1), []))
    raise SystemExit(f"no pointer rule for {func} {param['name']}")


def cpp_value(v, enums):
    if re.fullmatch(r"-?\d+|0x[0-9A-Fa-f]+", v):
        return v
    return hex(enums[v])


def group_table(enums):
    lines = []
    for name, members in GROUPS.items():
        if members is None:
            lines.append(f"static const GroupSpec kGroup{name} = {{\"{name}\", nullptr, 0}};")
            continue
        vals = ", ".join(cpp_value(m, enums) for m in members)
        lines.append(f"static const uint32_t kValues{name}[] = {{{vals}}};")
        lines.append(f"static const GroupSpec kGroup{name} = {{\"{name}\", kValues{name}, "
                     f"{len(members)}}};")
    return lines


def arg_expr(p, i):
    t = p["ctype"]
    if p["stars"]:
        q = "const " if p["const"] else ""
        return f"({q}{t} {'*' * p['stars']})a[{i}].p"
    if t in ("GLfloat", "GLclampf", "GLdouble", "GLclampd"):
        return f"({t})a[{i}].r"
    return f"({t})a[{i}].i"


def call_record(func, proto, enums):
    ret, params = proto
    names = [p["name"] for p in params]
    specs = []
    for p in params:
        kind, extra = role_of(func, p)
        group, rule, deps = "nullptr", "ptrNone", []
        bits = "nullptr"
        if kind == "kEnum":
            group = f"&kGroup{extra}"
        elif kind == "kBits":
            bits = f"\"{extra}\""
        elif kind == "kPointer":
            rule, deps = extra
        dep_idx = []
        for d in deps:
            if d in names:
                dep_idx.append(str(names.index(d)))
            else:
                dep_idx.append(str(-1000 - int(cpp_value(d, enums), 0)))  # a constant
        dep_idx += ["0"] * (5 - len(dep_idx))
        elem = p["ctype"] if p["stars"] else "void"
        size = "sizeof(void *)" if p["stars"] == 2 else (f"sizeof({elem})" if elem != "GLvoid" and p["stars"] else "1")
        specs.append(f"{{{kind}, \"{p['name']}\", {group}, {bits}, {rule}, {size}, "
                     f"{int(p['stars'] > 0 and not p['const'])}, {{{', '.join(dep_idx)}}}}}")
    args = ", ".join(arg_expr(p, i) for i, p in enumerate(params))
    if ret == "void":
        body = f"{func}({args}); return 0;"
    elif "*" in ret:
        body = f"return {func}({args}) ? 1 : 0;"
    else:
        body = f"return (int64_t){func}({args});"
    unused = "" if params else "/*a*/"
    arg_name = "a" if params else unused
    return (f"    {{\"{func}\", {len(params)}, {{{', '.join(specs)}}},\n"
            f"     [](const Arg *{arg_name}) -> int64_t {{ {body} }}}},")


def generate():
    enums = read_enums()
    protos = read_prototypes()
    names = [l.strip() for l in (ROOT / "tests/data/entry-points.txt").read_text().splitlines()
             if l.strip() and not l.startswith("#")]
    out = ["// Generated by tests/fuzz/gen_call_table.py from tests/data and include/GL/gl.h; do not edit.",
           "// clang-format off", ""]
    out += group_table(enums)
    out += ["", f"static const CallSpec kCalls[{len(names)}] = {{"]
    out += [call_record(n, protos[n], enums) for n in names]
    out += ["};", "// clang-format on", ""]
    return "\n".join(out)


if __name__ == "__main__":
    text = generate()
    if "--check" in sys.argv:
        if OUT.read_text() != text:
            print(f"{OUT} is stale: run python3 tests/fuzz/gen_call_table.py", file=sys.stderr)
            sys.exit(1)
    else:
        OUT.write_text(text)
