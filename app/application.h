// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QString>

// The program title: the program's name (ProgramName), cut at the first ".",
// every character after the first in lower case; "pyrlax" where that leaves
// nothing.
QString ProgramTitle(const QString& executablePath);

// The name the application object is given as its own, from which the window
// system's class of the windows comes (WM_CLASS on X11): the executable's file
// name without its directory, "pyrlax" where there is none, and no longer than
// the longest file name Linux allows (cut before a UTF-8 sequence, not in it).
constexpr qsizetype ProgramNameBytes = 255;
QByteArray ProgramName(const char* executablePath);

// An error message as the error box shows it: a full stop is added when the
// last character sorts after "." (letters and digits do; ".", "!" and spaces
// do not).
QString ErrorBoxText(const QString& message);

// Says in one line on stderr, naming `program`, when no face found can draw
// the windows' Cyrillic letters, which then show as boxes: neither the
// face of `font` nor any other. Give it the menu's font, whose face the menu
// loads to draw anyway (another size or style would load a face of its own
// on the way to the first paint).
void WarnWithoutWindowLetters(const char* program, const QFont& font);

// The application object. It sees only the program's name, never its
// arguments; it shows any error that escapes an event handler or a timer tick
// in the error box, and the program goes on.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // Application-modal box: the title as caption, an error icon, OK only.
    // In a web page it returns before the box is closed (ShowErrorBox).
    void showError(const QString& message);

private:
    bool showingError = false;
};
