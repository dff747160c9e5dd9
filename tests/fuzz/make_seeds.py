#!/usr/bin/env python3
"""Writes the fuzzer's seed corpus (tests/fuzz/corpus/, one short call sequence per feature) and
its dictionary of constant values (tests/fuzz/gl.dict), in the input layout gl_fuzzer.cpp reads.
    python3 tests/fuzz/make_seeds.py
"""
import math
import struct
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import gen_call_table as gen  # noqa: E402

HERE = Path(__file__).resolve().parent
ENUMS = gen.read_enums()
PROTOS = gen.read_prototypes()
NAMES = [l.strip() for l in (gen.ROOT / "tests/data/entry-points.txt").read_text().splitlines()
         if l.strip() and not l.startswith("#")]
OPS = {"recreate": 0, "switch": 1, "resize": 2, "nocontext": 3}


def value(v):
    return ENUMS[v] if isinstance(v, str) else v


def small(v):
    if 0 <= v <= 4:
        return bytes([v])
    return bytes([next(b for b in range(128, 256) if b % 67 - 2 == v)])


def encode_arg(func, param, v):
    kind, extra = gen.role_of(func, param)
    if kind == "kEnum":
        members = gen.GROUPS[extra]
        v = value(v)
        if members:
            vals = [int(gen.cpp_value(m, ENUMS), 0) for m in members]
            if v in vals:
                return bytes([0, vals.index(v)])
        return bytes([3]) + struct.pack("<I", v & 0xFFFFFFFF)
    if kind == "kBits":
        return bytes([1]) + struct.pack("<I", value(v))
    if kind == "kBool":
        return bytes([0, 1 if v else 0])
    if kind in ("kInt", "kSize"):
        return bytes([2]) + struct.pack("<i", value(v))
    if kind == "kReal":
        return bytes([1]) + struct.pack("<f", v)
    if kind == "kSmall":
        return small(v)
    if kind == "kVertex":
        return bytes([v])
    return bytes([v if isinstance(v, int) else 0])  # pointer: pattern selector


def call(func, *args):
    params = PROTOS[func][1]
    assert len(params) == len(args), func
    out = struct.pack("<H", NAMES.index(func))
    for p, a in zip(params, args):
        out += encode_arg(func, p, a)
    return out


def op(name, *payload):
    return struct.pack("<H", len(NAMES) + OPS[name]) + bytes(payload)


P = 0  # a pointer argument: a buffer of the size the call reads

QUAD = [call("glVertex3f", x, y, 0.0) for x, y in ((-1, -1), (1, -1), (1, 1), (-1, 1))]

