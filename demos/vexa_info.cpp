// Prints the implementation strings and limits of an off-screen context.
#include <GL/gl.h>
#include <stdio.h>
#include <vexa/testing.h>

// Prints one row, with the name padded to 32 columns so the values line up. The buffer holds two
// values, so pname must be a query that writes at most two.
static void printLimit(const char *name, GLenum pname, int count) {
    // The zeros are what gets printed if the query fails, since a failed GL query writes nothing.
    GLint v[2] = {0, 0};
    glGetIntegerv(pname, v);
    if (count == 2)
        printf("%-32s %d %d\n", name, v[0], v[1]);
    else
        printf("%-32s %d\n", name, v[0]);
}

int main() {
    // The GL calls below take no context argument, so they rely on this call leaving the new
    // context current.
    void *ctx = vexaTestCreateContext(64, 64, VEXA_TEST_ALL);
    if (!ctx) {
        fprintf(stderr, "vexa_info: cannot create a context\n");
        return 1;
    }
    printf("GL_VENDOR     %s\n", (const char *)glGetString(GL_VENDOR));
    printf("GL_RENDERER   %s\n", (const char *)glGetString(GL_RENDERER));
    printf("GL_VERSION    %s\n", (const char *)glGetString(GL_VERSION));
    printf("GL_EXTENSIONS %s\n", (const char *)glGetString(GL_EXTENSIONS));
    struct Limit {
        const char *name;
        GLenum pname;
        // How many integers the query writes: 2 for GL_MAX_VIEWPORT_DIMS (width and height), 1 for
        // the other rows.
        int count;
    };
    static const Limit limits[] = {
        {"GL_MAX_TEXTURE_SIZE", GL_MAX_TEXTURE_SIZE, 1},
        {"GL_MAX_VIEWPORT_DIMS", GL_MAX_VIEWPORT_DIMS, 2},
        {"GL_MAX_LIGHTS", GL_MAX_LIGHTS, 1},
        {"GL_MAX_CLIP_PLANES", GL_MAX_CLIP_PLANES, 1},
        {"GL_MAX_MODELVIEW_STACK_DEPTH", GL_MAX_MODELVIEW_STACK_DEPTH, 1},
        {"GL_MAX_PROJECTION_STACK_DEPTH", GL_MAX_PROJECTION_STACK_DEPTH, 1},
        {"GL_MAX_TEXTURE_STACK_DEPTH", GL_MAX_TEXTURE_STACK_DEPTH, 1},
        {"GL_MAX_ATTRIB_STACK_DEPTH", GL_MAX_ATTRIB_STACK_DEPTH, 1},
        {"GL_MAX_NAME_STACK_DEPTH", GL_MAX_NAME_STACK_DEPTH, 1},
        {"GL_MAX_LIST_NESTING", GL_MAX_LIST_NESTING, 1},
        {"GL_DEPTH_BITS", GL_DEPTH_BITS, 1},
        {"GL_STENCIL_BITS", GL_STENCIL_BITS, 1},
    };
    for (const Limit &l : limits) printLimit(l.name, l.pname, l.count);
    glGetString(0);  // two bad calls: the first error is kept
    // GL_INVALID_ENUM is raised before any value is stored, so the null pointer is not written
    // through.
    glGetIntegerv(0, NULL);
    // glGetError returns the recorded error and clears it, so the second read shows whether the
    // two bad calls left one error or more. An error raised by the queries above would also
    // surface here.
    GLenum first = glGetError();
    GLenum after = glGetError();
    // The expected line ends in 0x500 then 0x0.
    printf("errors after two bad calls: 0x%x then 0x%x\n", first, after);
    vexaTestDestroyContext(ctx);
    // The exit status is 0 only if both reads were as expected, so the program also serves as a
    // check of error handling.
    return first == GL_INVALID_ENUM && after == GL_NO_ERROR ? 0 : 1;
}
