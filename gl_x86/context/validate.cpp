// Deferred validation: matrices, primitive and vertex processor needs, lights.
#include "context/context.h"
#include "context/invalidate.h"
#include "transform/vector.h"
#include <string.h>

// Expands the top modelview matrix and its inverse transpose (eye normals need the latter for
// sphere mapping too, with lighting off).
static void expandModelView(__glContextRec *ctx) {
    __glTransform *mv = ctx->transform.modelView;
    __expandMatrix(&ctx->model, mv->matrix.m);
    __expandMatrix(&ctx->invModel, __glModelViewInverseTranspose(ctx));
}

// Forms the combined matrix and its type; a type change invalidates the vertex routine.
static void formMVP(__glContextRec *ctx) {
    __glTransform *mv = ctx->transform.modelView;
    mathMultMatrix3(mv->matrix.m, ctx->transform.projection->matrix.m, mv->mvp.m);
    __expandMatrix(&ctx->mvp, mv->mvp.m);
    memcpy(ctx->vertex.mvpRows, mv->mvp.m, sizeof ctx->vertex.mvpRows);
    const GLint type = ctx->mvp.M03[0] == 0.0f && ctx->mvp.M13[0] == 0.0f &&
                               ctx->mvp.M23[0] == 0.0f && ctx->mvp.M33[0] == 1.0f
                           ? 1
                           : 0;
    if (type == ctx->valid.MVPMatrixType) return;
    ctx->valid.MVPMatrixType = type;
    __glInvalidate(ctx, __GL_CHANGE_MVP_TYPE);
}

void validateModelMatrix(__glContextRec *ctx) { expandModelView(ctx); }
// The projection has no expanded form of its own; validateMVPMatrix forms the product.
void validateProjectionMatrix(__glContextRec *) {}
void validateMVPMatrix(__glContextRec *ctx) { formMVP(ctx); }

static void validateMatrices(__glContextRec *ctx) {
    bool reform = false;
    if (ctx->valid.ModelMatrix) {
        expandModelView(ctx);
        ctx->valid.ModelMatrix = 0;
        reform = true;
    }
    if (ctx->valid.ProjectionMatrix) {
        ctx->valid.ProjectionMatrix = 0;
        reform = true;
    }
    if (reform) formMVP(ctx);
}

static void validatePrimitiveNeeds(__glContextRec *ctx) {
    const GLuint needs = calcPrimitiveProcessorNeeds(ctx);
    if (needs != ctx->primitive.CacheCurrentNeeds) {
        ctx->primitive.CacheCurrentNeeds = needs;
        for (int i = 0; i < __GL_PRIMITIVE_TYPES; i++) {
            ctx->primitive.CacheProcess[i] = nullptr;
            ctx->primitive.CacheEnd[i] = nullptr;
        }
    }
    ctx->valid.PrimProcessor = 0;
}

static void validateVertexNeeds(__glContextRec *ctx) {
    const GLuint needs = calcVapiNeeds(ctx);
    if (needs != ctx->vertex.VapiNeeds) {
        ctx->vertex.VapiNeeds = needs;
        vapi_MakeTransformer(ctx, 3);
    }
    ctx->valid.VapiProcessor = 0;
}

void validateAll(__glContextRec *ctx) {
    validateMatrices(ctx);
    ctx->valid.VertexProcs = 0;
    if (ctx->valid.PrimProcessor) validatePrimitiveNeeds(ctx);
    if (ctx->valid.VapiProcessor) validateVertexNeeds(ctx);
    if (ctx->valid.LightData) {
        LinkLights(ctx);
        ctx->valid.LightData = 0;
    }
    ctx->valid.All = 0;
}
