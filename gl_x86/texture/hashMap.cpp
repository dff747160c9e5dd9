// Name map used by texture objects.
#include "texture/hashMap.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Maps 32-bit keys to non-null pointers through a fixed array of bucket chains, with the chain
// chosen by the key modulo the array size. Adding fills the last bucket and grows the chain when
// that is full; removing moves the chain's last entry into the gap. The map owns its overflow
// buckets but not the values.
static __glHashMapBaseBucket *chainOf(__glHashMap *map, GLuint key) {
    return &map->buckets[key % __GL_HASHMAP_BUCKETS];
}

static void initChain(__glHashMapBaseBucket *c) {
    memset(c, 0, sizeof(*c));
    // The first bucket is embedded in the head, so these pointers point into the map itself; a map
    // must not be copied or moved once initialized.
    c->firstNonFullBucket = c->lastBucket = &c->baseBucket;
}

void __hmap_Init(__glHashMap *map) {
    for (__glHashMapBaseBucket &c : map->buckets) initChain(&c);
}

static int firstFree(const __glHashMapBucket *b) {
    for (int i = 0; i < __GL_HASHMAP_ENTRIES; i++)
        if (!b->ptrs[i]) return i;
    return -1;
}

int __hmap_Add(__glHashMap *map, GLuint key, void *value) {
    __glHashMapBaseBucket *c = chainOf(map, key);
    __glHashMapBucket *b = c->firstNonFullBucket;
    int i = b ? firstFree(b) : -1;
    // firstNonFullBucket is not advanced when its bucket fills up, so a full bucket is noticed
    // here: the seventh key of a chain finds no free entry and allocates.
    if (i < 0) {
        b = (__glHashMapBucket *)calloc(1, sizeof(__glHashMapBucket));
        if (!b) {
            fprintf(stderr, "__hmap_Add: Out of memory.\n");
            return 0;
        }
        b->previous = c->lastBucket;
        c->lastBucket->next = b;
        c->lastBucket = c->firstNonFullBucket = b;
        i = 0;
    }
    b->ptrs[i] = value;
    b->keys[i] = key;
    return 1;
}

void *__hmap_Lookup(const __glHashMap *map, GLuint key) {
    const __glHashMapBaseBucket *c = &map->buckets[key % __GL_HASHMAP_BUCKETS];
    for (const __glHashMapBucket *b = &c->baseBucket; b; b = b->next)
        for (int i = 0; i < __GL_HASHMAP_ENTRIES; i++)
            if (b->ptrs[i] && b->keys[i] == key) return b->ptrs[i];
    return nullptr;
}

// The last occupied entry of a packed chain, or -1 when the chain is empty.
static int lastUsed(const __glHashMapBucket *b) {
    for (int i = __GL_HASHMAP_ENTRIES - 1; i >= 0; i--)
        if (b->ptrs[i]) return i;
    return -1;
}

void __hmap_Remove(__glHashMap *map, GLuint key) {
    __glHashMapBaseBucket *c = chainOf(map, key);
    for (__glHashMapBucket *b = &c->baseBucket; b; b = b->next) {
        for (int i = 0; i < __GL_HASHMAP_ENTRIES; i++) {
            if (!b->ptrs[i] || b->keys[i] != key) continue;
            __glHashMapBucket *last = c->lastBucket;
            // Not -1 here: an overflow bucket is freed when its last entry goes, and a match in
            // the base bucket means that it holds an entry.
            int j = lastUsed(last);
            b->ptrs[i] = last->ptrs[j];  // keep the chain packed
            b->keys[i] = last->keys[j];
            // Clearing comes after the copy. If the removed entry is itself the last one, it is
            // copied onto itself and then cleared.
            last->ptrs[j] = nullptr;
            last->keys[j] = 0;
            // Entry 0 was the bucket's only one, so the bucket is now empty. The base bucket is
            // part of the map and must not be freed.
            if (j == 0 && last != &c->baseBucket) {
                c->lastBucket = last->previous;
                c->lastBucket->next = nullptr;
                free(last);
            }
            c->firstNonFullBucket = c->lastBucket;
            return;
        }
    }
}

void __hmap_RemoveAll(__glHashMap *map) {
    for (__glHashMapBaseBucket &c : map->buckets) {
        // Starts after the embedded bucket. The values are not freed, so an owner must visit them
        // first.
        __glHashMapBucket *b = c.baseBucket.next;
        while (b) {
            __glHashMapBucket *next = b->next;
            free(b);
            b = next;
        }
        initChain(&c);
    }
}

void __hmap_ForEach(const __glHashMap *map, void (*fn)(void *value, void *data), void *data) {
    for (const __glHashMapBaseBucket &c : map->buckets)
        for (const __glHashMapBucket *b = &c.baseBucket; b; b = b->next)
            for (int i = 0; i < __GL_HASHMAP_ENTRIES; i++)
                if (b->ptrs[i]) fn(b->ptrs[i], data);
}
