// libVexa exports exactly the GL entry points of the list, the thread-slot index and the
// off-screen interface.
#include <elf.h>
#include <gtest/gtest.h>
#include <vexa/offscreen.h>
#include <string.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Neutral form of an Elf32_Sym or Elf64_Sym, so the tests need not know the library's class. The
// size is 64 bits wide to hold st_size of either.
struct ExportedSymbol {
    unsigned type;  // STT_*
    uint64_t size;
};

using Bytes = std::vector<unsigned char>;

// Copies a T out of the file image, or returns false and leaves *out untouched when it would run
// past the end.
template <typename T>
bool readAt(const Bytes &file, uint64_t offset, T *out) {
    // The offset is tested first because the subtraction is unsigned and would wrap. With a
    // 100-byte file, offset 96 and an 8-byte T, 4 bytes remain and the read is refused.
    if (offset > file.size() || file.size() - offset < sizeof(T)) return false;
    // A copy rather than a cast, as the offset need not be aligned for T.
    memcpy(out, file.data() + offset, sizeof(T));
    return true;
}

// Defined, globally visible symbols of the dynamic symbol table, by name. Empty on a malformed
// file.
template <typename Ehdr, typename Shdr, typename Sym, unsigned char (*Bind)(unsigned char),
          unsigned char (*Type)(unsigned char)>
