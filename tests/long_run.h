// The workloads of the long runs, shared by their tests (no leak, run under the leak checker)
// and their benchmark (resident memory after the run against after the first cycles).
#pragma once
#include <GL/gl.h>
#include <stdio.h>
#include <unistd.h>
#include <vexa/offscreen.h>

namespace longrun {

// One context's life: a texture, a display list drawing with it, a frame, then release.
inline bool contextCycle() {
    const VexaConfig config = {VEXA_RGBA, 24, 8, 0, 0};
    unsigned char pixels[8 * 8 * 4];
    VexaContext *c = vexaCreateContext(&config, nullptr);
    if (!c || !vexaMakeCurrent(c, pixels, GL_UNSIGNED_BYTE, 8, 8, 0, 1)) return false;
    GLuint texture = 0;
    const GLubyte texels[4 * 4 * 4] = {255, 0, 0, 255};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glEnable(GL_TEXTURE_2D);
    const GLuint list = glGenLists(2);
    glNewList(list, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    glTexCoord2f(0, 0), glVertex2f(-1, -1);
    glTexCoord2f(1, 0), glVertex2f(1, -1);
    glTexCoord2f(0, 1), glVertex2f(-1, 1);
    glEnd();
    glEndList();
    glCallList(list);
    glFinish();
    const bool ok = glGetError() == GL_NO_ERROR;
    vexaDestroyContext(c);  // the texture and the lists go with it
    return ok;
}

// One small frame on the current context.
inline void smallFrame(int k) {
    glClearColor((GLfloat)(k & 1), 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBegin(GL_TRIANGLE_STRIP);
    glColor3ub((GLubyte)k, 128, 0);
    glVertex2f(-1, -1), glVertex2f(1, -1), glVertex2f(-1, 1), glVertex2f(1, 1);
    glEnd();
    glFinish();
}

// Resident memory of this process in bytes.
inline long residentBytes() {
    long pages = 0, resident = 0;
    FILE *f = fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    fclose(f);
    return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace longrun
