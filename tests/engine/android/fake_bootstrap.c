/* The boot library's two entry points, answering with malloc'd strings that
 * the caller frees. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

char* get_arch_abi(void) { return strdup("x86_64-test"); }

char* use_data_dir(const char* data, const char* package) {
  size_t size = strlen(data) + strlen(package) + 16;
  char* out = malloc(size);
  if (out) snprintf(out, size, "data=%s;pkg=%s", data, package);
  return out;
}
