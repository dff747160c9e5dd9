// Times the drawing scenes through any library with the OSMesa interface, loaded at run time,
// so that one binary measures libVexa and other implementations alike.
// Usage: vexa_scenes LIBRARY [SCENE...]; prints "scene ms-per-frame" lines, best of 5 runs.
// VEXA_SCENES_FORMAT=rgba renders into R, G, B, A bytes instead of B, G, R, A.
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "scenes.h"

namespace {

typedef void *(*CreateContextExt)(GLenum, GLint, GLint, GLint, void *);
typedef GLboolean (*MakeCurrent)(void *, void *, GLenum, GLsizei, GLsizei);
typedef void (*DestroyContext)(void *);
typedef void (*(*GetProcAddress)(const char *))(void);

const GLenum kBGRA = 0x1;  // the OSMesa format of bytes B, G, R, A

GLenum bufferFormat() {
    const char *format = getenv("VEXA_SCENES_FORMAT");
    return format && strcmp(format, "rgba") == 0 ? GL_RGBA : kBGRA;
}

struct Library {
    CreateContextExt create;
    MakeCurrent makeCurrent;
    DestroyContext destroy;
    GetProcAddress proc;
};

bool load(const char *path, Library *lib) {
    void *handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        fprintf(stderr, "vexa_scenes: cannot load %s: %s\n", path, dlerror());
        return false;
    }
    lib->create = (CreateContextExt)dlsym(handle, "OSMesaCreateContextExt");
    lib->makeCurrent = (MakeCurrent)dlsym(handle, "OSMesaMakeCurrent");
    lib->destroy = (DestroyContext)dlsym(handle, "OSMesaDestroyContext");
    lib->proc = (GetProcAddress)dlsym(handle, "OSMesaGetProcAddress");
    if (lib->create && lib->makeCurrent && lib->destroy && lib->proc) return true;
    fprintf(stderr, "vexa_scenes: %s lacks the OSMesa functions\n", path);
    return false;
}

bool lookUp(const Library &lib, SceneGL *gl) {
    bool ok = true;
#define SCENE_GL_LOOKUP(ret, name, args)          \
    gl->name = (ret(*) args)lib.proc("gl" #name); \
    if (!gl->name) fprintf(stderr, "vexa_scenes: no gl" #name "\n"), ok = false;
    SCENE_GL_FUNCTIONS(SCENE_GL_LOOKUP)
#undef SCENE_GL_LOOKUP
    return ok;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: vexa_scenes LIBRARY [SCENE...]\n");
        return 2;
    }
    Library lib;
    if (!load(argv[1], &lib)) return 1;
    std::vector<unsigned char> pixels((size_t)kSceneSize * kSceneSize * 4);
    int status = 0;
    for (const Scene *scene = kScenes; scene->name; scene++) {
        if (!sceneWanted(scene->name, argc - 2, argv + 2)) continue;
        void *ctx = lib.create(bufferFormat(), 24, 8, 0, nullptr);
        SceneGL gl;
        if (!ctx ||
            !lib.makeCurrent(ctx, pixels.data(), GL_UNSIGNED_BYTE, kSceneSize, kSceneSize) ||
            !lookUp(lib, &gl)) {
            fprintf(stderr, "vexa_scenes: no context for %s\n", scene->name);
            return 1;
        }
        const double ms = timeScene(gl, *scene);
        const GLenum error = gl.GetError();
        if (error != GL_NO_ERROR) {
            fprintf(stderr, "vexa_scenes: %s: GL error 0x%x\n", scene->name, error);
            status = 1;
        }
        printf("%s %.3f\n", scene->name, ms);
        fflush(stdout);
        lib.destroy(ctx);
    }
    return status;
}
