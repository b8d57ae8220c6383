// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include "app/platform.h"
#include "controls/fonts.h"
#include "controls/handlers.h"
#include "forms/letters.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

QString ProgramTitle(const QString& executablePath) {
    QString name = QString::fromUtf8(ProgramName(executablePath.toUtf8().constData()));
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        name.truncate(dot);
    }
    if (name.isEmpty()) {
        return QStringLiteral("pyrlax");
    }
    if (name.size() > 1) {
        name = name.left(1) + name.mid(1).toLower();
    }
    return name;
}

QByteArray ProgramName(const char* executablePath) {
    QByteArray name(executablePath != nullptr ? executablePath : "");
    // Plain character searches: a regular expression here would load and JIT
    // PCRE2 at start-up for one search (half a MiB of resident memory).
    const qsizetype slash = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    if (slash >= 0) {
        name.remove(0, slash + 1);
    }
    if (name.isEmpty()) {
        return QByteArrayLiteral("pyrlax");
    }
    if (name.size() > ProgramNameBytes) {
        // Back off to the start of a UTF-8 sequence, so that no character is cut.
        qsizetype end = ProgramNameBytes;
        while (end > 0 && (static_cast<unsigned char>(name.at(end)) & 0xC0) == 0x80) {
            --end;
        }
        name.truncate(end);
    }
    return name;
}

QString ErrorBoxText(const QString& message) {
    const QByteArray bytes = message.toUtf8();
    if (!bytes.isEmpty() && static_cast<unsigned char>(bytes.back()) > '.') {
        return message + QLatin1Char('.');
    }
    return message;
}

void WarnWithoutWindowLetters(const char* program, const QFont& font) {
    if (!SomeFaceHas(font, WindowLetters)) {
        std::fprintf(stderr,
                     "%s: no font found has the Cyrillic letters of the windows, which show them "
                     "as boxes; the Debian package fonts-liberation has them\n",
                     program);
        std::fflush(stderr);
    }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(ProgramTitle(QString::fromLocal8Bit(argv[0])));
    setQuitOnLastWindowClosed(false);
    InstallFontSubstitutions();
    SetErrorReporter(
        [this](const std::string& message) { showError(QString::fromStdString(message)); });
}

Application::~Application() {
    SetErrorReporter(nullptr);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // Handlers catch their own errors (RunHandler); this is the last resort
    // for anything else, so that no error ever ends the program.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    } catch (...) {
        showError(QStringLiteral("Unknown error"));
    }
    return true;
}

void Application::showError(const QString& message) {
    // One box at a time: an error raised while the box is open (a timer that
    // keeps failing, say) does not stack a second box on top of it.
    if (showingError) {
        return;
    }
    showingError = true;
    const QPointer<QWidget> active = activeWindow();
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, applicationName(),
                                             ErrorBoxText(message), QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
    ShowErrorBox(std::move(box), [this, active] {
        showingError = false;
        // Once the box has gone, the window that was active is active again.
        if (active) {
            QTimer::singleShot(0, active, [active] {
                if (active->isVisible()) {
                    active->activateWindow();
                }
            });
        }
    });
}
