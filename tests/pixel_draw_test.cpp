// Pixel path: where drawn pixels land (zoom, raster position), copies, bitmaps and rectangles.
#include <vector>
#include "pixel_helpers.h"

namespace {

// A row of distinct red levels 10, 20, 30, ... (green = row index).
std::vector<GLubyte> levelImage(int w, int h) {
    // Alpha 255 keeps each source pixel nonzero, so a drawn pixel differs from one cleared to 0.
    // The red byte holds up to 25 columns (level 250) before it wraps.
    std::vector<GLubyte> v;
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++)
            v.insert(v.end(), {(GLubyte)(10 * (c + 1)), (GLubyte)r, 0, 255});
    return v;
}

// Source column drawn at each destination column (-1: untouched), read from the red level.
std::vector<int> drawnColumns(PixelTest &t, int y, int from, int to) {
    std::vector<int> cols;
    for (int x = from; x < to; x++) {
        GLuint p = t.pixel(x, y);
        // Red 30 gives 30 / 10 - 1 = column 2. A pixel that is 0 in all four channels counts as
        // untouched, so the buffer must be cleared to 0 before the draw.
        cols.push_back(p == 0 ? -1 : PixelTest::red(p) / 10 - 1);
    }
    return cols;
}

TEST_F(PixelTest, ZoomPicksSourceColumnsAndRows) {
    struct Case {
        GLfloat zoom;
        int width;
        std::vector<int> columns;  // from rx - 4 to rx + 8
    } cases[] = {
        {1.0f, 3, {-1, -1, -1, -1, 0, 1, 2, -1, -1, -1, -1, -1}},
        {2.0f, 3, {-1, -1, -1, -1, 0, 0, 1, 1, 2, 2, -1, -1}},
        {0.5f, 4, {-1, -1, -1, -1, 0, 2, -1, -1, -1, -1, -1, -1}},
        {1.5f, 3, {-1, -1, -1, -1, 0, 0, 1, 2, -1, -1, -1, -1}},
        {-1.0f, 3, {-1, -1, 2, 1, 0, -1, -1, -1, -1, -1, -1, -1}},
        {-2.0f, 2, {-1, 1, 1, 0, 0, -1, -1, -1, -1, -1, -1, -1}},
    };
    const int rx = 10;
    // In the drawn range the expected column is (x - rx) / zoom rounded down. At 1.5, x = 10 to 13
    // give 0, 0.67, 1.33 and 2, so columns 0, 0, 1, 2; 3 * 1.5 = 4.5 fills four whole pixels and x
    // = 14 stays untouched. At -1 the image runs left from x = 10, which still gets column 0.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom);
        // Without the clear, pixels left by the previous zoom would count as drawn.
        glClear(GL_COLOR_BUFFER_BIT);
        glPixelZoom(c.zoom, 1.0f);
        glRasterPos2i(rx, 20);
        std::vector<GLubyte> img = levelImage(c.width, 1);
        glDrawPixels(c.width, 1, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
        EXPECT_EQ(drawnColumns(*this, 20, rx - 4, rx + 8), c.columns);
    }
}

