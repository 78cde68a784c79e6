#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class QWidget;

namespace fitxes {

// What a screen's controls hold that the user can change: the texts of its boxes, the entry
// chosen in each list, the state of each option and the rows of each list box. Two of them are
// equal when nothing was entered in between, or everything entered was taken back.
class EnteredValues final {
public:
    static EnteredValues of(const QWidget *screen);

    bool operator==(const EnteredValues &other) const = default;

private:
    QList<QVariant> m_values;
};

} // namespace fitxes
