// A program written against the OSMesa interface alone renders, through libOSMesa.so.8, the
// same pixels as the window class does for the same calls.
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <set>
#include <string>

#include "osmesa/scene.h"
#include "window_test_support.h"

namespace {

// Runs the same scene through two separate paths and requires equal colours: a child process draws
// it with OSMesa and writes raw RGBA to a temporary file, which is read back here, while the test
// draws it in a window and reads that back. mkstemp only reserves the file name, and the child
// reopens it for writing.
std::vector<unsigned char> renderWithOSMesa() {
    char path[] = "/tmp/vexa-osdemo-XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    close(fd);
    const std::string command = std::string(VEXA_OSDEMO_PATH) + " " + path;
    EXPECT_EQ(system(command.c_str()), 0) << command;
    std::vector<unsigned char> pixels(SCENE_WIDTH * SCENE_HEIGHT * 4);
    FILE *in = fopen(path, "rb");
    EXPECT_NE(in, nullptr);
    if (in) {
        EXPECT_EQ(fread(pixels.data(), 4, SCENE_WIDTH * SCENE_HEIGHT, in),
                  (size_t)SCENE_WIDTH * SCENE_HEIGHT);
        fclose(in);
    }
    unlink(path);
    return pixels;
}

TEST_F(WindowTest, OSMesaProgramMatchesTheWindowClass) {
    ZDirectGLWindow win(ZRect(0, 0, SCENE_WIDTH - 1, SCENE_HEIGHT - 1), "scene", Z_TITLED_WINDOW,
                        0);
    ASSERT_EQ(win.InitializeGL(0, 0x20000 | 8, 1, 0, 0), 0);
    win.Show();
    win.Sync();
    win.MakeCurrent();
    TestColorBuffers buffers;
    buffers.attach(currentContext());
    sceneDraw();
    win.SwapBuffers(false);
    buffers.detach(currentContext());
    win.ReleaseCurrent();
    const std::vector<uint32_t> window = readWindow(&win, SCENE_WIDTH, SCENE_HEIGHT);
    const std::vector<unsigned char> osmesa = renderWithOSMesa();
    std::set<uint32_t> colours;
    for (int y = 0; y < SCENE_HEIGHT; y++)
        for (int x = 0; x < SCENE_WIDTH; x++) {
            const unsigned char *p = &osmesa[((size_t)y * SCENE_WIDTH + x) * 4];
            const uint32_t rgb = (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
            // The window is read top row first and the OSMesa pixels bottom row first, so y = 0 is
            // compared with window row 47. The top byte of the window word is masked off, leaving
            // alpha out of the comparison.
            const uint32_t shown = window[(size_t)(SCENE_HEIGHT - 1 - y) * SCENE_WIDTH + x];
            ASSERT_EQ(rgb, shown & 0xFFFFFFu) << x << "," << y;
            colours.insert(rgb);
        }
    // Two blank pictures would also match; smooth shading yields many colours, so a low count
    // means that the scene was not drawn.
    EXPECT_GT(colours.size(), 50u) << "the scene drew something";
}

}  // namespace
