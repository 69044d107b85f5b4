// A plug-in for the tests. Which exports it has is chosen when it is built
// (PROBE_NAME_*, PROBE_EXEC, PROBE_SHELL, PROBE_CONVERT, PROBE_ADD,
// PROBE_VERSION); what they answer is set at run time through its probe_
// functions, and every call goes into a journal the test reads. A test reaches
// the same loaded copy by opening the same path.
//
// With QS_PROBE_MARK set in the environment, loading the library and calling
// PluginName each add a line naming PROBE_TAG to the file it names, so a test
// can see from outside which library a program loaded.

#include "splu.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#define PROBE_EXPORT SPLU_EXPORT

namespace {

std::string journal;
// Every answer is handed out from this one buffer, overwritten by the next
// call, so a host that does not copy a result at once sees it change.
std::string answer;
std::string convertAnswer = "converted";
bool convertNull = false;
std::string addAnswer = "x";
bool addNull = false;
std::string failIn;
std::string abortIn;
int convertDelayMs = 0;

void mark(const char *what)
{
    if (const char *file = std::getenv("QS_PROBE_MARK")) {
        if (FILE *f = std::fopen(file, "a")) {
            std::fprintf(f, "%s %s\n", what, PROBE_TAG);
            std::fclose(f);
        }
    }
}

__attribute__((constructor)) void loaded()
{
    mark("loaded");
}

void call(const std::string &entry)
{
    journal += entry;
    journal += '\n';
    if (failIn == entry.substr(0, entry.find('(')))
        throw std::runtime_error("probe failure");
    if (abortIn == entry.substr(0, entry.find('(')))
        std::abort();
}

// Not every build of the probe exports a function that uses these.
[[maybe_unused]] std::string argument(const char *text)
{
    return text ? "(" + std::string(text) + ")" : std::string("(null)");
}

[[maybe_unused]] const char *hand(const std::string &text, bool null)
{
    if (null)
        return nullptr;
    answer = text;
    return answer.c_str();
}

} // namespace

// --- the plug-in interface, as built ------------------------------------------

#if defined(PROBE_NAME_NULL)
PROBE_EXPORT const char *PluginName(void)
{
    call("PluginName");
    return nullptr;
}
#elif defined(PROBE_NAME_1251)
PROBE_EXPORT const char *PluginName(void)
{
    call("PluginName");
    mark("named");
    // "Проба " in Windows-1251, then the tag.
    return hand("\xCF\xF0\xEE\xE1\xE0 " PROBE_TAG, false);
}
#elif defined(PROBE_NAME_UTF8)
PROBE_EXPORT const char *PluginName(void)
{
    call("PluginName");
    mark("named");
    return hand("Проба ✓ " PROBE_TAG, false);
}
#endif

#ifdef PROBE_VERSION
PROBE_EXPORT int PluginInterfaceVersion(void)
{
    return PROBE_VERSION;
}
#endif

#ifdef PROBE_EXEC
PROBE_EXPORT void PluginExec(void *application)
{
    char pointer[32];
    std::snprintf(pointer, sizeof pointer, "(%p)", application);
    call(std::string("PluginExec") + pointer);
}
#endif

#ifdef PROBE_SHELL
PROBE_EXPORT void ShellExec(const char *selection)
{
    call("ShellExec" + argument(selection));
}
#endif

#ifdef PROBE_CONVERT
PROBE_EXPORT const char *ConvertStr(const char *selection)
{
    call("ConvertStr" + argument(selection));
    std::this_thread::sleep_for(std::chrono::milliseconds(convertDelayMs));
    return hand(convertAnswer, convertNull);
}
#endif

#ifdef PROBE_ADD
PROBE_EXPORT const char *StrAdd(void)
{
    call("StrAdd");
    return hand(addAnswer, addNull);
}
#endif

// --- controls for the tests ---------------------------------------------------

// Every call so far, one a line, with its text argument in parentheses.
PROBE_EXPORT const char *probe_journal(void)
{
    return journal.c_str();
}

// What ConvertStr and StrAdd return from now on; a null pointer returns null.
PROBE_EXPORT void probe_answer(const char *convert, const char *add)
{
    convertNull = !convert;
    convertAnswer = convert ? convert : "";
    addNull = !add;
    addAnswer = add ? add : "";
}

// How long ConvertStr takes from now on.
PROBE_EXPORT void probe_convert_delay(int milliseconds)
{
    convertDelayMs = milliseconds;
}

// The export (by name) that throws from now on.
PROBE_EXPORT void probe_fail_in(const char *exportName)
{
    failIn = exportName;
}

// The export (by name) that ends the program with abort() from now on.
PROBE_EXPORT void probe_abort_in(const char *exportName)
{
    abortIn = exportName;
}
