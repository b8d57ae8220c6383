// SPDX-License-Identifier: GPL-3.0-or-later
// In a web page no screen reader reads Qt's accessibility tree: what it
// would hear goes to the page instead (packaging/web/pyrlax.html), which
// gives it to the browser's own tree. The announcer's messages, which the
// desktop's screen readers speak as notifications, go to a live region; the
// control that takes the keyboard focus, with its role, name and value as
// Qt's tree gives them, becomes the canvas's active element, which a screen
// reader speaks as the focus moves, and again as a key changes its value.
// Web-only, built into the program itself (not the core library, whose
// unreferenced files the linker drops): Qt runs the start-up hook below as
// the application object is made.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <emscripten/val.h>

#include <string>

namespace {

// The ARIA role that a browser's screen reader names as Qt's role is named
// on the desktop.
const char* AriaRole(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
        return "button";
    case QAccessible::CheckBox:
        return "checkbox";
    case QAccessible::RadioButton:
        return "radio";
    case QAccessible::SpinBox:
        return "spinbutton";
    case QAccessible::EditableText:
        return "textbox";
    case QAccessible::Slider:
        return "slider";
    case QAccessible::Link:
        return "link";
    case QAccessible::Graphic:
        return "img";
    case QAccessible::Dialog:
        return "dialog";
    case QAccessible::Window:
        return "application";
    default:
        return "group";
    }
}

// The page's receiver, or undefined in a page without one.
emscripten::val Page() {
    return emscripten::val::global("pyrlaxAccess");
}

class PageAccess : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            if (object->isWidgetType()) {
                say(static_cast<QWidget*>(object));
            }
            break;
        case QEvent::FocusIn:
            // Once per arrival: Qt may deliver it twice.
            if (object->isWidgetType() && (object != focused || !hasFocus)) {
                focused = static_cast<QWidget*>(object);
                hasFocus = true;
                tell("focus");
            }
            break;
        case QEvent::FocusOut:
            if (object == focused) {
                hasFocus = false;
            }
            break;
        case QEvent::KeyPress:
            // The key reaches its control after this: its value then.
            if (focused) {
                QTimer::singleShot(0, this, [this] { tell("value"); });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void say(QWidget* widget) {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
        if (access && access->role() == QAccessible::Notification) {
            const emscripten::val page = Page();
            if (!page.isUndefined()) {
                page.call<void>("say", access->text(QAccessible::Name).toStdString());
            }
        }
    }

    // The focused control to the page: "focus" as the focus comes to it,
    // "value" where a key may have changed it (the page speaks a new value).
    void tell(const char* what) {
        QAccessibleInterface* access =
            focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
        const emscripten::val page = Page();
        if (access && !page.isUndefined()) {
            page.call<void>(what, std::string(AriaRole(access->role())),
                            access->text(QAccessible::Name).toStdString(),
                            access->text(QAccessible::Value).toStdString());
        }
    }

    QPointer<QWidget> focused;
    bool hasFocus = false;
};

void StartPageAccess() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new PageAccess(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartPageAccess)
