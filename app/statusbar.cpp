#include "app/statusbar.h"

#include <QHBoxLayout>
#include <QLabel>

StatusBar::StatusBar(const QString &name, int panels, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(name);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < panels; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(name + QStringLiteral("Panel") + QString::number(i));
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        layout->addWidget(panel);
        panels_.append(panel);
    }
    layout->addStretch();
}

QString StatusBar::panelText(int index) const
{
    return panels_.value(index) ? panels_[index]->text() : QString();
}

void StatusBar::setPanelText(int index, const QString &text)
{
    if (QLabel *panel = panels_.value(index))
        panel->setText(text);
}

int StatusBar::panelWidth(int index) const
{
    return panels_.value(index) ? panels_[index]->width() : 0;
}

void StatusBar::fitPanels(int frameWidth)
{
    const int width = frameWidth / int(panels_.size());
    for (QLabel *panel : panels_)
        panel->setFixedWidth(width);
}
