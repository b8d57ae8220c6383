// SPDX-License-Identifier: GPL-3.0-or-later
// In a web page the first paint waits for all that the program does before
// it: work it does not need runs once the first window has painted and that
// frame has gone to the screen. CMake builds this file or
// app/platform/firstpaint_desktop.cpp.
#include "app/platform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

std::vector<std::function<void()>> waiting;
bool painted = false;

class PaintWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* /*object*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued: Qt's web event loop runs it as a task of its own, after
            // the animation frame that this paint is part of.
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                painted = true;
                for (const auto& work : std::exchange(waiting, {})) {
                    work();
                }
            });
            deleteLater();
        }
        return false;
    }
};

} // namespace

void AfterFirstPaint(std::function<void()> work) {
    if (painted) {
        work();
        return;
    }
    if (waiting.empty()) {
        auto* application = QCoreApplication::instance();
        application->installEventFilter(new PaintWatch(application));
    }
    waiting.push_back(std::move(work));
}
