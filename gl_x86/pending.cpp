// Placeholders for procedures whose real versions are not built yet.
// Each is weak: the real definition elsewhere in the core replaces it at link time.
// Remove an entry here when its real version lands.
#include "context.h"

#define VEXA_PENDING __attribute__((weak))

#include "bitmap.h"
#include "point.h"
#include "rasTriangle.h"
VEXA_PENDING void rasDrawTriangleFill(__glContextRec *, GLint, GLint, GLint, GLboolean) {}
VEXA_PENDING void rasDrawTriangleFillFrontUnordered(__glContextRec *, GLint, GLint, GLint) {}
VEXA_PENDING void rasDrawTriangleFillBackUnordered(__glContextRec *, GLint, GLint, GLint) {}
VEXA_PENDING void rasDrawTriangleLineFrontUnordered(__glContextRec *, GLint, GLint, GLint) {}
VEXA_PENDING void rasDrawTriangleLineBackUnordered(__glContextRec *, GLint, GLint, GLint) {}
VEXA_PENDING void rasDrawTrianglePointFrontUnordered(__glContextRec *, GLint, GLint, GLint) {}
VEXA_PENDING void rasDrawTrianglePointBackUnordered(__glContextRec *, GLint, GLint, GLint) {}
VEXA_PENDING void __glRenderLineUnordered(__glContextRec *, GLint, GLint) {}
VEXA_PENDING void rasRenderPoint(__glContextRec *, GLint) {}
VEXA_PENDING void rasSetFeedbackProcs(__glContextRec *) {}
VEXA_PENDING void rasSetSelectProcs(__glContextRec *) {}
VEXA_PENDING void __glPickActiveTexture(__glContextRec *) {}
VEXA_PENDING void __glCalcTexture(__glContextRec *, GLint) {}
VEXA_PENDING void __glCalcEyeLinear(__glContextRec *, GLint) {}
VEXA_PENDING void __glCalcObjectLinear(__glContextRec *, GLint) {}
VEXA_PENDING void __glCalcSphereMap(__glContextRec *, GLint) {}
VEXA_PENDING void __glCalcMixedTexture(__glContextRec *, GLint) {}
VEXA_PENDING void __glChangeMaterialColor(__glContextRec *) {}
VEXA_PENDING void __glValidateLighting(__glContextRec *) {}
VEXA_PENDING void LinkLights(__glContextRec *) {}
VEXA_PENDING void __glPickColorMaterialProcs(__glContextRec *) {}
VEXA_PENDING void __glSetVapiOptProcs(__glContextRec *) {}
VEXA_PENDING void __gl_MakeArrawElement_Slow(__glContextRec *) {}
VEXA_PENDING GLuint calcVapiNeeds(__glContextRec *) { return 0; }
VEXA_PENDING void vapi_MakeTransformer(__glContextRec *, GLint) {}
VEXA_PENDING GLuint calcPrimitiveProcessorNeeds(__glContextRec *ctx) {
    __glPickAllProcs(ctx);
    return 0;
}
VEXA_PENDING void Clip(__glContextRec *, GLint, GLint, GLint, GLfloat) {}
VEXA_PENDING void ClipC(__glContextRec *, GLint, GLint, GLint, GLfloat) {}
VEXA_PENDING void ClipBC(__glContextRec *, GLint, GLint, GLint, GLfloat) {}
VEXA_PENDING void ClipF(__glContextRec *, GLint, GLint, GLint, GLfloat) {}
VEXA_PENDING void ClipCF(__glContextRec *, GLint, GLint, GLint, GLfloat) {}
VEXA_PENDING void ClipBCF(__glContextRec *, GLint, GLint, GLint, GLfloat) {}
VEXA_PENDING void ClipT(__glContextRec *, GLint, GLint, GLint, GLfloat) {}
VEXA_PENDING void ClipCT(__glContextRec *, GLint, GLint, GLint, GLfloat) {}
VEXA_PENDING void ClipBCT(__glContextRec *, GLint, GLint, GLint, GLfloat) {}
VEXA_PENDING void ClipFT(__glContextRec *, GLint, GLint, GLint, GLfloat) {}
VEXA_PENDING void ClipCFT(__glContextRec *, GLint, GLint, GLint, GLfloat) {}
VEXA_PENDING void ClipBCFT(__glContextRec *, GLint, GLint, GLint, GLfloat) {}
VEXA_PENDING void __glRenderBitmap(__glContextRec *) {}
