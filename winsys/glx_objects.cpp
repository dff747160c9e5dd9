// The lists of live contexts and drawables.
#include <algorithm>

#include "glx_internal.h"

namespace glx {

namespace {

// Built on the first call, so code that runs during static initialisation elsewhere can use the
// list whatever the order of the files.
std::vector<Context *> &contexts() {
    static std::vector<Context *> list;
    return list;
}

std::vector<DrawableRec *> &drawables() {
    static std::vector<DrawableRec *> list;
    return list;
}

template <typename T>
void erase(std::vector<T *> &list, T *item) {
    // An item that is not listed leaves the list as it was; erasing end() would be undefined.
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// The handle is compared with the listed pointers before anything is read through it, so a value
// that is not listed gives null without being dereferenced. A context marked destroyed can still
// be listed, but is no longer found.
Context *findContext(GLXContext handle) {
    Context *c = reinterpret_cast<Context *>(handle);
    auto &list = contexts();
    return c && std::find(list.begin(), list.end(), c) != list.end() && !c->destroyed ? c : nullptr;
}

void addContext(Context *c) { contexts().push_back(c); }

// Clears the drawables' pointers to the context before freeing it, so that none is left dangling.
void removeContext(Context *c) {
    erase(contexts(), c);
    for (DrawableRec *d : drawables())
        if (d->boundContext == c) d->boundContext = nullptr;
    vexaDestroyContext(c->vexa);
    delete c;
}

// Matches the display as well as the id, since ids on two connections can have the same number.
DrawableRec *findDrawable(DisplayRec *d, GLXDrawable id) {
    for (DrawableRec *dr : drawables())
        if (dr->display == d && dr->id == id) return dr;
    return nullptr;
}

DrawableRec *addDrawable(DisplayRec *d, XID id, XID xdrawable, DrawableKind kind,
                         const winsys::Config *c) {
    DrawableRec *dr = new DrawableRec();
    dr->display = d;
    dr->id = id;
    dr->xdrawable = xdrawable;
    dr->kind = kind;
    dr->config = c;
    drawables().push_back(dr);
    return dr;
}

// The counterpart of removeContext: contexts drawing to dr lose their pointer to it before it is
// freed.
void removeDrawable(DrawableRec *dr) {
    erase(drawables(), dr);
    for (Context *c : contexts())
        if (c->draw == dr) c->draw = nullptr;
    winsys::presenterDestroy(dr->presenter);
    delete dr;
}

void forgetDisplay(DisplayRec *d) {
    // Collected first, because removeDrawable erases from the very list this loop walks.
    std::vector<DrawableRec *> gone;
    for (DrawableRec *dr : drawables())
        if (dr->display == d) gone.push_back(dr);
    for (DrawableRec *dr : gone) removeDrawable(dr);
    // Its contexts go with the connection, as the server's do; a current one when released.
    std::vector<Context *> contextsGone;
    for (Context *c : contexts())
        if (c->display == d) {
            c->display = nullptr;
            c->destroyed = true;
            // A current context stays listed, marked destroyed and without a display, so its
            // memory outlives this call.
            if (!c->current) contextsGone.push_back(c);
        }
    for (Context *c : contextsGone) removeContext(c);
}

}  // namespace glx
