#pragma once
// The About box: the program's image, its name and the About text, with one
// OK button.

#include <QDialog>

namespace app {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const QString &applicationName, const QString &text, QWidget *parent = nullptr);
};

} // namespace app
