// Accumulation buffer: each glAccum operation against values computed here, with the scissor
// box, the colour write mask and the draw/read buffers; the byte round trip; errors.
#include <GL/gl.h>
#include <math.h>

#include <vector>

#include "gl_fixture.h"

namespace {

// The two sizes differ, so an index that mixes up rows and columns lands on a wrong pixel and
// shows up in the comparisons.
const int W = 16, H = 12;

// Packs to 0xAARRGGBB: word(1, 2, 3, 4) is 0x04010203. Nothing is masked, so each argument must
// already lie in 0..255.
GLuint word(int r, int g, int b, int a) {
    return (GLuint)b | (GLuint)g << 8 | (GLuint)r << 16 | (GLuint)a << 24;
}
// Undoes word for one channel: for 0x04010203, c = 0 shifts by 16 and gives 1.
int channel(GLuint w, int c) {  // c: 0 R, 1 G, 2 B, 3 A
    const int shift[4] = {16, 8, 0, 24};
    return (int)((w >> shift[c]) & 0xFF);
}

// A different byte pattern per buffer and pixel.
GLuint pattern(int x, int y, unsigned seed) {
    // The products with x and y are taken in int. The largest x, 15, gives 1107841395, which fits;
    // from x = 30 on the product would overflow.
    unsigned h = (unsigned)(x * 73856093) ^ (unsigned)(y * 19349663) ^ (seed * 83492791u);
    // The unsigned product wraps by design of the type and carries differences in the low bits up
    // into the high bytes.
    h *= 2654435761u;
    return word((h >> 24) & 0xFF, (h >> 16) & 0xFF, (h >> 8) & 0xFF, h & 0xFF);
}

// The tests reach into the context's buffers directly, so what they fill in and compare does not
// pass through other GL calls. The helpers take the rows as tightly packed, W pixels each.
struct AccumTest : GLContextTest {
    int width() const override { return W; }
    int height() const override { return H; }
    GLuint *front() { return ctx->buffer.ColorFront; }
    GLuint *back() { return ctx->buffer.ColorBack; }
    // Four floats a pixel in the order R, G, B, A: acc(2, 3) starts at float (3 * 16 + 2) * 4 =
    // 200.
    GLfloat *acc(int x, int y) { return ctx->buffer.Accum + ((size_t)y * W + x) * 4; }
    void fill(GLuint *buf, unsigned seed) {
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) buf[y * W + x] = pattern(x, y, seed);
    }
    // Accumulation values in -1.4..1.5 that differ per pixel and channel, none on a rounding tie.
    void fillAccum() {
        // The values reach below 0 and above 1, so GL_RETURN has to clamp at both ends. No colour
        // fill uses seed 99, which keeps the two buffers unrelated.
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                for (int c = 0; c < 4; c++)
                    acc(x, y)[c] = -1.4f + 2.9f * (channel(pattern(x, y, 99), c) + 0.37f) / 255.0f;
    }
    // Returns a copy by value, because glAccum changes the buffer in place.
    std::vector<GLfloat> accumCopy() {
        return std::vector<GLfloat>(ctx->buffer.Accum, ctx->buffer.Accum + W * H * 4);
    }
    std::vector<GLuint> copy(const GLuint *buf) { return std::vector<GLuint>(buf, buf + W * H); }
};

// The negated test also sends NaN to 0. Halves round up, so 127.5 becomes 128.
int expectedByte(double v) {
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return (int)floor(v + 0.5);
}

TEST_F(AccumTest, LoadThenReturnRestoresEveryByte) {
    // a different byte mix in every pixel
    for (int i = 0; i < W * H; i++) {
        // As 7 is odd, the 192 pixels get 192 different values of v; the loop at the end goes
        // through all 256.
        const int v = (i * 7) & 0xFF;
        back()[i] = word(v, 255 - v, (v + 128) & 0xFF, (i * 11 + 5) & 0xFF);
    }
    const std::vector<GLuint> before = copy(back());
    glAccum(GL_LOAD, 1.0f);
    for (int i = 0; i < W * H; i++)
        for (int c = 0; c < 4; c++)
            EXPECT_NEAR(ctx->buffer.Accum[i * 4 + c], channel(before[i], c) / 255.0, 1e-6);
    // Wipes the colours, so the bytes compared below can only come from the accumulation buffer.
    for (int i = 0; i < W * H; i++) back()[i] = 0x12345678u;
    glAccum(GL_RETURN, 1.0f);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_EQ(copy(back()), before);
    // all 256 values through one channel
    for (int v = 0; v < 256; v++) {
        back()[0] = word(v, v, v, v);
        glAccum(GL_LOAD, 1.0f);
        back()[0] = 0;
        glAccum(GL_RETURN, 1.0f);
        ASSERT_EQ(back()[0], word(v, v, v, v)) << v;
    }
}

