// SPDX-License-Identifier: GPL-3.0-or-later
// The page is the program's screen, of any size, which changes as the browser
// is resized or zoomed. In a page larger than the screen the layouts were
// drawn for, that screen sits centred in it, and the windows with it, as a
// group; in a page too small for a window's place, the window is moved into
// it. Each window is placed as it shows and again as the page changes.
// Web-only, built into the program itself, as app/platform/access_web.cpp is.
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// The screen the layouts were drawn for.
constexpr QSize LayoutScreen(800, 600);

// Where a window of `size` at `at` stays whole in a page of `page` pixels
// along one axis: as far in as it fits, its start first.
int Within(int at, int size, int page) {
    return std::max(0, std::min(at, page - size));
}

class PageFit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && object->isWidgetType()) {
            auto* window = static_cast<QWidget*>(object);
            // The program's own windows, not its dialogs, which Qt places on them.
            if (window->isWindow() && window->windowType() == Qt::Window) {
                if (!started) {
                    start();
                }
                // Once the window is framed and at its stored place.
                QTimer::singleShot(0, this, [this, window] { place(window); });
            }
        }
        return false;
    }

private:
    void start() {
        started = true;
        connect(QGuiApplication::primaryScreen(), &QScreen::geometryChanged, this, [this] {
            for (auto home = homes.cbegin(); home != homes.cend(); ++home) {
                place(home.key());
            }
        });
    }

    // The window's stored place (its outer top-left corner) is where it is
    // as it first shows.
    void place(QWidget* window) {
        if (!window->isVisible() || !window->screen()) {
            return;
        }
        const QPoint home = homes.contains(window) ? homes.value(window)
                                                   : homes.insert(window, window->pos()).value();
        const QSize page = window->screen()->geometry().size();
        const QSize spare = (page - LayoutScreen) / 2;
        const QPoint placed =
            home + QPoint(std::max(0, spare.width()), std::max(0, spare.height()));
        const QSize size = window->frameGeometry().size();
        const QPoint at(Within(placed.x(), size.width(), page.width()),
                        Within(placed.y(), size.height(), page.height()));
        if (at != window->pos()) {
            window->move(at);
        }
    }

    bool started = false;
    // The windows live as long as the program.
    QHash<QWidget*, QPoint> homes;
};

void StartFittingThePage() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new PageFit(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartFittingThePage)
