/*
 * splu.h: the interface between Quillstone and its plug-in libraries.
 *
 * A plug-in is a shared library whose file name ends in ".splu", placed in
 * Quillstone's program folder (the folder that holds the program file). At
 * start-up Quillstone loads every such library by its full path and gives
 * each one that exports PluginName an item in the "Plug-ins" menu, in the
 * order of the file names. A click on the item calls the library's other
 * exports, those it has, in this order:
 *
 *   1. PluginExec  with an opaque pointer that identifies the program;
 *   2. ShellExec   with the selected text of the active document;
 *   3. ConvertStr  with the selected text again, read after ShellExec; the
 *                  text it returns replaces the selection (with nothing
 *                  selected it is inserted at the caret; an empty text or a
 *                  null pointer deletes the selection);
 *   4. StrAdd      whose text is appended as a new last line of the document.
 *
 * With no document window open a click calls nothing.
 *
 * Texts
 *   Every text is zero-terminated. By default texts are Windows-1251, one
 *   byte a character; a character that code page cannot hold reaches the
 *   plug-in as "?". A library that exports PluginInterfaceVersion returning
 *   SPLU_INTERFACE_UTF8 (2) receives and returns UTF-8 instead, so it
 *   handles every character; any other value keeps Windows-1251.
 *   Several selected lines arrive joined by CR LF. With nothing selected the
 *   text is empty, never a null pointer.
 *
 * Memory
 *   A text passed in belongs to Quillstone and is valid only until the call
 *   returns: copy what you keep. (ConvertStr may return its argument itself,
 *   which leaves the selection as it was.) A text you return stays yours:
 *   Quillstone copies it before it calls anything else and never changes or
 *   frees it, so a static buffer, or one you keep and reuse, is enough. A
 *   null result counts as an empty text. A result of more than 134,217,728
 *   characters, or with a line longer than 4 MiB (4,194,304 bytes), is
 *   refused: nothing of it goes in, and the click ends there.
 *
 * Lifetime
 *   The library stays loaded from start-up until the program ends, so its
 *   global variables keep their values from one click to the next.
 *   PluginExec, ShellExec and StrAdd are called on the program's one
 *   user-interface thread, which waits for them to return; a plug-in may show
 *   windows of its own there. ConvertStr runs on a thread of its own while
 *   the window keeps answering, so it must not touch the interface: no
 *   windows from ConvertStr. Calls never overlap.
 *
 * Building
 *   A plug-in must be built for the processor architecture of the program
 *   (x86-64 on a 64-bit PC). With this header on the include path:
 *
 *     cc -shared -fPIC -o myplugin.splu myplugin.c
 *
 *   and copy myplugin.splu into the program folder. See README.md beside
 *   this header for examples.
 */
#ifndef QUILLSTONE_SPLU_H
#define QUILLSTONE_SPLU_H

#ifdef __cplusplus
#define SPLU_EXTERN_C extern "C"
#else
#define SPLU_EXTERN_C
#endif

/* Put SPLU_EXPORT in front of every function Quillstone is to find. It keeps
 * the name undecorated and visible, even when the library is built with
 * -fvisibility=hidden. */
#define SPLU_EXPORT SPLU_EXTERN_C __attribute__((visibility("default")))

/* The value of PluginInterfaceVersion that makes every text UTF-8. */
#define SPLU_INTERFACE_UTF8 2

/* Required: the caption of the plug-in's menu item. Called once, at start-up.
 * As in every menu, an "&" marks the letter after it as the item's access
 * key; write "&&" for an "&" itself. */
SPLU_EXPORT const char *PluginName(void);

/* Optional: the texts' code page, read once at start-up and again at every
 * click, before the other calls. */
SPLU_EXPORT int PluginInterfaceVersion(void);

/* Optional: first on every click. The pointer only identifies the program;
 * treat it as opaque. */
SPLU_EXPORT void PluginExec(void *application);

/* Optional: second on every click, with the selected text. */
SPLU_EXPORT void ShellExec(const char *selection);

/* Optional: third on every click, with the selected text; returns its
 * replacement. */
SPLU_EXPORT const char *ConvertStr(const char *selection);

/* Optional: fourth on every click; returns the line to append. */
SPLU_EXPORT const char *StrAdd(void);

/* The types of the exports, as the program sees them. */
typedef const char *(*SpluPluginName)(void);
typedef int (*SpluPluginInterfaceVersion)(void);
typedef void (*SpluPluginExec)(void *application);
typedef void (*SpluShellExec)(const char *selection);
typedef const char *(*SpluConvertStr)(const char *selection);
typedef const char *(*SpluStrAdd)(void);

#endif
