/*
 * Draws each registered snapshot into a PNG, in the folder given as the first argument or else in
 * the current one. A picture that fails is reported and counted without stopping the rest, and any
 * failure makes the exit status 1.
 */
#include "QtTranslation.h"
#include "SnapshotStage.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace fitxes::snapshots {

Screen *SnapshotStage::show(const QString &name) {
    navigator.show(name);
    m_shown = navigator.screen(name);
    return m_shown;
}

} // namespace fitxes::snapshots

int main(int argc, char **argv) {
    using namespace fitxes::snapshots;
    QApplication app(argc, argv);
    // Stages come and go within the loop, so a last window closing must not ask the application to
    // quit.
    QApplication::setQuitOnLastWindowClosed(false);
    fitxes::installCatalanQtTranslation(app);

    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    SnapshotList list;
    addShellSnapshots(list);
    addRelationSnapshots(list);
    addTestSnapshots(list);
    addHiddenTextSnapshots(list);

    int failures = 0;
    for (const Snapshot &snapshot : std::as_const(list)) {
        SnapshotStage stage;
        snapshot.prepare(stage);
        // Handles the events that the preparation left waiting before the screen is grabbed.
        QCoreApplication::processEvents();
        fitxes::Screen *screen = stage.shown();
        const QString path = QDir(folder).filePath(snapshot.name + QStringLiteral(".png"));
        if (!screen || !screen->grab().save(path)) {
            std::fprintf(stderr, "could not render %s\n", qPrintable(snapshot.name));
            ++failures;
            continue;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return failures == 0 ? 0 : 1;
}
