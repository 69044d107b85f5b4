#pragma once
// The whole program for the benchmarks of the frame: the real dialogs and
// system in a temporary program folder with the shipped English texts, and
// the frame shown, which opens New1.

#include "app/qtseams.h"
#include "app/tform1.h"

#include <QFile>
#include <QTemporaryDir>

class BenchSystem : public app::QtSystem {
public:
    explicit BenchSystem(const QString &folder) : folder_(folder) {}
    platform::ProgramFolders folders() const override
    {
        platform::ProgramFolders folders = platform::ProgramFolders::single(folder_);
        folders.modules = QStringLiteral(QS_MODULE_FOLDER);   // the modules the build made
        return folders;
    }

private:
    QString folder_;
};

struct BenchProgram {
    QTemporaryDir dir;
    BenchSystem system{dir.path() + QLatin1Char('/')};
    app::QtDialogs dialogs{system};
    platform::Seams seams{dialogs, system};
    app::TForm1 frame{seams};

    BenchProgram()
    {
        QFile::copy(QStringLiteral(QS_SOURCE_DIR "/programfolder/Languages/English.ini"),
                    dir.filePath(QStringLiteral("config.ini")));
        frame.show();
    }
};
