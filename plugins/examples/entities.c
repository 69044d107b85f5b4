/* Turns every character of the selection outside ASCII into a numeric
 * character reference, "é" into "&#233;", so a page shows right in any
 * encoding. It declares interface version 2, so it receives the selection in
 * UTF-8 with every character, not the "?" that Windows-1251 makes of what it
 * cannot hold. */
#include "splu.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char *result;

SPLU_EXPORT int PluginInterfaceVersion(void)
{
    return SPLU_INTERFACE_UTF8;
}

SPLU_EXPORT const char *PluginName(void)
{
    return "Non-ASCII \xE2\x86\x92 numeric references (example)"; /* "→" in UTF-8 */
}

/* The length of the UTF-8 sequence that starts with c, 1 for a stray byte. */
static int sequenceLength(unsigned char c)
{
    if (c >= 0xF0)
        return 4;
    if (c >= 0xE0)
        return 3;
    if (c >= 0xC0)
        return 2;
    return 1;
}

SPLU_EXPORT const char *ConvertStr(const char *selection)
{
    const unsigned char *in = (const unsigned char *)selection;
    size_t length = strlen(selection);
    /* A reference is at most 10 bytes ("&#1114111;") for at least 1 in. */
    char *next = realloc(result, length * 10 + 1);
    if (!next)
        return selection; /* the selection as it was */
    result = next;
    char *out = result;
    size_t i = 0;
    while (i < length) {
        int n = sequenceLength(in[i]);
        if (n == 1 || i + n > length) {
            *out++ = (char)in[i++];
            continue;
        }
        unsigned long code = in[i] & (0xFF >> (n + 1));
        for (int k = 1; k < n; ++k)
            code = (code << 6) | (in[i + k] & 0x3F);
        out += sprintf(out, "&#%lu;", code);
        i += n;
    }
    *out = '\0';
    return result;
}
