#pragma once

#include <QObject>
#include <QPointer>

namespace fitxes {

class Screen;

// A double click on a button that leaves its screen would press, with its second click, the
// control that the next screen has at the same place. That second click is dropped: a press on
// a screen that appeared after the last release, within the double-click interval of it.
class StrayClickGuard final : public QObject {
    Q_OBJECT

public:
    explicit StrayClickGuard(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<Screen> m_releasedOn;
    bool m_hadRelease = false;
    quint64 m_releasedAt = 0;
    bool m_droppingClick = false;
};

} // namespace fitxes
