// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "app/language.h"
#include "app/platform.h"
#include "app/startup.h"
#include "controls/form.h"
#include "forms/Unit1.h"

#include <QIcon>

int main(int argc, char* argv[]) {
    CatchTerminationSignals();
    InitialiseUnits();
    ChoosePlatform();
    StartNoSessionBus();

    // The program takes no arguments: the application object sees only its name.
    static QByteArray name = ProgramName(argc > 0 ? argv[0] : nullptr);
    static int argumentCount = 1;
    static char* arguments[] = {name.data(), nullptr};
    BeginStartup("pyrlax");
    // After the last change to the environment before the application object.
    BeginReadingFontConfiguration();
    Application application(argumentCount, arguments);
    PlatformStarted();
    UseUtf8Characters();
    // Ties the windows to the desktop entry, also on native Wayland.
    Application::setDesktopFileName(QStringLiteral("org.example.pyrlax"));
    Form::setFrameQuery(FrameBeforeFirstMap);
    InstallTranslation();
    Form::setProgramEnd(EndProgram);
    const bool facesCarried = AddEmbeddedFonts();

    CreateForms();
    // The scale is judged by the menu, the widest window.
    EndStartup(Form1->outerSize());
    CloseWindowsTakenAway();
    // On the desktop before the menu is mapped, which takes its icon then; in a
    // web page only an error box's caption shows it.
    AfterFirstPaint([] { Application::setWindowIcon(ProgramIcon()); });
    Form1->Show();
    EndReadingFontConfiguration();
    // After the menu has asked to be mapped: the faces load while the window
    // manager frames it, before its first paint. The carried faces have the
    // letters, and looking them up would only delay the web page's first paint.
    if (OnDesktop() && !facesCarried) {
        WarnWithoutWindowLetters("pyrlax", Form1->font());
    }
    GiveEnvironmentBack();
    // The same path as the menu's "Выход": the loop ends with status 0.
    EndOnTerminationSignals([] { Form1->Close(); });
    const int status = Application::exec();
    DestroyForms();
    return status;
}
