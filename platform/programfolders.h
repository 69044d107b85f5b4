#pragma once
// Where the program keeps its files. Run from a program folder (a Lists/
// folder beside the executable: the build tree, a copied folder) every file
// lives in that one folder. Installed, the program's own files are read from
// ../share/quillstone beside the executable and never written, its loadable
// modules from ../lib/quillstone/modules, and what the program writes lives in the
// person's folders.

#include <QString>

namespace platform {

struct ProgramFolders {
    // Help.html, Languages/ and the plug-ins. Every folder ends with "/".
    QString data;
    // config.ini.
    QString config;
    // Lists/; the preview's addresses of a document without a file are relative to it.
    QString user;
    // What the program keeps for itself between runs (never in a program folder).
    QString state;
    // The list files the user folder is filled from when it has none; empty
    // when the program runs from its own folder.
    QString seed;
    // The program's own loadable modules (the browser preview).
    QString modules;
    // The person's own plug-ins, read after those of `data`: the plugins/
    // folder of the person's data folder when the program is installed
    // (which no one else writes), empty when it runs from its own folder.
    QString userPlugins;
    // Where the journal of unsaved documents goes when the state folder
    // takes nothing at the program's end: the person's cache folder, then
    // the runtime folder; empty when the system has none.
    QString cache;
    QString runtime;

    // All files in one folder (a program folder; tests).
    static ProgramFolders single(const QString &folder, const QString &stateFolder = QString());
};

// The person's own folders as the freedesktop base-directory rules give them.
struct HomeFolders {
    QString home;       // $HOME
    QString configHome; // $XDG_CONFIG_HOME, empty when unset
    QString dataHome;   // $XDG_DATA_HOME, empty when unset
    QString stateHome;  // $XDG_STATE_HOME, empty when unset
    QString cacheHome;  // $XDG_CACHE_HOME, empty when unset
    QString runtimeDir; // $XDG_RUNTIME_DIR, empty when unset

    static HomeFolders fromEnvironment();
};

// The one rule: a Lists/ folder beside the executable makes its folder the
// program folder; otherwise the program is installed. It goes by where the
// files are, never by what may be written, so it holds for root too.
ProgramFolders locateProgramFolders(const QString &executableFolder, const HomeFolders &home);

// Installed: creates the person's folders and copies every list file of the
// installed Lists/ that the user folder lacks, so the lists start as shipped
// and are the person's to change from then on. Does nothing for a program
// folder. A list that cannot be copied stays missing (its box stays empty),
// as in a program folder without it.
void prepareUserFolders(const ProgramFolders &folders);

} // namespace platform
