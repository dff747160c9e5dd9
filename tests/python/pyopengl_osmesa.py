"""Renders with PyOpenGL's OSMesa platform into a buffer of its own and checks the pixels.
Usage: pyopengl_osmesa.py LIBRARY_DIR (where libOSMesa.so.8 must be loaded from). Exits 77
(skipped) when PyOpenGL is not installed."""
import ctypes
import os
import sys

os.environ["PYOPENGL_PLATFORM"] = "osmesa"
try:
    from OpenGL import GL, osmesa
except ImportError as error:
    print("pyopengl_osmesa: skipped, PyOpenGL cannot be imported: %s" % error)
    sys.exit(77)

WIDTH, HEIGHT = 32, 16


def loaded_from(directory):
    """True when the process maps libOSMesa.so.8 from directory."""
    wanted = os.path.join(os.path.realpath(directory), "libOSMesa.so.8")
    with open("/proc/self/maps") as maps:
        return any(line.split()[-1] == wanted for line in maps if "/" in line)


def main():
    ctx = osmesa.OSMesaCreateContextExt(osmesa.OSMESA_RGBA, 24, 0, 0, None)
    if not ctx:
        sys.exit("pyopengl_osmesa: no context")
    buf = (ctypes.c_ubyte * (WIDTH * HEIGHT * 4))()
    if not osmesa.OSMesaMakeCurrent(ctx, buf, GL.GL_UNSIGNED_BYTE, WIDTH, HEIGHT):
        sys.exit("pyopengl_osmesa: make-current failed")
    vendor = GL.glGetString(GL.GL_VENDOR).decode()
    GL.glClearColor(0.0, 0.0, 1.0, 1.0)
    GL.glClear(GL.GL_COLOR_BUFFER_BIT)
    GL.glColor3f(1.0, 0.0, 0.0)
    GL.glBegin(GL.GL_QUADS)
    for x, y in ((-1, -1), (0, -1), (0, 1), (-1, 1)):
        GL.glVertex2f(x, y)
    GL.glEnd()
    GL.glFinish()
    row = (HEIGHT // 2) * WIDTH * 4
    left = list(buf[row + 4:row + 8])
    right = list(buf[row + (WIDTH - 2) * 4:row + (WIDTH - 1) * 4])
    osmesa.OSMesaDestroyContext(ctx)
    if not loaded_from(sys.argv[1]):
        sys.exit("pyopengl_osmesa: libOSMesa.so.8 was not loaded from %s" % sys.argv[1])
    if left != [255, 0, 0, 255] or right != [0, 0, 255, 255]:
        sys.exit("pyopengl_osmesa: wrong pixels %s %s" % (left, right))
    print("pyopengl_osmesa: %s rendered into its own buffer" % vendor)


if __name__ == "__main__":
    main()
