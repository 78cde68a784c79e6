// Every screen fits the screen it is shown on, at the usual laptop and desktop sizes and scales:
// each control inside the window, the design centred in it, and no caption cut.
//
// Run as: app.tst_screenfit WIDTHxHEIGHT SCALE (device pixels and QT_SCALE_FACTOR).

#include "ScreenStates.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace fitxes::testing {

namespace {

// Every screen state, and the two the keyboard's states leave out: the menu with the line of
// the sheet last saved, and the share screen with a sheet chosen.
QList<ScreenState> fitStates() {
    QList<ScreenState> states = screenStates();
    states.append({u"menu, a sheet saved"_s, screens::MenuPrincipal, [](ScreenHarness &h) {
                       h.context.savedSheet =
                           u"/home/mestra/Documents/fitxes/Els animals de la granja.html"_s;
                   }});
    states.append(
        {u"share"_s, screens::CompartirFitxa, [](ScreenHarness &h) {
             const QString path = h.pathOf(u"Animals.htm"_s);
             QFile::copy(
                 QDir(QStringLiteral(FITXES_FIXTURES)).filePath(u"relations-two-pairs.htm"_s),
                 path);
             h.sharing.choose(path);
         }});
    return states;
}

// The caption shows whole in its control, in its font: one line wide enough, or the lines a
// wrapping label breaks it into high enough.
QString cutCaption(const QWidget *control) {
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (label->text().isEmpty())
            return {};
        const QRect room = label->contentsRect();
        const QFontMetrics metrics(label->font());
        // A line's room below the glyphs is the descent, which most captions never use.
        const QRect needed =
            label->wordWrap()
                ? metrics.boundingRect(room, Qt::TextWordWrap | label->alignment(), label->text())
                : QRect(0, 0, metrics.boundingRect(label->text()).width(), metrics.ascent());
        if (needed.width() <= room.width() && needed.height() <= room.height())
            return {};
        return u"%1 needs %2×%3, has %4×%5"_s.arg(label->text())
            .arg(needed.width())
            .arg(needed.height())
            .arg(room.width())
            .arg(room.height());
    }
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        // A button keeps a couple of pixels each side for its edge.
        const int needed = QFontMetrics(button->font()).horizontalAdvance(button->text()) + 4;
        return needed <= button->width()
                   ? QString()
                   : u"%1 needs %2, has %3"_s.arg(button->text()).arg(needed).arg(button->width());
    }
    if (const auto *option = qobject_cast<const QRadioButton *>(control)) {
        const int needed = option->sizeHint().width();
        return needed <= option->width()
                   ? QString()
                   : u"%1 needs %2, has %3"_s.arg(option->text()).arg(needed).arg(option->width());
    }
    return {};
}

} // namespace

class ScreenFitTest final : public QObject {
    Q_OBJECT

private slots:
    void everyScreen_fitsCentredWithNoCaptionCut_data();
    void everyScreen_fitsCentredWithNoCaptionCut();
};

void ScreenFitTest::everyScreen_fitsCentredWithNoCaptionCut_data() {
    QTest::addColumn<int>("state");
    const QList<ScreenState> states = fitStates();
    for (qsizetype i = 0; i < states.size(); ++i)
        QTest::addRow("%s", qPrintable(states[i].row)) << int(i);
}

void ScreenFitTest::everyScreen_fitsCentredWithNoCaptionCut() {
    QFETCH(int, state);
    const ScreenState shown = fitStates().at(state);
    ScreenHarness harness;
    shown.prepare(harness);
    Screen *screen = harness.show(shown.screen);
    QVERIFY2(screen, qPrintable(shown.screen));
    const QRect window = screen->rect();
    const QRect available = screen->screen()->availableGeometry();
    QVERIFY2(window.width() >= available.width() - 8 && window.height() >= available.height() - 8,
             "the screen fills the screen");

    QRect content;
    for (QWidget *control : screen->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(screen) || control->objectName() == u"FocusRing"_s)
            continue;
        const QRect place(control->mapTo(screen, QPoint(0, 0)), control->size());
        QVERIFY2(window.contains(place), qPrintable(control->objectName()));
        if (const QString cut = cutCaption(control); !cut.isEmpty())
            QFAIL(qPrintable(control->objectName() + u": "_s + cut));
        if (control->parentWidget() == screen)
            content |= place;
    }
    // Centred; scaled only where it would not fit, and then with the least margin on one side.
    const int left = content.left();
    const int right = window.width() - content.right() - 1;
    const int top = content.top();
    const int bottom = window.height() - content.bottom() - 1;
    QVERIFY2(std::abs(left - right) <= 2, qPrintable(u"%1 left, %2 right"_s.arg(left).arg(right)));
    QVERIFY2(std::abs(top - bottom) <= 2, qPrintable(u"%1 top, %2 bottom"_s.arg(top).arg(bottom)));
    if (screen->designScale() < 1.0)
        QVERIFY(std::min({left, right, top, bottom}) >= 8);
    std::printf("%s: scale %.3f\n", qPrintable(shown.row), screen->designScale());
}

} // namespace fitxes::testing

int main(int argc, char **argv) {
    // The screen is the offscreen platform's, of the size given, at the scale given.
    const QByteArray size = argc > 1 ? QByteArray(argv[1]) : QByteArrayLiteral("1366x768");
    const QByteArray scale = argc > 2 ? QByteArray(argv[2]) : QByteArrayLiteral("1.5");
    const QList<QByteArray> sides = size.split('x');
    if (sides.size() != 2) {
        std::fprintf(stderr, "size %s: WIDTHxHEIGHT expected\n", size.constData());
        return 2;
    }
    QTemporaryDir folder;
    QFile config(folder.filePath(QStringLiteral("screen.json")));
    if (!folder.isValid() || !config.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write the offscreen screen's configuration\n");
        return 2;
    }
    config.write("{\"screens\": [{\"name\": \"laptop\", \"x\": 0, \"y\": 0, \"width\": " +
                 sides[0] + ", \"height\": " + sides[1] +
                 ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", scale);

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    fitxes::testing::ScreenFitTest test;
    // The size and scale are ours; the rest is QtTest's.
    QStringList arguments = QCoreApplication::arguments();
    arguments.remove(1, std::min<qsizetype>(2, arguments.size() - 1));
    return QTest::qExec(&test, arguments);
}

#include "tst_screenfit.moc"