struct Op {
    GLenum op;
    GLfloat value;
};

// What one operation leaves, computed from the old accumulation values and colour bytes.
void expected(const Op &o, const GLfloat *a, GLuint color, GLfloat *outAccum, int *outBytes) {
    for (int c = 0; c < 4; c++) {
        const double byte = channel(color, c);
        // Starts from nothing changed, and the switch then replaces one side only: GL_RETURN the
        // bytes, the other operations the accumulation value.
        outAccum[c] = a[c];
        outBytes[c] = (int)byte;
        switch (o.op) {
        case GL_ACCUM: outAccum[c] = (GLfloat)(a[c] + o.value / 255.0 * byte); break;
        case GL_LOAD: outAccum[c] = (GLfloat)(o.value / 255.0 * byte); break;
        case GL_MULT: outAccum[c] = (GLfloat)((double)a[c] * o.value); break;
        case GL_ADD: outAccum[c] = (GLfloat)((double)a[c] + o.value); break;
        // An accumulation value of 0.5 with factor 1 gives 127.5 and so byte 128; 1.2 gives 306,
        // which is clamped to 255.
        case GL_RETURN: outBytes[c] = expectedByte((double)a[c] * o.value * 255.0); break;
        }
    }
}

TEST_F(AccumTest, EachOperationInsideTheScissorBoxOnly) {
    const Op ops[] = {{GL_ACCUM, 0.5f}, {GL_ACCUM, -2.0f}, {GL_LOAD, 1.0f},   {GL_LOAD, 0.25f},
                      {GL_MULT, 0.5f},  {GL_MULT, 5.0f},   {GL_MULT, -3.0f},  {GL_ADD, 0.125f},
                      {GL_ADD, -2.0f},  {GL_RETURN, 1.0f}, {GL_RETURN, 0.5f}, {GL_RETURN, 2.0f}};
    struct Box {
        bool on;
        int x, y, w, h;
    };
    // No scissor, a box inside the buffer, a box hanging over three edges that leaves x 0..15 and
    // y 9..11, and an empty box in which nothing may change.
    const Box boxes[] = {
        {false, 0, 0, 0, 0}, {true, 3, 2, 5, 4}, {true, -4, 9, 30, 30}, {true, 5, 5, 0, 3}};
    for (const Box &box : boxes)
        for (const Op &o : ops) {
            SCOPED_TRACE(::testing::Message()
                         << "op 0x" << std::hex << o.op << std::dec << " value " << o.value
                         << " box " << box.on << " " << box.x << "," << box.y << " " << box.w << "x"
                         << box.h);
            // Filling afresh gives each operation the same starting values, whatever the one
            // before it left.
            fill(back(), 1);
            fillAccum();
            const std::vector<GLfloat> oldAccum = accumCopy();
            const std::vector<GLuint> oldColor = copy(back());
            if (box.on) {
                glScissor(box.x, box.y, box.w, box.h);
                glEnable(GL_SCISSOR_TEST);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glAccum(o.op, o.value);
            ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
            for (int y = 0; y < H; y++)
                for (int x = 0; x < W; x++) {
                    // The far edges are exclusive: the box 3,2 5x4 covers x 3..7 and y 2..5.
                    const bool inside = !box.on || (x >= box.x && x < box.x + box.w && y >= box.y &&
                                                    y < box.y + box.h);
                    const int i = y * W + x;
                    GLfloat wantAccum[4];
                    int wantBytes[4];
                    if (inside) {
                        expected(o, &oldAccum[i * 4], oldColor[i], wantAccum, wantBytes);
                    } else {
                        for (int c = 0; c < 4; c++)
                            wantAccum[c] = oldAccum[i * 4 + c],
                            wantBytes[c] = channel(oldColor[i], c);
                    }
                    for (int c = 0; c < 4; c++) {
                        // Accumulation values may differ by float rounding, but bytes must match
                        // exactly, which works because fillAccum stays off rounding ties.
                        ASSERT_NEAR(acc(x, y)[c], wantAccum[c], 1e-5) << x << "," << y << " c" << c;
                        ASSERT_EQ(channel(back()[i], c), wantBytes[c])
                            << x << "," << y << " c" << c;
                    }
                }
        }
}

TEST_F(AccumTest, ReturnHonoursTheColourWriteMask) {
    // The first two masks complement each other, so every channel is tested both written and kept;
    // the last lets nothing through.
    const GLboolean masks[][4] = {{GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE},
                                  {GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE},
                                  {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE}};
    for (const auto &m : masks) {
        fill(back(), 3);
        fillAccum();
        const std::vector<GLuint> old = copy(back());
        glColorMask(m[0], m[1], m[2], m[3]);
        glAccum(GL_RETURN, 1.0f);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                for (int c = 0; c < 4; c++) {
                    // The accumulation values can be read after the call, since GL_RETURN leaves
                    // them alone.
                    const int want =
                        m[c] ? expectedByte(acc(x, y)[c] * 255.0) : channel(old[y * W + x], c);
                    ASSERT_EQ(channel(back()[y * W + x], c), want) << x << "," << y << " c" << c;
                }
    }
}

TEST_F(AccumTest, ReadBufferFeedsAccumAndDrawBuffersReceiveReturn) {
    fill(front(), 5);
    fill(back(), 6);
    const std::vector<GLuint> frontColors = copy(front());
    // Reading and drawing use different buffers, so a load that took the draw buffer would give
    // the wrong values.
    glReadBuffer(GL_FRONT);
    glDrawBuffer(GL_BACK);
    glAccum(GL_LOAD, 1.0f);
    for (int c = 0; c < 4; c++)
        EXPECT_NEAR(acc(2, 3)[c], channel(frontColors[3 * W + 2], c) / 255.0, 1e-6);
    // GL_ACCUM now adds the back buffer to the loaded front one. The sum of two bytes over 255 can
    // come near 2, and it must not be clamped.
    glReadBuffer(GL_BACK);
    glAccum(GL_ACCUM, 1.0f);
    for (int c = 0; c < 4; c++)
        EXPECT_NEAR(acc(2, 3)[c],
                    (channel(frontColors[3 * W + 2], c) + channel(back()[3 * W + 2], c)) / 255.0,
                    1e-5);

    // GL_RETURN into both buffers, each keeping its own masked-off bytes
    fillAccum();
    fill(front(), 7);
    fill(back(), 8);
    const std::vector<GLuint> oldFront = copy(front()), oldBack = copy(back());
    // Blue is masked off, so below channel 0 stands for the written bytes and channel 2 for the
    // kept ones.
    glColorMask(GL_TRUE, GL_TRUE, GL_FALSE, GL_TRUE);
    glDrawBuffer(GL_FRONT_AND_BACK);
    glAccum(GL_RETURN, 1.0f);
    for (int i = 0; i < W * H; i++) {
        const int want = expectedByte(ctx->buffer.Accum[i * 4] * 255.0);
        ASSERT_EQ(channel(front()[i], 0), want);
        ASSERT_EQ(channel(back()[i], 0), want);
        ASSERT_EQ(channel(front()[i], 2), channel(oldFront[i], 2));
        ASSERT_EQ(channel(back()[i], 2), channel(oldBack[i], 2));
    }
    // With no draw buffer GL_RETURN has nowhere to write, so both buffers must stay as filled.
    glDrawBuffer(GL_NONE);
    fill(front(), 9);
    fill(back(), 10);
    const std::vector<GLuint> f9 = copy(front()), b10 = copy(back());
    glAccum(GL_RETURN, 1.0f);
    EXPECT_EQ(copy(front()), f9);
    EXPECT_EQ(copy(back()), b10);
    // The colour mask set above is still in force, so the front buffer is only required to change.
    glDrawBuffer(GL_FRONT);
    glAccum(GL_RETURN, 1.0f);
    EXPECT_NE(copy(front()), f9);
    EXPECT_EQ(copy(back()), b10);
}

TEST_F(AccumTest, MotionBlurAveragesFrames) {
    const int frames = 5;
    glClearAccum(0, 0, 0, 0);
    glClear(GL_ACCUM_BUFFER_BIT);
    std::vector<double> sum(W * H * 4, 0.0);
    for (int f = 0; f < frames; f++) {
        fill(back(), 20 + f);
        for (int i = 0; i < W * H; i++)
            for (int c = 0; c < 4; c++) sum[i * 4 + c] += channel(back()[i], c);
        // Five weights of 1/5 add up to 1, so the buffer ends with the mean of the frames. The
        // comparison allows half a step for rounding to bytes and a little more for float error.
        glAccum(GL_ACCUM, 1.0f / frames);
    }
    glAccum(GL_RETURN, 1.0f);
    for (int i = 0; i < W * H; i++)
        for (int c = 0; c < 4; c++)
            ASSERT_NEAR(channel(back()[i], c), sum[i * 4 + c] / frames, 0.5 + 1e-3) << i;

    // a decaying trail: load the first frame, then halve and add each next frame at half weight
    fill(back(), 40);
    // Follows in double what the accumulation buffer should hold, step by step with the GL calls.
    std::vector<double> trail(W * H * 4);
    for (int i = 0; i < W * H * 4; i++) trail[i] = channel(back()[i / 4], i % 4) / 255.0;
    glAccum(GL_LOAD, 1.0f);
    for (int f = 1; f < 4; f++) {
        fill(back(), 40 + f);
        // Halving comes before the new frame is added. After the loop frames 40 and 41 weigh 1/8
        // each, frame 42 weighs 1/4 and frame 43 weighs 1/2.
        glAccum(GL_MULT, 0.5f);
        glAccum(GL_ACCUM, 0.5f);
        for (int i = 0; i < W * H * 4; i++)
            trail[i] = trail[i] * 0.5 + 0.5 * channel(back()[i / 4], i % 4) / 255.0;
    }
    glAccum(GL_RETURN, 1.0f);
    for (int i = 0; i < W * H; i++)
        for (int c = 0; c < 4; c++)
            ASSERT_NEAR(channel(back()[i], c), trail[i * 4 + c] * 255.0, 0.5 + 1e-3) << i;
}

TEST_F(AccumTest, ClearValueIsClampedAndUsedByClear) {
    glClearAccum(2.0f, -2.0f, 0.5f, 0.0f);
    GLfloat v[4];
    glGetFloatv(GL_ACCUM_CLEAR_VALUE, v);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], -1.0f);
    EXPECT_EQ(v[2], 0.5f);
    EXPECT_EQ(v[3], 0.0f);
    glClear(GL_ACCUM_BUFFER_BIT);
    glAccum(GL_RETURN, 1.0f);
    // Red 1.0 returns 255, green -1.0 is clamped to 0, and blue 0.5 gives 127.5, which rounds to
    // 128.
    EXPECT_EQ(back()[5 * W + 5], word(255, 0, 128, 0));
}

