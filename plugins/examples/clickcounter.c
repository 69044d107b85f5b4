/* Appends a line at the end of the document on every click and counts the
 * clicks in a global variable: the library stays loaded for the whole run,
 * so the count goes on from one click to the next. */
#include "splu.h"

#include <stdio.h>

static unsigned clicks;
static char line[64];

SPLU_EXPORT const char *PluginName(void)
{
    return "Click counter (example)";
}

SPLU_EXPORT const char *StrAdd(void)
{
    ++clicks;
    snprintf(line, sizeof line, "<!-- click %u -->", clicks);
    return line;
}
