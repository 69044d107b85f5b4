/* The least a plug-in can be: a menu item that does nothing. PluginName is
 * the only export Quillstone requires. */
#include "splu.h"

SPLU_EXPORT const char *PluginName(void)
{
    return "Name only (example)";
}
