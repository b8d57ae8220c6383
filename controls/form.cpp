// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/form.h"

#include "controls/fonts.h"
#include "controls/placement.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include <optional>

namespace {
Form* theMainForm = nullptr;
Form::FrameQuery frameQuery = nullptr;
Form::ProgramEnd programEnd = QCoreApplication::exit;
std::optional<QMargins> answeredFrame;
QStringView windowLetters;

// A window is a frame named by its title for assistive technology, where a
// bare QWidget would be a nameless filler. Qt asks the factories with each
// class name of the object in turn, from its own class upwards: the object is
// of the class its key names.
QAccessibleInterface* FormInterface(const QString& key, QObject* object) {
    return key == QLatin1String("Form")
               ? new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window)
               : nullptr;
}
} // namespace

Form::Form(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // Before any accessibility event can make Qt pick an interface; Qt keeps
    // each factory once.
    QAccessible::installFactory(&FormInterface);
    // The window itself may hold the focus (no control focused); typed
    // characters then reach FormKeyPress.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_KeyCompression, false);
}

void Form::setScreenPosition(QPoint position) {
    storedPosition = position;
    applyStoredGeometry();
}

void Form::setOuterSize(QSize size) {
    storedOuterSize = size;
    applyStoredGeometry();
}

int Form::fontPixelSize() const {
    return FontPixelSize(this);
}

void Form::setFontPixelSize(int pixels) {
    SetFontPixelSize(this, pixels);
}

void Form::setColor(const QColor& colour) {
    background = colour;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
    setAutoFillBackground(true);
}

void Form::applyStoredGeometry() {
    QMargins frame;
    if (const QWindow* handle = windowHandle()) {
        frame = handle->frameMargins();
    }
    if (storedOuterSize.isValid()) {
        resize(storedOuterSize.shrunkBy(frame));
    }
    move(placeOnScreen());
}

QPoint Form::placeOnScreen() const {
    // The screen the stored position lies on, else the one the window is on.
    const QScreen* target = QGuiApplication::screenAt(storedPosition);
    if (target == nullptr) {
        target = screen();
    }
    if (target == nullptr) {
        return storedPosition;
    }
    const QSize outer = storedOuterSize.isValid() ? storedOuterSize : frameGeometry().size();
    return FitIntoArea(QRect(storedPosition, outer), target->availableGeometry());
}

void Form::setFrameQuery(FrameQuery query) {
    frameQuery = query;
}

void Form::setProgramEnd(ProgramEnd end) {
    programEnd = end;
}

void Form::setLetters(QStringView letters) {
    windowLetters = letters;
}

void Form::fitInto(const QMargins& frame) {
    // The client area's own place and size; the window manager keeps the
    // client where it is asked to map and frames it around.
    const QSize client = storedOuterSize.isValid() ? storedOuterSize.shrunkBy(frame) : size();
    setGeometry(QRect(placeOnScreen() + QPoint(frame.left(), frame.top()), client));
}

void Form::setMainForm(bool main) {
    mainForm = main;
    if (main) {
        theMainForm = this;
    } else if (theMainForm == this) {
        theMainForm = nullptr;
    }
}

Form* Form::mainWindow() {
    return theMainForm;
}

Form::~Form() {
    if (theMainForm == this) {
        theMainForm = nullptr;
    }
}

void Form::Show() {
    // Not show(), which makes a window full screen where the platform shows
    // windows so by default (Qt's web platform); elsewhere the two are one.
    setVisible(true);
    raise();
    activateWindow();
}

void Form::Hide() {
    hide();
}

void Form::Close() {
    if (mainForm) {
        // The main window stays as it is; the loop ends after this handler.
        programEnd(0);
    } else {
        Hide();
    }
}

QWidget* Form::firstTabStop() const {
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this) &&
            w->parentWidget() == this) {
            return w;
        }
    }
    return nullptr;
}

void Form::FormKeyPress(char16_t& /*key*/) {}

bool Form::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::WinIdChange:
        if (QWindow* handle = windowHandle()) {
            handle->installEventFilter(this);
        }
        break;
    case QEvent::Show:
        // Sent before the window is mapped: the last moment to size it so
        // that it maps framed at its stored outer size, without a first paint
        // at the wrong size and a second one after the correction.
        if (!frameKnown && !e->spontaneous() && windowHandle()) {
            QMargins frame;
            if (answeredFrame) {
                // Every window asks for the same decorations: the frame the
                // window manager answered for one is taken for the next
                // without asking again, and checked once it is framed.
                fitInto(*answeredFrame);
            } else if (frameQuery && frameQuery(windowHandle(), frame)) {
                answeredFrame = frame;
                frameKnown = true;
                fitInto(frame);
            }
        }
        break;
    case QEvent::Paint:
        // The faces are loaded by now anyway: each window, as it is first
        // painted, checks that every face it uses can draw the windows'
        // letters.
        if (!lettersChecked && !windowLetters.isEmpty()) {
            lettersChecked = true;
            KeepWindowGlyphs(this, windowLetters);
        }
        break;
    case QEvent::WindowActivate: {
        // Activation with nothing focused (or the window itself focused)
        // hands the focus to the first tab stop.
        QWidget* focused = focusWidget();
        if (focused == nullptr || focused == this || !focused->isVisible()) {
            if (QWidget* first = firstTabStop()) {
                first->setFocus(Qt::ActiveWindowFocusReason);
            }
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(e);
}

void Form::keyPressEvent(QKeyEvent* e) {
    const bool windowHoldsFocus = QApplication::focusWidget() == this;
    if (!windowHoldsFocus) {
        // A key a focused control did not take: arrows move the focus.
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            focusNextPrevChild(false);
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            focusNextPrevChild(true);
            return;
        default:
            e->ignore();
            return;
        }
    }
    const QString text = e->text();
    if (!text.isEmpty()) {
        for (QChar ch : text) {
            char16_t key = ch.unicode();
            FormKeyPress(key);
        }
        return;
    }
    QWidget::keyPressEvent(e);
}

void Form::closeEvent(QCloseEvent* e) {
    // A close request from the window system ends the program, whichever
    // window it reached; a secondary window would otherwise vanish and leave
    // an invisible process behind.
    e->ignore();
    Form* main = mainForm ? this : theMainForm;
    if (main) {
        main->Close();
    }
}

namespace {

bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

bool Form::eventFilter(QObject* watched, QEvent* e) {
    // Input that was on its way to the window when a handler hid it (the
    // second click of a burst on the menu) does nothing: a player only ever
    // acts on the one window on the screen.
    if (watched == windowHandle() && !isVisible() && IsInput(e->type())) {
        return true;
    }
    // The frame's size is known once the window manager has framed the
    // window: only then can the stored outer size be met exactly.
    if (!frameKnown && e->type() == QEvent::Expose && watched == windowHandle()) {
        const QMargins frame = windowHandle()->frameMargins();
        if (!frame.isNull()) {
            frameKnown = true;
            // A window sized by another's frame needs no correction when its
            // own frame is the same.
            if (frame != answeredFrame) {
                applyStoredGeometry();
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool Form::focusNextPrevChild(bool next) {
    QWidget* focused = focusWidget();
    if (focused && focused != this && !focused->isEnabled()) {
        // The focused control is being disabled: the window keeps the focus.
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}
