#include "app/statusbar.h"

#include "app/valueaccessible.h"

#include <QLabel>

namespace app {

StatusBar::StatusBar(const QString &name, int panels, QWidget *parent) : QFrame(parent)
{
    setObjectName(name);
    for (int i = 0; i < panels; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(name + QStringLiteral("Panel") + QString::number(i));
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        describeValueControl(panel, QAccessible::StaticText);
        panels_.append(panel);
    }
}

QString StatusBar::panelText(int index) const
{
    return panels_.value(index) ? panels_[index]->text() : QString();
}

void StatusBar::setPanelText(int index, const QString &text)
{
    QLabel *panel = panels_.value(index);
    if (!panel || panel->text() == text)
        return;
    const QString before = panel->text();
    panel->setText(text);
    announceValue(panel, before);
}

int StatusBar::panelWidth(int index) const
{
    return panels_.value(index) ? panels_[index]->width() : 0;
}

void StatusBar::setAccessibleNames(const QString &name, const QStringList &panelNames)
{
    setAccessibleName(name);
    for (int i = 0; i < panels_.size(); ++i)
        panels_[i]->setAccessibleName(panelNames.value(i));
}

void StatusBar::fitPanels(int frameWidth)
{
    panelWidth_ = frameWidth / int(panels_.size());
    placePanels();
}

QSize StatusBar::sizeHint() const
{
    return {0, panels_.isEmpty() ? 0 : panels_.first()->sizeHint().height()};
}

QSize StatusBar::minimumSizeHint() const
{
    return sizeHint();
}

void StatusBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    placePanels();
}

void StatusBar::placePanels()
{
    for (int i = 0; i < panels_.size(); ++i)
        panels_[i]->setGeometry(i * panelWidth_, 0, panelWidth_, height());
}

} // namespace app