std::map<std::string, ExportedSymbol> dynamicSymbols(const Bytes &file) {
    // One walk serves both ELF classes: the header types and the st_info decoders come in as
    // template arguments.
    std::map<std::string, ExportedSymbol> out;
    Ehdr eh;
    if (!readAt(file, 0, &eh) || eh.e_shentsize != sizeof(Shdr)) return out;
    for (unsigned i = 0; i < eh.e_shnum; i++) {
        Shdr sh, strtab;
        // The index is widened so that offset arithmetic is done in 64 bits for 32-bit files too.
        // A failed read drops whatever was collected, so callers never see a partial table.
        if (!readAt(file, eh.e_shoff + uint64_t(i) * sizeof(Shdr), &sh)) return {};
        if (sh.sh_type != SHT_DYNSYM) continue;
        // For a dynamic symbol section, sh_link is the section index of the string table holding
        // its names.
        if (!readAt(file, eh.e_shoff + uint64_t(sh.sh_link) * sizeof(Shdr), &strtab)) return {};
        // Once the whole string table is known to lie in the file, each name needs only its
        // st_name checked against sh_size.
        if (strtab.sh_offset > file.size() || file.size() - strtab.sh_offset < strtab.sh_size)
            return {};
        for (uint64_t s = 0; s < sh.sh_size / sizeof(Sym); s++) {
            Sym sym;
            if (!readAt(file, sh.sh_offset + s * sizeof(Sym), &sym)) return {};
            unsigned bind = Bind(sym.st_info);
            // Undefined symbols are imports, and this also skips the null entry at index 0.
            if (sym.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
            // The 32-bit macro fits both classes, since visibility has the same encoding in each.
            // Protected symbols are dropped along with hidden and internal ones.
            if (ELF32_ST_VISIBILITY(sym.st_other) != STV_DEFAULT || sym.st_name >= strtab.sh_size)
                continue;
            const char *name =
                reinterpret_cast<const char *>(file.data() + strtab.sh_offset + sym.st_name);
            // The length is capped at the end of the string table in case the last name has no
            // terminator. If a name occurs twice, the later symbol replaces the earlier.
            out[std::string(name, strnlen(name, strtab.sh_size - sym.st_name))] = {
                Type(sym.st_info), sym.st_size};
        }
    }
    return out;
}

// The ELF macros cannot be template arguments, so these functions wrap them. An info byte of 0x12
// gives bind 1, STB_GLOBAL, and type 2, STT_FUNC.
unsigned char bind32(unsigned char info) { return ELF32_ST_BIND(info); }
unsigned char type32(unsigned char info) { return ELF32_ST_TYPE(info); }
unsigned char bind64(unsigned char info) { return ELF64_ST_BIND(info); }
unsigned char type64(unsigned char info) { return ELF64_ST_TYPE(info); }

// An unreadable file, a wrong magic or an unknown class all give an empty map, which is why tests
// assert that it is not empty before relying on it.
std::map<std::string, ExportedSymbol> libraryExports() {
    std::ifstream in(VEXA_LIBRARY_PATH, std::ios::binary);
    Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test comes first so that the magic and the class byte can be indexed.
    if (file.size() < EI_NIDENT || memcmp(file.data(), ELFMAG, SELFMAG) != 0) return {};
    if (file[EI_CLASS] == ELFCLASS32)
        return dynamicSymbols<Elf32_Ehdr, Elf32_Shdr, Elf32_Sym, bind32, type32>(file);
    if (file[EI_CLASS] == ELFCLASS64)
        return dynamicSymbols<Elf64_Ehdr, Elf64_Shdr, Elf64_Sym, bind64, type64>(file);
    return {};
}

// One name per line, taken verbatim without trimming. A list that cannot be opened yields an empty
// set.
std::set<std::string> expectedEntryPoints() {
    std::set<std::string> names;
    std::ifstream in(VEXA_ENTRY_POINTS);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.insert(line);
    return names;
}

bool startsWith(const std::string &s, const char *prefix) {
    // A string shorter than the prefix compares unequal, so no length check is needed.
    return s.compare(0, strlen(prefix), prefix) == 0;
}

// The entry points and the core names of the GL_ARB_multitexture ones.
std::set<std::string> expectedGLNames() {
    std::set<std::string> names = expectedEntryPoints();
    // Iterates over a second copy of the set, so the names inserted here are not themselves
    // visited and shortened.
    for (const std::string &n : expectedEntryPoints())
        if (startsWith(n, "glActiveTexture") || startsWith(n, "glClientActiveTexture") ||
            startsWith(n, "glMultiTexCoord"))
            names.insert(n.substr(0, n.size() - 3));
    return names;
}

TEST(Exports, ExactlyTheGLEntryPointsAreExported) {
    const size_t entries = expectedEntryPoints().size();
    ASSERT_GE(entries, 372u);  // OpenGL 1.1 and the two extensions at least
    const std::set<std::string> expected = expectedGLNames();
    // The 34 are glActiveTexture, glClientActiveTexture and 32 glMultiTexCoord forms: 1 to 4
    // coordinates, four types, each with and without v. A core name already in the list would make
    // the sum fall short.
    ASSERT_EQ(expected.size(), entries + 34u);
    const auto exported = libraryExports();
    ASSERT_FALSE(exported.empty()) << "no dynamic symbols read from " << VEXA_LIBRARY_PATH;
    std::set<std::string> gl;
    for (const auto &[name, sym] : exported) {
        if (!startsWith(name, "gl")) continue;
        gl.insert(name);
        EXPECT_EQ(sym.type, unsigned(STT_FUNC)) << name;
    }
    // Both directions are compared so that a failure names the symbol at fault.
    std::vector<std::string> missing, extra;
    for (const std::string &n : expected)
        if (!gl.count(n)) missing.push_back(n);
    for (const std::string &n : gl)
        if (!expected.count(n)) extra.push_back(n);
    // The message is evaluated only on failure, when the vector has a first element.
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
    EXPECT_TRUE(extra.empty()) << extra.size() << " unexpected, first " << extra.front();
}

// The procedure lookup knows every GL function the library exports, and no other name.
TEST(Exports, EveryExportedGLNameHasAProcAddress) {
    const auto exported = libraryExports();
    ASSERT_FALSE(exported.empty());
    for (const auto &entry : exported) {
        const std::string &name = entry.first;
        // Names such as __gl_tlIndex begin with underscores and so are not looked up.
        if (!startsWith(name, "gl") && !startsWith(name, "vexa")) continue;
        EXPECT_NE(vexaGetProcAddress(name.c_str()), nullptr) << name;
    }
}

TEST(Exports, ThreadSlotIndexIsExportedAndHandlersAreNot) {
    const auto exported = libraryExports();
    auto it = exported.find("__gl_tlIndex");
    // Must be fatal, because the iterator is dereferenced next.
    ASSERT_NE(it, exported.end());
    EXPECT_EQ(it->second.type, unsigned(STT_OBJECT));
    EXPECT_EQ(it->second.size, 4u);
    for (const auto &entry : exported) {
        const std::string &name = entry.first;
        // These prefixes start with underscores, so the check on names beginning with gl does not
        // cover them.
        EXPECT_FALSE(startsWith(name, "__glim_") || startsWith(name, "__gllc_") ||
                     startsWith(name, "__glle_"))
            << name << " is exported";
    }
}

TEST(Exports, OffscreenInterfaceIsExportedAndNothingElseNamedVexa) {
    const std::set<std::string> api = {"vexaCreateContext",
                                       "vexaDestroyContext",
                                       "vexaMakeCurrent",
                                       "vexaGetCurrentContext",
                                       "vexaGetDepthBuffer",
                                       "vexaGetProcAddress",
                                       "vexaGetColorBuffer",
                                       "vexaSwapBuffers",
                                       "vexaSetFlushHook",
                                       "vexaCopyContext",
                                       "vexaRecordInvalidOperation",
                                       "vexaGetVersion"};
    const auto exported = libraryExports();
    std::set<std::string> vexa;
    for (const auto &entry : exported)
        if (startsWith(entry.first, "vexa")) vexa.insert(entry.first);
    // Set equality catches a missing function as well as an extra one; a new vexa export has to be
    // added to the list above.
    EXPECT_EQ(vexa, api);
    for (const std::string &name : api) {
        auto it = exported.find(name);
        // An absent name passes here, having already failed the set comparison, and end() is not
        // dereferenced.
        EXPECT_TRUE(it == exported.end() || it->second.type == STT_FUNC) << name;
    }
}

}  // namespace
