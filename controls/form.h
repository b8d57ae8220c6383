// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QStringView>
#include <QWidget>

// A top-level window of the game. It opens at a stored screen position with a
// stored outer size (frame included), moved only as far as it takes to keep it
// on the screen; it asks for no caption-bar buttons and keeps the classic
// keyboard-focus rules:
//  - when it becomes active with no control focused, the first enabled,
//    visible tab stop takes the focus;
//  - disabling the focused control leaves the window itself holding the focus;
//  - arrow keys that a control does not use move the focus to the previous
//    (Left, Up) or next (Right, Down) control;
//  - typed characters reach FormKeyPress only while the window itself holds
//    the focus;
//  - input that reaches it while it is hidden (clicks queued before a
//    handler hid it) does nothing.
class Form : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPoint screenPosition READ screenPosition WRITE setScreenPosition)
    Q_PROPERTY(QSize outerSize READ outerSize WRITE setOuterSize)
    Q_PROPERTY(int fontPixelSize READ fontPixelSize WRITE setFontPixelSize)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    QPoint screenPosition() const { return storedPosition; }
    void setScreenPosition(QPoint position);
    QSize outerSize() const { return storedOuterSize; }
    void setOuterSize(QSize size);
    int fontPixelSize() const;
    void setFontPixelSize(int pixels);
    // The background colour; with none set the desktop's window colour shows.
    QColor color() const { return background; }
    void setColor(const QColor& colour);

    // The main window ends the program when closed; the others only hide,
    // and lead back to it.
    void setMainForm(bool main);
    static Form* mainWindow();

    // Make visible, then bring to the top and activate.
    void Show();
    void Hide();
    // The handlers' close: a secondary window hides, the main one ends the
    // loop. Not QWidget::close(), one letter away: that goes through
    // closeEvent, which treats it as the window system's close request and
    // ends the program from any window.
    void Close();

    // The first enabled, visible tab stop in tab order, or null.
    QWidget* firstTabStop() const;

    // Asks the window system, before a window is first mapped, for the frame
    // the window manager will draw around it, so that the window maps at its
    // stored outer size at once. Returns false when it cannot tell; the size
    // is then corrected once the window has been framed.
    using FrameQuery = bool (*)(QWindow* window, QMargins& frame);
    static void setFrameQuery(FrameQuery query);

    // How the main window's Close() ends the program with `status`: by
    // default the event loop ends (QCoreApplication::exit), which is all a
    // desktop needs; a web page, whose loop never returns, sets its own.
    using ProgramEnd = void (*)(int status);
    static void setProgramEnd(ProgramEnd end);

    // Every letter beyond ASCII that the windows show. Each window, as it is
    // first painted, checks that every font of it and its controls has them
    // all, and turns the font fallback on where one does not
    // (KeepWindowGlyphs, controls/fonts.h). Without letters, nothing is
    // checked.
    static void setLetters(QStringView letters);

protected:
    // A character typed while the window itself has the focus. Setting the
    // character to zero consumes it.
    virtual void FormKeyPress(char16_t& key);

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void applyStoredGeometry();
    // The stored position, moved as little as needed to keep the window on
    // the available area of the screen it opens on.
    QPoint placeOnScreen() const;
    void fitInto(const QMargins& frame);

    QColor background;
    QPoint storedPosition;
    QSize storedOuterSize;
    bool mainForm = false;
    bool frameKnown = false;
    bool lettersChecked = false;
};
