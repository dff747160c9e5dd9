/* A small picture drawn by the OSMesa program and by the window-class test alike: depth-tested
 * overlapping triangles, smooth shading and a nearest-filtered texture. C and C++. */
#ifndef VEXA_TEST_OSMESA_SCENE_H
#define VEXA_TEST_OSMESA_SCENE_H
#include <GL/gl.h>

#define SCENE_WIDTH  64
#define SCENE_HEIGHT 48

static void sceneDraw(void) {
    static const GLubyte checker[2 * 2 * 4] = {255, 255, 255, 255, 0,   0,   255, 255,
                                               0,   0,   255, 255, 255, 255, 255, 255};
    glViewport(0, 0, SCENE_WIDTH, SCENE_HEIGHT);
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glBegin(GL_TRIANGLES);
    glColor3f(1, 0, 0);
    glVertex3f(-0.9f, -0.9f, 0.5f);
    glColor3f(0, 1, 0);
    glVertex3f(0.6f, -0.8f, 0.5f);
    glColor3f(0, 0, 1);
    glVertex3f(-0.2f, 0.7f, 0.5f);
    glColor3f(1, 1, 0);
    glVertex3f(-0.5f, -0.5f, -0.5f); /* nearer: in front of the first */
    glVertex3f(0.9f, 0.1f, -0.5f);
    glVertex3f(0.0f, 0.9f, 0.9f); /* its top corner goes behind */
    glEnd();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, checker);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0.5f, 0.5f);
    glTexCoord2f(1, 0);
    glVertex2f(0.95f, 0.5f);
    glTexCoord2f(1, 1);
    glVertex2f(0.95f, 0.95f);
    glTexCoord2f(0, 1);
    glVertex2f(0.5f, 0.95f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

#endif
