// The drawing scenes measured side by side with other GL implementations: each scene draws one
// 512x512 frame through a table of GL functions, so the same code runs against any library.
#pragma once
#include <GL/gl.h>

// The GL functions the scenes call, filled from direct links or from a procedure lookup.
#define SCENE_GL_FUNCTIONS(X)                                                                   \
    X(void, Begin, (GLenum))                                                                    \
    X(void, End, (void))                                                                        \
    X(void, Vertex2f, (GLfloat, GLfloat))                                                       \
    X(void, Vertex3f, (GLfloat, GLfloat, GLfloat))                                              \
    X(void, Color3f, (GLfloat, GLfloat, GLfloat))                                               \
    X(void, Color4f, (GLfloat, GLfloat, GLfloat, GLfloat))                                      \
    X(void, BlendFunc, (GLenum, GLenum))                                                        \
    X(void, Normal3f, (GLfloat, GLfloat, GLfloat))                                              \
    X(void, TexCoord2f, (GLfloat, GLfloat))                                                     \
    X(void, Enable, (GLenum))                                                                   \
    X(void, Disable, (GLenum))                                                                  \
    X(void, Clear, (GLbitfield))                                                                \
    X(void, ClearColor, (GLclampf, GLclampf, GLclampf, GLclampf))                               \
    X(void, DepthFunc, (GLenum))                                                                \
    X(void, Finish, (void))                                                                     \
    X(void, Viewport, (GLint, GLint, GLsizei, GLsizei))                                         \
    X(void, MatrixMode, (GLenum))                                                               \
    X(void, LoadIdentity, (void))                                                               \
    X(void, Ortho, (GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble))                \
    X(void, Frustum, (GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble))              \
    X(void, Translatef, (GLfloat, GLfloat, GLfloat))                                            \
    X(void, TexImage2D,                                                                         \
      (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const GLvoid *))          \
    X(void, TexParameteri, (GLenum, GLenum, GLint))                                             \
    X(void, TexImage3D,                                                                         \
      (GLenum, GLint, GLint, GLsizei, GLsizei, GLsizei, GLint, GLenum, GLenum, const GLvoid *)) \
    X(void, TexCoord3f, (GLfloat, GLfloat, GLfloat))                                            \
    X(void, ArrayElement, (GLint))                                                              \
    X(void, TexEnvi, (GLenum, GLenum, GLint))                                                   \
    X(void, Lightfv, (GLenum, GLenum, const GLfloat *))                                         \
    X(void, LightModeli, (GLenum, GLint))                                                       \
    X(void, ColorMaterial, (GLenum, GLenum))                                                    \
    X(void, ShadeModel, (GLenum))                                                               \
    X(void, PixelStorei, (GLenum, GLint))                                                       \
    X(void, ReadPixels, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, GLvoid *))             \
    X(void, DrawPixels, (GLsizei, GLsizei, GLenum, GLenum, const GLvoid *))                     \
    X(void, RasterPos2i, (GLint, GLint))                                                        \
    X(void, BindTexture, (GLenum, GLuint))                                                      \
    X(void, ActiveTextureARB, (GLenum))                                                         \
    X(void, MultiTexCoord2fARB, (GLenum, GLfloat, GLfloat))                                     \
    X(void, EnableClientState, (GLenum))                                                        \
    X(void, CullFace, (GLenum))                                                                 \
    X(void, BlendEquation, (GLenum))                                                            \
    X(void, VertexPointer, (GLint, GLenum, GLsizei, const GLvoid *))                            \
    X(void, NormalPointer, (GLenum, GLsizei, const GLvoid *))                                   \
    X(void, ColorPointer, (GLint, GLenum, GLsizei, const GLvoid *))                             \
    X(void, DrawElements, (GLenum, GLsizei, GLenum, const GLvoid *))                            \
    X(void, LockArraysEXT, (GLint, GLsizei))                                                    \
    X(void, UnlockArraysEXT, (void))                                                            \
    X(GLenum, GetError, (void))

struct SceneGL {
#define SCENE_GL_MEMBER(ret, name, args) ret(*name) args;
    SCENE_GL_FUNCTIONS(SCENE_GL_MEMBER)
#undef SCENE_GL_MEMBER
};

// The table from the functions this program links to.
SceneGL sceneGLDirect();

struct Scene {
    const char *name;
    const char *what;  // one line for the report
    double pixels;     // pixels (or triangles) one frame draws, for the rate column
    const char *unit;  // "px" or "tri"
    void (*setup)(const SceneGL &gl);
    void (*frame)(const SceneGL &gl);  // one frame, ending with glFinish
};

const int kSceneSize = 512;

// The scenes, ended by an entry with a null name.
extern const Scene kScenes[];

// Best milliseconds per frame over five runs of at least 0.3 s each; after each frame calls
// present(user) when it is not null (a window system's buffer swap).
double timeScene(const SceneGL &gl, const Scene &scene, void (*present)(void *) = nullptr,
                 void *user = nullptr);

// Whether a scene is among the names given (all are when none is).
bool sceneWanted(const char *name, int count, char **names);
