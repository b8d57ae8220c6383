// SPDX-License-Identifier: GPL-3.0-or-later
// The page is the program's screen, of any size, which changes as the browser
// is resized or zoomed. In a page larger than the screen the layouts were
// drawn for, that screen sits centred in it, and the windows with it, as a
// group; in a page too small for a window's place, the window is moved into
// it. Each window is placed as it shows and again as the page changes.
// A window dragged by its caption moves, and keeps its new place in the page.
// Web-only, built into the program itself, as app/platform/access_web.cpp is.
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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
        if (object->isWindowType() && drag(static_cast<QWindow*>(object), event)) {
            return true;
        }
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
    // Qt 6.4's web platform counts the whole caption as its system menu's
    // button when a window has no system menu, and so never moves a window
    // by its caption: a press above the client area starts the move here.
    // The window holds the mouse while it moves, so that a pointer that
    // runs ahead of the caption still moves it.
    bool drag(QWindow* handle, QEvent* e) {
        switch (e->type()) {
        case QEvent::NonClientAreaMouseButtonPress: {
            const auto* event = static_cast<QMouseEvent*>(e);
            const QPointF at = event->globalPosition();
            const QRect client = handle->geometry();
            if (event->button() != Qt::LeftButton || at.y() >= client.top() ||
                at.x() < client.left() || at.x() > client.right()) {
                return false;
            }
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->windowHandle() == handle && window->isVisible()) {
                    dragged = window;
                    grabbedAt = at.toPoint() - window->pos();
                    handle->setMouseGrabEnabled(true);
                    return true;
                }
            }
            return false;
        }
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseMove:
            if (dragged && dragged->windowHandle() == handle) {
                dragged->move(static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - grabbedAt);
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonRelease:
            if (dragged && dragged->windowHandle() == handle &&
                static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                handle->setMouseGrabEnabled(false);
                // The window's place in the page is where it was dropped.
                if (homes.contains(dragged)) {
                    homes.insert(dragged, dragged->pos() - centring(dragged));
                }
                dragged = nullptr;
                return true;
            }
            return false;
        default:
            return false;
        }
    }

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
        const QPoint placed = home + centring(window);
        const QSize size = window->frameGeometry().size();
        const QPoint at(Within(placed.x(), size.width(), page.width()),
                        Within(placed.y(), size.height(), page.height()));
        if (at != window->pos()) {
            window->move(at);
        }
    }

    // How far the layouts' screen, centred in the page, is from its corner.
    static QPoint centring(const QWidget* window) {
        const QSize spare = (window->screen()->geometry().size() - LayoutScreen) / 2;
        return {std::max(0, spare.width()), std::max(0, spare.height())};
    }

    bool started = false;
    // The window being moved by its caption, and the press's offset from
    // the window's top-left corner.
    QPointer<QWidget> dragged;
    QPoint grabbedAt;
    // The windows live as long as the program.
    QHash<QWidget*, QPoint> homes;
};

void StartFittingThePage() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new PageFit(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartFittingThePage)
