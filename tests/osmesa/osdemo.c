/* Renders the test scene through the OSMesa interface alone and writes the RGBA pixels,
 * bottom row first, to the file named by the first argument. */
#include <GL/osmesa.h>
#include <stdio.h>
#include <stdlib.h>

#include "scene.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    OSMesaContext ctx = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, NULL);
    unsigned char *pixels = malloc(SCENE_WIDTH * SCENE_HEIGHT * 4);
    if (!ctx || !pixels) {
        fprintf(stderr, "osdemo: no context\n");
        return 1;
    }
    if (!OSMesaMakeCurrent(ctx, pixels, GL_UNSIGNED_BYTE, SCENE_WIDTH, SCENE_HEIGHT)) {
        fprintf(stderr, "osdemo: make-current failed\n");
        return 1;
    }
    sceneDraw();
    glFinish();
    FILE *out = fopen(argv[1], "wb");
    if (!out || fwrite(pixels, 4, SCENE_WIDTH * SCENE_HEIGHT, out) != SCENE_WIDTH * SCENE_HEIGHT) {
        fprintf(stderr, "osdemo: cannot write %s\n", argv[1]);
        return 1;
    }
    fclose(out);
    OSMesaDestroyContext(ctx);
    free(pixels);
    return 0;
}
