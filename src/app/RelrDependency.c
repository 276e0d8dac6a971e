// Linked into a Release client whose relative relocations are packed
// (src/app/CMakeLists.txt). glibc's loader takes packed relocations only
// from a program that names its version GLIBC_ABI_DT_RELR among the ones it
// needs; lld 14 packs them without naming it, so the program refers to the
// version's own symbol here, which adds the name.
extern char glibc_abi_dt_relr;
__asm__(".symver glibc_abi_dt_relr, GLIBC_ABI_DT_RELR@GLIBC_ABI_DT_RELR");
// Kept by the link that drops unreferenced sections, too.
__attribute__((used, retain)) static const void* const mirvale_needs_dt_relr = &glibc_abi_dt_relr;
