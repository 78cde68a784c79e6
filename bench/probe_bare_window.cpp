// The yardstick for start-up: a bare Qt program with one maximised window holding one label,
// ended once it has painted.
#include "probe_first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    probe::quitAtFirstPaint();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Programa"), &window));
    window.showMaximized();
    return probe::statusAfterRun(QApplication::exec());
}
