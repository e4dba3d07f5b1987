#include "frame/Startup.h"

#include <QApplication>
#include <QMainWindow>

int runProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vivuzodu"));
    QApplication::setApplicationDisplayName(QString());
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("禾木vivuzodu"));
    main.resize(1024, 700);
    main.show();
    return app.exec();
}
