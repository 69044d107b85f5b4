// Writes a SQLite database for the tests, in a process of its own so that
// the tests map nothing of Qt SQL themselves:
//   sqlitewriter FILE STATEMENT...
// runs each statement in turn on FILE (made when missing); exits 1 with the
// failing statement and its error on stderr.

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fputs("usage: sqlitewriter FILE STATEMENT...\n", stderr);
        return 2;
    }
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        database.setDatabaseName(args[1]);
        if (!database.open()) {
            std::fprintf(stderr, "%s\n", qPrintable(database.lastError().text()));
            return 1;
        }
        for (const QString &statement : args.mid(2)) {
            QSqlQuery query(database);
            if (!query.exec(statement)) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(statement), qPrintable(query.lastError().text()));
                return 1;
            }
        }
    }
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    return 0;
}
