// Tables of functions by name, for the procedure-address lookups.
#pragma once
#include <stddef.h>
#include <string.h>

template <typename Proc>
struct NamedProc {
    const char *name;
    Proc proc;
};

// An entry of a table: the function's name and its address as Proc.
#define NAMED_PROC(Proc, name) {#name, reinterpret_cast<Proc>(name)},

// The function called name in table, or null.
template <typename Proc, size_t N>
Proc lookUpProc(const NamedProc<Proc> (&table)[N], const char *name) {
    for (const NamedProc<Proc> &p : table)
        if (strcmp(p.name, name) == 0) return p.proc;
    return nullptr;
}
