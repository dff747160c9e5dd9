// Name map: 32-bit keys to non-null values in 300 chains of six-entry buckets.
#pragma once
#include "api/glcore.h"

#define __GL_HASHMAP_BUCKETS 300
#define __GL_HASHMAP_ENTRIES 6

// An overflow bucket; a null value marks a free entry.
struct __glHashMapBucket {
    void *ptrs[__GL_HASHMAP_ENTRIES];
    GLuint keys[__GL_HASHMAP_ENTRIES];
    __glHashMapBucket *previous, *next;
};

// The head of one chain. Entries are kept packed: only the last bucket has free entries.
struct __glHashMapBaseBucket {
    __glHashMapBucket baseBucket;
    __glHashMapBucket *firstNonFullBucket, *lastBucket;
};

struct __glHashMap {
    __glHashMapBaseBucket buckets[__GL_HASHMAP_BUCKETS];
};

void __hmap_Init(__glHashMap *map);
// 1 after storing (key, value); 0 when memory runs out. Callers add only absent keys.
int __hmap_Add(__glHashMap *map, GLuint key, void *value);
void *__hmap_Lookup(const __glHashMap *map, GLuint key);
void __hmap_Remove(__glHashMap *map, GLuint key);
void __hmap_RemoveAll(__glHashMap *map);
// Calls fn(value, data) for every entry (the map must not change meanwhile).
void __hmap_ForEach(const __glHashMap *map, void (*fn)(void *value, void *data), void *data);
