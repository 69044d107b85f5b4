#pragma once
// The command palette: a field and the list of the frame's commands below it.
// Typing keeps the commands whose text holds the typed letters in their order
// (any case), those that hold the typed text itself first; Up, Down, Page Up
// and Page Down move in the list, Enter runs the chosen command once the
// palette has closed, Esc closes it.

#include "app/commandlist.h"

#include <QDialog>

class QLineEdit;
class QListView;

namespace app {

class CommandListModel;

class CommandPalette : public QDialog {
    Q_OBJECT
public:
    CommandPalette(const QString &title, QWidget *parent = nullptr);
    ~CommandPalette() override;

    // Sizes the palette to the frame as it is now, before each opening.
    void fitToParent();
    // The commands to offer from now on, all shown, the field empty.
    void setCommands(QList<PaletteCommand> commands);

    QLineEdit *field() const { return field_; }
    QListView *list() const { return list_; }
    // The commands shown, in order.
    QStringList shownTexts() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int kLeastWidth = 560;

    void filter(const QString &typed);
    void runChosen();

    QLineEdit *field_;
    QListView *list_;
    CommandListModel *model_;
};

} // namespace app
