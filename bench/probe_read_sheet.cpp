// Opens one file through the sheet reader, as the program does, and tells how long it took, so
// time and peak memory can be measured from outside (/usr/bin/time -v) on any input.
#include "SheetReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: probe_read_sheet FILE\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    const fitxes::Result<fitxes::OpenedSheet> reading =
        fitxes::readSheetFile(QString::fromLocal8Bit(argv[1]));
    const qint64 elapsed = timer.elapsed();
    std::printf("%lld ms: %s\n", static_cast<long long>(elapsed),
                reading ? "read" : qPrintable(reading.error().reason));
    if (reading)
        std::printf("%lld warnings\n", static_cast<long long>(reading->warnings.size()));
    return reading ? 0 : 1;
}
