// The comparison scenes as benchmarks of libVexa itself: one case per scene, a frame an iteration.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_window.h"
#include "scenes.h"

// Fills the GL table from the functions linked into the program and registers a benchmark for each
// entry of kScenes up to the null name. Registration happens during static initialisation, through
// the initialiser of registered. A run opens its own window and performs the setup outside the
// timed loop, which holds frames alone.
SceneGL sceneGLDirect() {
    SceneGL gl;
#define SCENE_GL_DIRECT(ret, name, args) gl.name = gl##name;
    SCENE_GL_FUNCTIONS(SCENE_GL_DIRECT)
#undef SCENE_GL_DIRECT
    return gl;
}

namespace {

void RunScene(benchmark::State &state, const Scene *scene) {
    BenchWindow w(kSceneSize, 0);
    const SceneGL gl = sceneGLDirect();
    scene->setup(gl);
    for (auto _ : state) scene->frame(gl);
    state.counters[scene->unit + std::string("/s")] =
        benchmark::Counter(scene->pixels * (double)state.iterations(), benchmark::Counter::kIsRate);
    state.SetLabel(scene->what);
}

int registerScenes() {
    for (const Scene *s = kScenes; s->name; s++)
        benchmark::RegisterBenchmark((std::string("Scene/") + s->name).c_str(), RunScene, s)
            ->Unit(benchmark::kMillisecond);
    return 0;
}

const int registered = registerScenes();

}  // namespace
