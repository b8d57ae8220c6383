// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "app/platform.h"
#include "controls/icon.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/Unit4.h"
#include "forms/Unit5.h"
#include "forms/Unit6.h"
#include "forms/letters.h"
#include "rules/random.h"

#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QResource>
#include <QtGlobal>

#include <algorithm>
#include <span>

// Outside any namespace: the macro declares the resource's own function.
void RegisterResources() {
    Q_INIT_RESOURCE(pyrlax);
}

void InitialiseUnits() {
    SeedRandom(); // game 1's unit
    SeedRandom(); // game 0's unit: replaces the first seed
}

std::span<const WindowFacts> Forms() {
    // name, window, the menu's button that opens it, its closing button
    // clang-format off
    static const WindowFacts windows[] = {
        {"menu", &Form1, "", "Button3"},
        {"game0", &Form2, "Button1", "Button1"},
        {"game1", &Form3, "Button2", "Button1"},
        {"about", &Form4, "Button4", "Button1"},
        {"help", &Form5, "Button5", "Button1"},
        {"info", &Form6, "Button6", "Button1"},
    };
    // clang-format on
    return windows;
}

void CreateForms() {
    RegisterResources();
    Form::setLetters(WindowLetters);
    Form1.get();
}

void DestroyForms() {
    // The last first (not std::views::reverse, which the web build's C++
    // library lacks).
    const std::span<const WindowFacts> windows = Forms();
    std::for_each(windows.rbegin(), windows.rend(),
                  [](const WindowFacts& window) { window.form->destroy(); });
}

QIcon ProgramIcon() {
    const QString path = QStringLiteral(":/icons/pyrlax.ico");
    QIcon icon;
    for (const QImage& picture : DecodeIcon(QResource(path, QLocale::c()).uncompressedData())) {
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    // A picture in a form the reader leaves to Qt: through Qt's ICO plugin.
    return icon.isNull() ? QIcon(path) : icon;
}
