#include "app/application.h"

#include "controls/fonts.h"

#include <QRegularExpression>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <exception>

QString ProgramTitle(const QString& executablePath) {
    QString name = executablePath;
    const qsizetype slash = name.lastIndexOf(QRegularExpression(QStringLiteral("[/\\\\]")));
    if (slash >= 0) {
        name = name.mid(slash + 1);
    }
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        name.truncate(dot);
    }
    if (name.size() > 1) {
        name = name.left(1) + name.mid(1).toLower();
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

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), programTitle(ProgramTitle(QString::fromLocal8Bit(argv[0]))) {
    setApplicationName(programTitle);
    setQuitOnLastWindowClosed(false);
    InstallFontSubstitutions();
}

bool Application::notify(QObject* receiver, QEvent* event) {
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
    const QPointer<QWidget> active = activeWindow();
    QMessageBox box(QMessageBox::Critical, programTitle, ErrorBoxText(message), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // Once the box has gone, the window that was active is active again.
    if (active) {
        QTimer::singleShot(0, active, [active] {
            if (active->isVisible()) {
                active->activateWindow();
            }
        });
    }
}
