#include "ProgramScreenNames.h"
#include "SnapshotStage.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace fitxes::snapshots {

void addShellSnapshots(SnapshotList &list) {
    list.append({u"TITOL"_s, [](SnapshotStage &stage) { stage.show(screens::Titol); }});
    list.append(
        {u"MENU_PRINCIPAL"_s, [](SnapshotStage &stage) { stage.show(screens::MenuPrincipal); }});
    for (const QString &name : {screens::EntrarGeneralRelacions, screens::EntrarGeneralTest,
                                screens::EntrarGeneralText}) {
        list.append({name, [name](SnapshotStage &stage) { stage.show(name); }});
        list.append(
            {name + u"_filled"_s, [name](SnapshotStage &stage) {
                 stage.show(name);
                 stage.control<QLineEdit>(u"Text2"_s)->setText(u"Els animals de la granja"_s);
                 stage.control<QLineEdit>(u"Text5"_s)->setText(u"/home/mestra/sons/fi.au"_s);
             }});
    }
}

} // namespace fitxes::snapshots