TEST_F(AccumTest, ErrorsAndOtherRenderModesChangeNothing) {
    fill(back(), 50);
    fillAccum();
    const std::vector<GLfloat> oldAccum = accumCopy();
    const std::vector<GLuint> oldColor = copy(back());
    // The five operations have consecutive values from GL_ACCUM to GL_ADD, so this and the next
    // call probe just outside both ends.
    glAccum(GL_ACCUM - 1, 1.0f);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    glAccum(GL_ADD + 1, 1.0f);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    // An End other than __glNop makes the context count as inside glBegin/glEnd. It is put back
    // before glGetError, which is not allowed there either.
    ctx->primitive.End = [](__glContextRec *) {};
    glAccum(GL_LOAD, 1.0f);
    glClearAccum(0.5f, 0.5f, 0.5f, 0.5f);
    ctx->primitive.End = __glNop;
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION);
    // The refused glClearAccum must not have stored its 0.5.
    EXPECT_EQ(ctx->state.accum_ClearColor_R, 0.0f);
    // In selection and feedback mode valid operations do nothing and raise no error, yet an
    // unknown one is still reported.
    for (GLenum mode : {GL_SELECT, GL_FEEDBACK}) {
        ctx->renderMode = mode;
        glAccum(GL_LOAD, 1.0f);
        glAccum(GL_RETURN, 3.0f);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        glAccum(GL_ADD + 1, 1.0f);
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_ENUM);
    }
    ctx->renderMode = GL_RENDER;
    EXPECT_EQ(accumCopy(), oldAccum);
    EXPECT_EQ(copy(back()), oldColor);
}

// Asks for a back buffer only, which leaves the context without accumulation storage.
struct NoAccumTest : AccumTest {
    unsigned flags() const override { return VEXA_TEST_BACK; }
};

TEST_F(NoAccumTest, EveryOperationIsRefused) {
    ASSERT_EQ(ctx->buffer.Accum, nullptr);
    fill(back(), 60);
    const std::vector<GLuint> old = copy(back());
    // Even 0, which is no operation at all, must give GL_INVALID_OPERATION, so the missing buffer
    // has to be noticed before the operation is checked.
    for (GLenum op : {(GLenum)GL_ACCUM, (GLenum)GL_LOAD, (GLenum)GL_RETURN, (GLenum)GL_MULT,
                      (GLenum)GL_ADD, (GLenum)0}) {
        glAccum(op, 1.0f);
        EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_OPERATION) << op;
    }
    EXPECT_EQ(copy(back()), old);
}

}  // namespace
