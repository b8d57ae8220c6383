// SPDX-License-Identifier: GPL-3.0-or-later
// The checks around the application object's construction, and the one line
// a start-up that cannot open a window ends with.
#include "app/platform.h"
#include "app/platform/internal.h"

#include <QBackingStore>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPaintDevice>
#include <QPluginLoader>
#include <QRegion>
#include <QScreen>
#include <QSurfaceFormat>
#include <QWindow>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

const char* startupProgram = "pyrlax";
QtMessageHandler previousHandler = nullptr;

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QList<HeldMessage> held;
// Qt says one message of this category for each platform it could not start.
constexpr char PluginCategory[] = "qt.qpa.plugin";
qsizetype platformsNotStarted = 0;

[[noreturn]] void FailStartup(const QString& why) {
    QByteArray chosen;
    if (platform::ChosenByUser()) {
        chosen = " (QT_QPA_PLATFORM=" + qgetenv("QT_QPA_PLATFORM") + ")";
    }
    std::fprintf(stderr, "%s: cannot open a window on the desktop%s: %s\n", startupProgram,
                 chosen.constData(), why.simplified().toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

bool IsWayland(const QString& platform) {
    return platform.startsWith(QLatin1String("wayland"));
}

QString Label(const QString& platform) {
    if (platform == QLatin1String("xcb")) {
        return QStringLiteral("X11");
    }
    if (platform == QLatin1String("wayland")) {
        return QStringLiteral("Wayland");
    }
    // A name with a space in it is shown as one.
    return platform.contains(QLatin1Char(' ')) ? QLatin1Char('"') + platform + QLatin1Char('"')
                                               : platform;
}

// The platforms Qt tries, in order, read as Qt reads QT_QPA_PLATFORM: entries
// between ';', each a name with its options after ':', empty parts skipped
// and the name in lower case. Nothing is trimmed: " xcb" names a platform of
// its own.
QStringList RequestedPlatforms() {
    const QString list = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (list.isEmpty()) {
        return platform::DefaultPlatform();
    }
    QStringList names;
    for (const QString& entry : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (!parts.isEmpty()) {
            names += parts.first().toLower();
        }
    }
    return names;
}

// Where libwayland looks for the compositor's socket.
QString WaylandUnreachable() {
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET")) {
        return {};
    }
    QString socket = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (socket.isEmpty()) {
        socket = QStringLiteral("wayland-0");
    }
    if (!QDir::isAbsolutePath(socket)) {
        const QString directory = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (directory.isEmpty()) {
            return QStringLiteral("XDG_RUNTIME_DIR is not set, so the compositor's socket ") +
                   socket + QStringLiteral(" cannot be found");
        }
        socket = directory + QLatin1Char('/') + socket;
    }
    return QFileInfo::exists(socket) ? QString() : QStringLiteral("no compositor at ") + socket;
}

// Why the platform cannot reach its display, or nothing where it can or has
// none to reach.
QString Unreachable(const QString& platform) {
    if (platform == QLatin1String("xcb")) {
        return platform::X11Unreachable();
    }
    return IsWayland(platform) ? WaylandUnreachable() : QString();
}

// The platform names of the plugins in Qt's plugin folders, as their metadata
// gives them. The folders are known once the application object exists.
QStringList InstalledPlatforms() {
    QStringList folders{qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")};
    for (const QString& path : QCoreApplication::libraryPaths()) {
        folders += path + QStringLiteral("/platforms");
    }
    QStringList names;
    for (const QString& folder : folders) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            const QJsonObject data = QPluginLoader(file.filePath()).metaData();
            for (const QJsonValue& key : data.value(QLatin1String("MetaData"))
                                             .toObject()
                                             .value(QLatin1String("Keys"))
                                             .toArray()) {
                names += key.toString().toLower();
            }
        }
    }
    names.removeDuplicates();
    names.sort();
    return names;
}

