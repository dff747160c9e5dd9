#include <GL/gl.h>
#include <cstdio>
int main() { std::puts("libVexa demo"); return 0; }