SEEDS = {
    "triangles_depth": [call("glEnable", "GL_DEPTH_TEST"), call("glBegin", "GL_TRIANGLES"),
                        call("glColor3f", 1.0, 0.0, 0.0), *QUAD[:3], call("glEnd")],
    "fan_then_stray_vertices": [call("glBegin", "GL_TRIANGLE_FAN"), *QUAD, *QUAD[:2], call("glEnd"),
                                *QUAD, *QUAD],
    "line_loop_stipple": [call("glEnable", "GL_LINE_STIPPLE"), call("glLineStipple", 2, 0xF0F0),
                          call("glBegin", "GL_LINE_LOOP"), *QUAD, call("glEnd")],
    "polygon_modes": [call("glPolygonMode", "GL_FRONT_AND_BACK", "GL_LINE"),
                      call("glEnable", "GL_CULL_FACE"), call("glBegin", "GL_POLYGON"), *QUAD,
                      call("glEnd")],
    "display_list": [call("glNewList", 1, "GL_COMPILE"), call("glBegin", "GL_QUADS"), *QUAD,
                     call("glEnd"), call("glEndList"), call("glCallList", 1),
                     call("glNewList", 2, "GL_COMPILE_AND_EXECUTE"), call("glCallList", 1),
                     call("glEndList"), call("glCallLists", 2, "GL_UNSIGNED_BYTE", P),
                     call("glDeleteLists", 1, 2)],
    "texture_quad": [call("glTexImage2D", "GL_TEXTURE_2D", 0, "GL_RGBA", 8, 8, 0, "GL_RGBA",
                          "GL_UNSIGNED_BYTE", P),
                     call("glTexParameteri", "GL_TEXTURE_2D", "GL_TEXTURE_MIN_FILTER", "GL_NEAREST"),
                     call("glEnable", "GL_TEXTURE_2D"), call("glBegin", "GL_QUADS"),
                     call("glTexCoord2f", 0.0, 0.0), *QUAD, call("glEnd"),
                     call("glGetTexImage", "GL_TEXTURE_2D", 0, "GL_RGBA", "GL_UNSIGNED_BYTE", P)],
    "pixel_store_images": [call("glPixelStorei", "GL_UNPACK_ROW_LENGTH", 4),
                           call("glPixelStorei", "GL_UNPACK_ALIGNMENT", 1),
                           call("glPixelStorei", "GL_PACK_SKIP_ROWS", 2),
                           call("glRasterPos2i", 0, 0),
                           call("glDrawPixels", 8, 8, "GL_RGB", "GL_UNSIGNED_BYTE", P),
                           call("glReadPixels", 0, 0, 8, 8, "GL_RGBA", "GL_FLOAT", P),
                           call("glPolygonStipple", P), call("glGetPolygonStipple", P),
                           call("glBitmap", 16, 16, 0.0, 0.0, 1.0, 1.0, P)],
    "vertex_arrays": [call("glVertexPointer", 3, "GL_FLOAT", 16, 1),
                      call("glEnableClientState", "GL_VERTEX_ARRAY"),
                      call("glEnableClientState", "GL_COLOR_ARRAY"),
                      call("glDrawArrays", "GL_TRIANGLE_STRIP", 0, 12),
                      call("glDrawElements", "GL_TRIANGLES", 9, "GL_UNSIGNED_SHORT", 5),
                      call("glInterleavedArrays", "GL_T2F_C4F_N3F_V3F", 0, 2),
                      call("glArrayElement", 3)],
    "evaluators": [call("glMap1f", "GL_MAP1_VERTEX_3", 0.0, 1.0, 3, 4, P),
                   call("glEnable", "GL_MAP1_VERTEX_3"), call("glMapGrid1f", 8, 0.0, 1.0),
                   call("glEvalMesh1", "GL_LINE", 0, 8),
                   call("glMap2f", "GL_MAP2_VERTEX_3", 0.0, 1.0, 3, 2, 0.0, 1.0, 6, 2, P),
                   call("glGetMapfv", "GL_MAP2_VERTEX_3", "GL_COEFF", P)],
    "feedback_select": [call("glFeedbackBuffer", 64, "GL_3D_COLOR", P),
                        call("glRenderMode", "GL_FEEDBACK"), call("glBegin", "GL_TRIANGLES"),
                        *QUAD[:3], call("glEnd"), call("glRenderMode", "GL_RENDER"),
                        call("glSelectBuffer", 16, P), call("glRenderMode", "GL_SELECT"),
                        call("glInitNames"), call("glPushName", 7), call("glRectf", -1.0, -1.0, 1.0, 1.0),
                        call("glRenderMode", "GL_RENDER")],
    "lighting_fog": [call("glEnable", "GL_LIGHTING"), call("glEnable", "GL_LIGHT0"),
                     call("glLightfv", "GL_LIGHT0", "GL_POSITION", P),
                     call("glMaterialf", "GL_FRONT", "GL_SHININESS", 20.0),
                     call("glEnable", "GL_FOG"), call("glFogi", "GL_FOG_MODE", "GL_EXP2"),
                     call("glNormal3f", 0.0, 0.0, 1.0), call("glBegin", "GL_QUAD_STRIP"), *QUAD,
                     call("glEnd")],
    "attribute_stacks": [call("glPushAttrib", 0xFFFFFFFF), call("glPushClientAttrib", 0xFFFFFFFF),
                         call("glPushMatrix"), call("glPopAttrib"), call("glPopAttrib"),
                         call("glPopClientAttrib"), call("glPopMatrix"), call("glPopMatrix")],
    "accum_stencil_copy": [call("glEnable", "GL_STENCIL_TEST"),
                           call("glStencilOp", "GL_KEEP", "GL_INCR", "GL_REPLACE"),
                           call("glClear", 0x4700), call("glAccum", "GL_LOAD", 0.5),
                           call("glAccum", "GL_RETURN", 2.0), call("glRasterPos2i", 0, 0),
                           call("glCopyPixels", 0, 0, 16, 16, "GL_COLOR"),
                           call("glCopyTexImage2D", "GL_TEXTURE_2D", 0, "GL_RGB", 0, 0, 16, 16, 0)],
    "contexts": [*QUAD, op("resize", 7, 40), call("glClear", 0x4000), op("switch", 0x0F),
                 call("glBegin", "GL_POINTS"), *QUAD, call("glEnd"), op("nocontext"),
                 call("glClear", 0x4000), op("recreate", 0x03, 1), call("glFinish")],
    "pixel_buffers": [call("glBindBufferARB", "GL_PIXEL_UNPACK_BUFFER_ARB", 1),
                      call("glBufferDataARB", "GL_PIXEL_UNPACK_BUFFER_ARB", 64, P, "GL_STREAM_DRAW_ARB"),
                      call("glRasterPos2i", 0, 0),
                      call("glDrawPixels", 4, 4, "GL_RGBA", "GL_UNSIGNED_BYTE", P),
                      call("glTexImage2D", "GL_TEXTURE_2D", 0, "GL_RGBA", 4, 4, 0, "GL_RGBA",
                           "GL_UNSIGNED_BYTE", P),
                      call("glBindBufferARB", "GL_PIXEL_PACK_BUFFER_ARB", 1),
                      call("glReadPixels", 0, 0, 4, 4, "GL_RGBA", "GL_UNSIGNED_BYTE", P),
                      call("glMapBufferRange", "GL_PIXEL_PACK_BUFFER_ARB", 4, 8, 0x12),
                      call("glFlushMappedBufferRange", "GL_PIXEL_PACK_BUFFER_ARB", 0, 8),
                      call("glGetTexImage", "GL_TEXTURE_2D", 0, "GL_RGBA", "GL_UNSIGNED_BYTE", P),
                      call("glUnmapBufferARB", "GL_PIXEL_PACK_BUFFER_ARB"),
                      call("glNewList", 1, "GL_COMPILE"), call("glPolygonStipple", P),
                      call("glEndList"), call("glCallList", 1)],
    "bad_arguments": [call("glFogfv", 0x1234, P), call("glTexImage2D", "GL_TEXTURE_2D", 0, "GL_RGBA",
                                                      -2147483647, 1, 1, "GL_RGBA", "GL_UNSIGNED_BYTE", 3),
                      call("glLineWidth", math.nan), call("glViewport", 0, 0, -1, 100000),
                      call("glBegin", 77), call("glEnd")],
}


def main():
    corpus = HERE / "corpus"
    corpus.mkdir(exist_ok=True)
    for name, steps in SEEDS.items():
        header = bytes([0x0F, 31, 31])  # every buffer, 32 x 32
        (corpus / name).write_bytes(header + b"".join(steps))
    lines = ["# Constant values of OpenGL 1.1 and its two extensions, as the fuzzer reads them."]
    for name, v in sorted(ENUMS.items(), key=lambda kv: kv[1]):
        if v > 0xFFFF or name.endswith("_BIT") or name.endswith("_BITS"):
            continue
        lines.append(f'{name}="' + "".join(f"\\x{b:02X}" for b in struct.pack("<I", v)) + '"')
    (HERE / "gl.dict").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
