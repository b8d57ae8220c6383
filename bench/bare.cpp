// SPDX-License-Identifier: GPL-3.0-or-later
// The floor: the least a Qt Widgets program does to show one window like the
// menu (same place, same outer size, one label). Built with the same compiler
// and flags as pyrlax, it tells what the toolkit itself costs. With --tick it
// also recolours its label from a 100 ms precise timer, the floor for the
// game clock.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setGeometry(115, 146, 441, 224);
    QLabel label(QStringLiteral("Pyrlax"), &window);
    label.setGeometry(8, 16, 100, 20);

    QTimer timer;
    bool lit = false;
    if (argc > 1 && std::strcmp(argv[1], "--tick") == 0) {
        label.setAutoFillBackground(true);
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(100);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            lit = !lit;
            QPalette colours = label.palette();
            colours.setColor(QPalette::Window, lit ? Qt::red : Qt::green);
            label.setPalette(colours);
        });
        timer.start();
    }
    window.show();
    return QApplication::exec();
}
