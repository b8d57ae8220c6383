// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test help for the windows and the program: runs in the program's own
// application object. Includes the controls' help (support/controls.h).
#include "app/application.h"
#include "app/startup.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/Unit4.h"
#include "forms/Unit5.h"
#include "forms/Unit6.h"
#include "rules/game0.h"
#include "rules/game1.h"
#include "rules/random.h"
#include "support/controls.h"

#include <QAbstractButton>
#include <QFile>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <cstdint>
#include <functional>
#include <limits>

// Runs a Qt Test class inside the program's own application object, so the
// error box and the font substitutions are the program's.
#define PYRLAX_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char** argv) {                                                              \
        Application app(argc, argv);                                                               \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// The room a push button's style leaves for its caption.
inline QRect ButtonTextRoom(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

// Puts both games back at their start and seeds the games' random source: the
// state a fresh program has, with a chosen seed so that the fires come the
// same every run.
inline void ResetGames(std::uint32_t seed) {
    RandomSeed = seed;
    game0::state = game0::State{};
    game1::state = game1::State{};
}

// The windows for a test: ResetGames(seed), then the windows built as the
// program's start-up builds them (the menu now, the others on first use).
// CloseWindows() destroys every window that exists.
inline void OpenWindows(std::uint32_t seed = 1) {
    ResetGames(seed);
    CreateForms();
}

inline void CloseWindows() {
    DestroyForms();
}

// Every window of the program, the menu first, in the order of Forms(), built
// if it was not yet.
inline QList<Form*> AllWindows() {
    QList<Form*> windows;
    for (const WindowFacts& window : Forms()) {
        windows << window.form->get();
    }
    return windows;
}

// The table of the windows that the build writes (cmake/WindowTable.cmake):
// each key with its value. Empty when the file cannot be read, so that every
// test that walks it fails on the first fact it looks for.
inline const QHash<QString, QString>& WindowTable() {
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> facts;
        QFile file(QStringLiteral(PYRLAX_WINDOW_TABLE));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
                const qsizetype tab = line.indexOf('\t');
                if (tab > 0) {
                    facts.insert(line.left(tab), line.mid(tab + 1));
                }
            }
        }
        return facts;
    }();
    return table;
}

// A fact of the table split into its words: the windows' names, a rectangle's
// or a point's numbers.
inline QStringList TableWords(const QString& key) {
    return WindowTable().value(key).split(' ', Qt::SkipEmptyParts);
}

// The table's rectangle ("x y width height") or point ("x y") of that key: a
// null rectangle or the point (-1, -1) when the table has no such key.
inline QRect TableRect(const QString& key) {
    const QStringList words = TableWords(key);
    return words.size() == 4
               ? QRect(words[0].toInt(), words[1].toInt(), words[2].toInt(), words[3].toInt())
               : QRect();
}

inline QPoint TablePoint(const QString& key) {
    const QStringList words = TableWords(key);
    return words.size() == 2 ? QPoint(words[0].toInt(), words[1].toInt()) : QPoint(-1, -1);
}

// The windows' names, the menu first, and the languages, the source first, as
// the table lists them.
inline QStringList TableWindows() {
    return TableWords(QStringLiteral("windows"));
}

inline QStringList TableLanguages() {
    return TableWords(QStringLiteral("languages"));
}

// Puts the translation into `language` in place for the windows built from
// now on, until the translator goes; the source language needs none. Returns
// whether the language is there.
inline bool TranslateInto(QTranslator& translator, const QString& language) {
    if (language == TableLanguages().value(0)) {
        return true;
    }
    return translator.load(QStringLiteral(":/translations/pyrlax_%1.qm").arg(language)) &&
           QCoreApplication::installTranslator(&translator);
}

// The menu's button that opens a window, and a window's closing button, by
// the object names that Forms() gives.
inline QPushButton* OpeningButton(const WindowFacts& window) {
    return Forms().front().form->get()->findChild<QPushButton*>(QLatin1String(window.opener));
}

inline QPushButton* ClosingButton(const WindowFacts& window) {
    return window.form->get()->findChild<QPushButton*>(QLatin1String(window.closer));
}

// Runs `call` and closes with OK each error box that opens meanwhile, after
// handing it to `inspect`; after `limit` boxes it stops watching. Returns how
// many opened.
inline int CountErrorBoxes(const std::function<void()>& call,
                           const std::function<void(QMessageBox*)>& inspect = {},
                           int limit = std::numeric_limits<int>::max()) {
    int boxes = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (++boxes == limit) {
                poll.stop();
            }
            if (inspect) {
                inspect(box);
            }
            box->button(QMessageBox::Ok)->click();
        }
    });
    poll.start(5);
    call();
    return boxes;
}

// Runs `trigger`, which is expected to open the error box; hands the box to
// `inspect` and presses OK. Returns whether a box opened. A second box is
// left open.
inline bool ExpectErrorBox(const std::function<void()>& trigger,
                           const std::function<void(QMessageBox*)>& inspect) {
    bool seen = false;
    bool opened = false;
    CountErrorBoxes(
        [&] {
            trigger();
            opened = QTest::qWaitFor([&] { return seen; }, 2000);
        },
        [&](QMessageBox* box) {
            seen = true;
            inspect(box);
        },
        1);
    return opened;
}

// Opens `window` as the menu's `button` does, from the active menu, and waits
// until it is the active one.
inline bool OpenFromMenu(void (TForm1::*button)(), QWidget* window) {
    if (!ShowActive(Form1)) {
        return false;
    }
    (Form1->*button)();
    return WaitActive(window);
}
