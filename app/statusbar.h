#pragma once
// A status bar of centred panels whose widths follow the frame's width. The
// panels are placed by hand, so they never hold the frame wider than it is.

#include <QFrame>
#include <QList>

class QLabel;

namespace app {

class StatusBar : public QFrame {
    Q_OBJECT
public:
    StatusBar(const QString &name, int panels, QWidget *parent = nullptr);

    int panelCount() const { return int(panels_.size()); }
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);
    int panelWidth(int index) const;
    // Names the bar and each panel for assistive tools, in panel order; a
    // panel's text stays readable as its value.
    void setAccessibleNames(const QString &name, const QStringList &panelNames);
    // Every panel gets the frame's outer width divided by the number of panels.
    void fitPanels(int frameWidth);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePanels();

    QList<QLabel *> panels_;
    int panelWidth_ = 0;
};

} // namespace app
