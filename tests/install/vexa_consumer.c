/* Renders off-screen through an installed libVexa and checks the picture: a program built
 * from the public headers alone. */
#include <stdio.h>
#include <stdlib.h>
#include <vexa/offscreen.h>

int main(void) {
    VexaConfig config = {VEXA_RGBA, 24, 8, 0, 0};
    VexaContext *ctx = vexaCreateContext(&config, NULL);
    unsigned char *pixels = calloc(32 * 16, 4);
    if (!ctx || !pixels || !vexaMakeCurrent(ctx, pixels, GL_UNSIGNED_BYTE, 32, 16, 0, 1)) {
        fprintf(stderr, "vexa_consumer: no context\n");
        return 1;
    }
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 0, 0);
    glRectf(-1, -1, 0, 1); /* the left half red */
    glFinish();
    const unsigned char *left = pixels, *right = pixels + 31 * 4;
    if (left[0] != 255 || left[2] != 0 || right[0] != 0 || right[2] != 255 || right[3] != 255) {
        fprintf(stderr, "vexa_consumer: wrong pixels %d,%d,%d %d,%d,%d\n", left[0], left[1],
                left[2], right[0], right[1], right[2]);
        return 1;
    }
    vexaDestroyContext(ctx);
    free(pixels);
    printf("vexa_consumer: rendered\n");
    return 0;
}