TEST_F(PixelTest, VerticalZoomRepeatsAndMirrorsRows) {
    struct Case {
        GLfloat zoom;
        std::vector<int> rows;  // green level (source row) at y = 18 .. 25, -1 untouched
    } cases[] = {
        {2.0f, {-1, -1, 0, 0, 1, 1, -1, -1}},
        {-1.0f, {-1, 1, 0, -1, -1, -1, -1, -1}},
        {0.5f, {-1, -1, 0, -1, -1, -1, -1, -1}},
    };
    // Zoom 2 spreads the two source rows over y = 20 to 23. Zoom -1 keeps row 0 at y = 20 and puts
    // row 1 below it at 19. Zoom 0.5 shrinks them to one row, and row 0 is the one kept.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom);
        glClear(GL_COLOR_BUFFER_BIT);
        glPixelZoom(1.0f, c.zoom);
        glRasterPos2i(5, 20);
        std::vector<GLubyte> img = levelImage(1, 2);
        glDrawPixels(1, 2, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
        std::vector<int> rows;
        // Source row 0 has green level 0, so the whole pixel decides whether something was drawn;
        // its red and alpha are nonzero.
        for (int y = 18; y < 26; y++) rows.push_back(pixel(5, y) == 0 ? -1 : green(pixel(5, y)));
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(PixelTest, RasterPositionRoundsToTheFirstCoveredPixelCentre) {
    const GLubyte white[4] = {255, 255, 255, 255};
    // Pixel 10 has its centre at 10.5, and a position exactly on the centre still covers it.
    glRasterPos2f(10.5f, 20.5f);
    glDrawPixels(1, 1, GL_RGBA, GL_UNSIGNED_BYTE, white);
    EXPECT_NE(pixel(10, 20), 0u);
    glClear(GL_COLOR_BUFFER_BIT);
    // 10.6 lies past the centre of pixel 10, so the image starts at pixel 11; likewise 20.6 starts
    // at row 21.
    glRasterPos2f(10.6f, 20.6f);
    glDrawPixels(1, 1, GL_RGBA, GL_UNSIGNED_BYTE, white);
    EXPECT_EQ(pixel(10, 20), 0u);
    EXPECT_NE(pixel(11, 21), 0u);
}

TEST_F(PixelTest, InvalidRasterPositionDrawsNothing) {
    const GLubyte img[4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255,
                                255, 255, 255, 255, 255, 255, 255, 255};
    // A marker inside the 4 x 4 source of the copy below. It gives that copy something visible to
    // draw, and it is the one nonzero pixel the final count allows.
    put(1, 1, bgra(9, 9, 9, 9));
    glRasterPos2i(-5, 5);  // outside the view volume
    // Stops the test if the position is valid after all, since the checks below would then mean
    // nothing. Slot 32 of the vertex arrays holds the raster position.
    ASSERT_NE(ctx->vertices.ClipCode[32], 0u);
    glDrawPixels(2, 2, GL_RGBA, GL_UNSIGNED_BYTE, img);
    glCopyPixels(0, 0, 4, 4, GL_COLOR);
    // Taken before the bitmap, whose x move of 7 has to be dropped together with its pixels.
    const GLfloat x = ctx->vertices.WindowX[32];
    glBitmap(2, 2, 0, 0, 7, 0, img);
    EXPECT_EQ(ctx->vertices.WindowX[32], x) << "an invalid raster position does not move";
    EXPECT_EQ(countIf([](GLuint p) { return p != 0; }), 1);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(PixelTest, DrawnPixelsGoThroughTheFragmentPipeline) {
    std::vector<GLubyte> img(8 * 8 * 4, 200);
    // Scissor: only the box is written.
    glEnable(GL_SCISSOR_TEST);
    // The box spans 2 to 4 in x and y, which is 3 * 3 = 9 pixels; (5, 2) is the first one to its
    // right.
    glScissor(2, 2, 3, 3);
    glRasterPos2i(0, 0);
    glDrawPixels(8, 8, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    EXPECT_EQ(countIf([](GLuint p) { return p != 0; }), 9);
    EXPECT_NE(pixel(2, 2), 0u);
    EXPECT_EQ(pixel(5, 2), 0u);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    // Depth test against the raster position's depth (0.5 here).
    glEnable(GL_DEPTH_TEST);
    // Entry 3 is pixel (3, 0). Its 0.25 is nearer than the fragment's 0.5, so the default
    // less-than test rejects the fragment there and accepts the one beside it.
    ctx->buffer.Depth[3] = 0.25f;
    // glDrawPixels does not move the raster position, so this image and the blended one below
    // start at (0, 0) again.
    glDrawPixels(8, 1, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    EXPECT_EQ(pixel(3, 0), 0u);
    EXPECT_NE(pixel(4, 0), 0u);
    EXPECT_FLOAT_EQ(depth(4, 0), 0.5f);
    glDisable(GL_DEPTH_TEST);
    // Colour mask and blending.
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    put(6, 6, bgra(50, 7, 10, 0));
    glDrawPixels(8, 8, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    // Red 50 + 200 = 250, blue 10 + 200 = 210 and alpha 0 + 200 = 200 are sums. Green keeps its 7
    // because the mask blocks it.
    EXPECT_EQ(pixel(6, 6), bgra(250, 7, 210, 200));
}

TEST_F(PixelTest, FogColoursDrawnPixels) {
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 1.0f);
    glFogf(GL_FOG_END, 1.0f);  // factor 0: the fog colour everywhere
    const GLfloat fog[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    glFogfv(GL_FOG_COLOR, fog);
    const GLubyte src[4] = {255, 0, 0, 77};
    glRasterPos2i(3, 3);
    glDrawPixels(1, 1, GL_RGBA, GL_UNSIGNED_BYTE, src);
    // Fog replaces red, green and blue, while alpha 77 still comes from the image.
    EXPECT_EQ(pixel(3, 3), bgra(0, 255, 0, 77));
}

// ---- glCopyPixels ---------------------------------------------------------------------------

struct CopyTest : PixelTest {
    // Gives every pixel of the buffer a distinct colour.
    void pattern() {
        // bgra does not mask its arguments, so x * 3 and y * 3 must fit in a byte: that holds for
        // a buffer of up to 86 pixels each way (85 * 3 = 255).
        for (int y = 0; y < height(); y++)
            for (int x = 0; x < width(); x++) put(x, y, bgra(x * 3, y * 3, (x + y) & 0xFF, 255));
    }
    // Expects [dx, dx + w) x [dy, dy + h) to hold the snapshot's [sx ...) rectangle.
    void expectCopied(const std::vector<GLuint> &before, int sx, int sy, int dx, int dy, int w,
                      int h) {
        // Compares with the snapshot because an overlapping copy has overwritten part of the live
        // source. A failed ASSERT leaves this helper, not the calling test.
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                ASSERT_EQ(pixel(dx + x, dy + y), before[(sy + y) * width() + sx + x])
                    << "destination " << dx + x << "," << dy + y;
    }
    std::vector<GLuint> snapshot() const { return {color(), color() + width() * height()}; }
};

TEST_F(CopyTest, OverlappingCopiesReadTheSourceAsItWas) {
    struct Case {
        int sx, sy, dx, dy, w, h;
    } cases[] = {
        {2, 2, 4, 3, 10, 8},  // up and right
        {6, 7, 3, 5, 10, 8},  // down and left
        {5, 5, 5, 6, 4, 4},   // one row up
        {5, 5, 6, 5, 4, 4},   // one column right
    };
    // Each pair of rectangles overlaps. In the one-row-up case, copying in place from the bottom
    // would overwrite row 6 with row 5 before row 6 is read, and so repeat row 5 through the
    // block.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << "," << c.sy << " -> " << c.dx << "," << c.dy);
        // The previous case changed the buffer, so it is filled afresh before the snapshot is
        // taken.
        pattern();
        std::vector<GLuint> before = snapshot();
        glRasterPos2i(c.dx, c.dy);
        glCopyPixels(c.sx, c.sy, c.w, c.h, GL_COLOR);
        expectCopied(before, c.sx, c.sy, c.dx, c.dy, c.w, c.h);
    }
}

TEST_F(CopyTest, SourceOutsideTheBufferShiftsTheDestinationByTheSkippedPixels) {
    pattern();
    std::vector<GLuint> before = snapshot();
    glPixelZoom(2.0f, 1.0f);
    glRasterPos2i(20, 30);
    // Columns -3 to -1 are skipped, but still take 3 * 2 = 6 destination pixels. Column 0
    // therefore lands on 26 and 27, column 1 on 28 and 29, and the neighbours 25 and 30 keep their
    // colours.
    glCopyPixels(-3, 0, 5, 1, GL_COLOR);  // two source columns exist: 0 and 1
    EXPECT_EQ(pixel(25, 30), before[30 * width() + 25]);
    EXPECT_EQ(pixel(26, 30), before[0]);
    EXPECT_EQ(pixel(27, 30), before[0]);
    EXPECT_EQ(pixel(28, 30), before[1]);
    EXPECT_EQ(pixel(29, 30), before[1]);
    EXPECT_EQ(pixel(30, 30), before[30 * width() + 30]);
}

TEST_F(CopyTest, ScissorClipsTheDestinationNotTheSource) {
    pattern();
    std::vector<GLuint> before = snapshot();
    glEnable(GL_SCISSOR_TEST);
    glScissor(30, 30, 10, 10);
    glRasterPos2i(30, 30);
    // The source square lies wholly outside the scissor box, so a scissor applied to the reads
    // would copy nothing.
    glCopyPixels(0, 0, 4, 4, GL_COLOR);
    expectCopied(before, 0, 0, 30, 30, 4, 4);
    EXPECT_EQ(pixel(29, 30), before[30 * width() + 29]);
}

TEST_F(CopyTest, DepthAndStencilCopies) {
    // Depth is written only while the depth test is on; GL_ALWAYS lets the copied values replace
    // whatever is stored.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    for (int x = 0; x < 4; x++) {
        ctx->buffer.Depth[x] = 0.1f * (x + 1);
        ctx->buffer.Stencil[x] = (GLubyte)(x + 40);
    }
    glRasterPos2i(8, 8);
    glCopyPixels(0, 0, 4, 1, GL_DEPTH);
    glCopyPixels(0, 0, 4, 1, GL_STENCIL);
    for (int x = 0; x < 4; x++) {
        EXPECT_FLOAT_EQ(depth(8 + x, 8), 0.1f * (x + 1)) << x;
        EXPECT_EQ(stencil(8 + x, 8), x + 40) << x;
        EXPECT_EQ(pixel(8 + x, 8), bgra(255, 255, 255, 255))
            << "depth copies use the raster colour";
    }
    // Source and destination are now the same pixel. It holds 40 from the copy above, and the
    // offset makes it 41.
    glPixelTransferi(GL_INDEX_OFFSET, 1);
    glCopyPixels(8, 8, 1, 1, GL_STENCIL);
    EXPECT_EQ(stencil(8, 8), 41);
}

TEST_F(CopyTest, CopyAppliesTheColourTransfer) {
    put(0, 0, bgra(100, 40, 0, 255));
    glPixelTransferf(GL_RED_SCALE, 2.0f);
    glPixelTransferf(GL_BLUE_BIAS, 1.0f);
    glRasterPos2i(1, 0);
    glCopyPixels(0, 0, 1, 1, GL_COLOR);
    // Red is 100 * 2 = 200, and the blue bias of 1.0 lifts 0 to 255; green and alpha have the
    // default scale and bias.
    EXPECT_EQ(pixel(1, 0), bgra(200, 40, 255, 255));
}

// ---- glBitmap -------------------------------------------------------------------------------

TEST_F(PixelTest, BitmapDrawsSetBitsAndMovesTheRasterPosition) {
    // 9 bits a row: the second byte's low 7 bits must be ignored.
    const GLubyte bits[4] = {0xC1, 0xFF, 0x00, 0x80};  // row 0: 110000011, row 1: 000000001
    // The raster position captures the current colour when it is set, so glColor has to come first
    // here and in the depth test below.
    glColor3f(1, 0, 0);
    glRasterPos2i(10, 10);
    // With the fixture's unpack alignment of 1, a 9-bit row takes 2 bytes. The x origin of 1
    // shifts the image left, so bit c lands on x = 10 - 1 + c.
    glBitmap(9, 2, 1.0f, 0.0f, 12.0f, 1.0f, bits);
    const int row0[] = {0, 1, 7, 8}, row1[] = {8};
    int drawn = countIf([](GLuint p) { return p != 0; });
    EXPECT_EQ(drawn, 5);
    for (int c : row0) EXPECT_EQ(pixel(9 + c, 10), bgra(255, 0, 0, 255)) << c;
    for (int c : row1) EXPECT_EQ(pixel(9 + c, 11), bgra(255, 0, 0, 255)) << c;
    // The move is added to the position itself, without the origin: 10 + 12 = 22 and 10 + 1 = 11.
    EXPECT_FLOAT_EQ(ctx->vertices.WindowX[32], 22.0f);
    EXPECT_FLOAT_EQ(ctx->vertices.WindowY[32], 11.0f);
}

TEST_F(PixelTest, BitmapHonoursLsbFirstAndUnpackSkips) {
    const GLubyte bits[2] = {0x00, 0x05};  // LSB first: second byte sets bits 0 and 2
    // Taken from the most significant bit, 0x05 would set columns 5 and 7, outside the four that
    // are drawn.
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_TRUE);
    // Eight skipped pixels are one whole byte, so the row starts at the second byte.
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 8);
    glRasterPos2i(0, 0);
    glBitmap(4, 1, 0, 0, 0, 0, bits);
    EXPECT_NE(pixel(0, 0), 0u);
    EXPECT_EQ(pixel(1, 0), 0u);
    EXPECT_NE(pixel(2, 0), 0u);
    EXPECT_EQ(pixel(3, 0), 0u);
}

TEST_F(PixelTest, EmptyBitmapOnlyMovesAndClipBoxEdges) {
    glRasterPos2i(3, 4);
    // A 0 x 0 bitmap has no bits to read, so a null pointer will do; the move still counts: 3 + 10
    // = 13 and 4 - 2 = 2.
    glBitmap(0, 0, 0, 0, 10, -2, nullptr);
    EXPECT_FLOAT_EQ(ctx->vertices.WindowX[32], 13.0f);
    EXPECT_FLOAT_EQ(ctx->vertices.WindowY[32], 2.0f);
    EXPECT_EQ(countIf([](GLuint p) { return p != 0; }), 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(20, 20, 2, 2);
    const GLubyte bits[3] = {0xE0, 0xE0, 0xE0};  // 3 x 3
    glRasterPos2i(20, 20);
    glBitmap(3, 3, 0, 0, 0, 0, bits);
    // The scissor box keeps 2 x 2 of the nine set bits; column 22 is the first one cut off.
    EXPECT_EQ(countIf([](GLuint p) { return p != 0; }), 4);
    EXPECT_NE(pixel(20, 20), 0u);
    EXPECT_EQ(pixel(22, 20), 0u);
}

TEST_F(PixelTest, BitmapFragmentsUseTheRasterDepthAndTests) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    const GLubyte bits[1] = {0xC0};
    // Nearer than the bitmap's depth of 0.5, so the second of its two fragments fails the depth
    // test.
    ctx->buffer.Depth[1] = 0.1f;
    glColor4f(0, 0, 1, 1);
    glRasterPos3f(0, 0, 0);  // depth 0.5
    glBitmap(2, 1, 0, 0, 0, 0, bits);
    EXPECT_EQ(pixel(0, 0), bgra(0, 0, 255, 255));
    EXPECT_FLOAT_EQ(depth(0, 0), 0.5f);
    EXPECT_EQ(pixel(1, 0), 0u);
    glColor4f(0, 1, 0, 0.25f);
    // Set again so that the raster colour takes the new alpha of 0.25, which is not greater than
    // 0.5.
    glRasterPos3f(0, 0, 0);
    glBitmap(2, 1, 0, 0, 0, 0, bits);
    EXPECT_EQ(pixel(0, 0), bgra(0, 0, 255, 255)) << "alpha test rejects";
}

// ---- glRect ---------------------------------------------------------------------------------

TEST_F(PixelTest, RectCoversExactlyThePixelCentresInside) {
    struct Case {
        GLfloat x1, y1, x2, y2;
    } cases[] = {
        {2.3f, 3.7f, 20.6f, 15.2f}, {40.2f, 30.1f, 10.9f, 50.8f}, {-5.0f, -3.0f, 6.2f, 4.6f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        glClear(GL_COLOR_BUFFER_BIT);
        glRectf(c.x1, c.y1, c.x2, c.y2);
        // The second case gives its larger x first, so the corners are sorted before the
        // comparison.
        const double lx = fmin(c.x1, c.x2), hx = fmax(c.x1, c.x2);
        const double ly = fmin(c.y1, c.y2), hy = fmax(c.y1, c.y2);
        for (int y = 0; y < height(); y++)
            for (int x = 0; x < width(); x++) {
                // No case has an edge exactly on a pixel centre, so strict comparison is enough.
                // For x from 2.3 to 20.6 the pixels are 2 (centre 2.5) to 20 (centre 20.5).
                const bool inside = x + 0.5 > lx && x + 0.5 < hx && y + 0.5 > ly && y + 0.5 < hy;
                ASSERT_EQ(pixel(x, y) != 0, inside) << x << "," << y;
            }
    }
}

TEST_F(PixelTest, RectWindingFollowsTheCornerOrder) {
    glEnable(GL_CULL_FACE);
    // Counter-clockwise is the default front. Swapping the corners along one axis reverses the
    // winding; swapping them along both restores it.
    glCullFace(GL_BACK);
    glRecti(10, 0, 0, 10);   // clockwise: culled
    glRects(0, 20, 10, 30);  // counter-clockwise
    const GLdouble a[2] = {30, 30}, b[2] = {20, 20};
    glRectdv(a, b);  // x1 > x2 and y1 > y2: counter-clockwise
    EXPECT_EQ(pixel(5, 5), 0u);
    EXPECT_NE(pixel(5, 25), 0u);
    EXPECT_NE(pixel(25, 25), 0u);
}

}  // namespace
