#pragma once

#include <QString>
#include <QTest>

// A case that needs what this machine does not give (root, a namespace, a tool) cannot pass
// without doing its work: where CI runs it, it fails; elsewhere it is skipped, and CTest shows
// it as not run.
#define FITXES_CANNOT_RUN(reason)                                                                  \
    do {                                                                                           \
        if (qEnvironmentVariableIsSet("CI"))                                                       \
            QFAIL(qPrintable(QStringLiteral("cannot run: ") + (reason)));                          \
        QSKIP(qPrintable(reason));                                                                 \
    } while (false)
