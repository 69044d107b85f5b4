/* Loads the library named by its argument exactly as given, so a bare name
 * goes through the loader's search (LD_LIBRARY_PATH first): the tests' proof
 * that a library planted there is found by a bare name. */
#include <dlfcn.h>
#include <stdio.h>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    if (!dlopen(argv[1], RTLD_NOW | RTLD_LOCAL)) {
        fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    return 0;
}