// Qt's fatal message while the application object is made comes after every
// platform it tried failed, or from a platform that ended the start-up
// itself: the one after those that failed.
[[noreturn]] void FailPlatforms(const QString& fatal) {
    const QStringList names = RequestedPlatforms();
    const QStringList installed = InstalledPlatforms();
    QStringList failures;
    bool unknownName = false;
    for (qsizetype tried = 0; tried < names.size() && tried <= platformsNotStarted; ++tried) {
        const QString& name = names.at(tried);
        QString why = Unreachable(name);
        if (!installed.contains(name)) {
            why = IsWayland(name)
                      ? QStringLiteral("Qt's Wayland platform plugin is not "
                                       "installed (Debian package qt6-wayland)")
                      : QStringLiteral("no Qt platform plugin of this name is installed");
            // The first name Qt has no plugin for, and that is not one of
            // the desktop's, is shown with the names it has plugins for.
            if (!unknownName && !IsWayland(name) && name != QLatin1String("xcb")) {
                unknownName = true;
                why += QStringLiteral(" (installed: ") + installed.join(QStringLiteral(", ")) +
                       QLatin1Char(')');
            }
        } else if (tried == platformsNotStarted) {
            why = fatal.section(QLatin1Char('\n'), 0, 0);
        } else if (why.isEmpty()) {
            why = QStringLiteral("it did not start");
        }
        failures += Label(name) + QStringLiteral(": ") + why;
    }
    if (failures.isEmpty()) {
        failures += QStringLiteral("no Qt platform could be started");
    }
    FailStartup(failures.join(QStringLiteral("; ")));
}

// While the platform starts, Qt's platform messages (its qt.qpa categories)
// tell of the platforms it tried on the way; the others are held back until
// the platform has started.
void StartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray category(context.category != nullptr ? context.category : "");
    if (type == QtFatalMsg) {
        FailPlatforms(message);
    }
    if (category == PluginCategory) {
        ++platformsNotStarted;
    } else if (!category.startsWith("qt.qpa.")) {
        held += HeldMessage{type, category, message};
    }
}

// Whether a window with the format the windows ask for can be created and
// its backing store has a paint engine.
bool WindowCanBePainted() {
    QWindow window;
    window.setSurfaceType(QSurface::RasterSurface);
    window.resize(1, 1);
    window.create();
    if (window.handle() == nullptr) {
        return false;
    }
    QBackingStore store(&window);
    store.resize(QSize(1, 1));
    store.beginPaint(QRegion(0, 0, 1, 1));
    const QPaintDevice* device = store.paintDevice();
    const bool paintable = device != nullptr && device->paintEngine() != nullptr;
    store.endPaint();
    return paintable;
}

} // namespace

bool OnDesktop() {
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("xcb") || IsWayland(name) || name == QLatin1String("windows") ||
           name == QLatin1String("wasm");
}

void BeginStartup(const char* programName) {
    startupProgram = programName;
    const QStringList names = RequestedPlatforms();
    if (names.isEmpty() && platform::ChosenByUser()) {
        FailStartup(QStringLiteral("QT_QPA_PLATFORM names no platform"));
    }
    QStringList failures;
    for (const QString& name : names) {
        const QString why = Unreachable(name);
        if (why.isEmpty()) {
            failures.clear();
            break;
        }
        failures += Label(name) + QStringLiteral(": ") + why;
    }
    if (!failures.isEmpty()) {
        FailStartup(failures.join(QStringLiteral("; ")));
    }
    previousHandler = qInstallMessageHandler(StartupMessage);
}

bool EndStartup() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QString name = QGuiApplication::platformName();
    if (screen == nullptr) {
        FailStartup(Label(name) + QStringLiteral(": no screen"));
    }
    if (!platform::ScaleUsable(startupProgram)) {
        held.clear();
        return false;
    }
    // An 8-bit screen may also offer a deeper visual (the Composite
    // extension's 32-bit ones); Qt's X11 backing store cannot paint through a
    // PseudoColor one.
    if (screen->depth() <= 8) {
        QSurfaceFormat format = QSurfaceFormat::defaultFormat();
        format.setRedBufferSize(8);
        format.setGreenBufferSize(8);
        format.setBlueBufferSize(8);
        QSurfaceFormat::setDefaultFormat(format);
        if (!WindowCanBePainted()) {
            FailStartup(QStringLiteral("the screen of %1 offers no true-colour visual, and Qt "
                                       "cannot paint through its %2-bit one")
                            .arg(name == QLatin1String("xcb")
                                     ? QStringLiteral("display ") + qEnvironmentVariable("DISPLAY")
                                     : Label(name))
                            .arg(screen->depth()));
        }
    }
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : held) {
        qt_message_output(
            message.type,
            QMessageLogContext(nullptr, 0, nullptr,
                               message.category.isEmpty() ? nullptr : message.category.constData()),
            message.text);
    }
    held.clear();
    return true;
}
