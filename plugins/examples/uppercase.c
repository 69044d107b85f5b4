/* Upper-cases the selection. Texts are Windows-1251, the interface's default:
 * one byte a character, the Russian letters at 0xC0..0xFF, Ё and ё at 0xA8
 * and 0xB8. */
#include "splu.h"

#include <stdlib.h>
#include <string.h>

static char *result;

SPLU_EXPORT const char *PluginName(void)
{
    /* "ПРОПИСНЫЕ" (capitals) in Windows-1251. */
    return "\xCF\xD0\xCE\xCF\xC8\xD1\xCD\xDB\xC5";
}

static unsigned char upper(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 'A';
    if (c >= 0xE0) /* а..я */
        return c - 0x20;
    if (c == 0xB8) /* ё */
        return 0xA8;
    return c;
}

SPLU_EXPORT const char *ConvertStr(const char *selection)
{
    size_t length = strlen(selection);
    /* The previous result is ours to free: the program copied it at once. */
    char *next = realloc(result, length + 1);
    if (!next)
        return selection; /* the selection as it was; a null would delete it */
    result = next;
    for (size_t i = 0; i <= length; ++i)
        result[i] = (char)upper((unsigned char)selection[i]);
    return result;
}
