// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/form.h"
#include "controls/memo.h"
#include "support/controls.h"

#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {

const QStringList SampleLines = {
    QStringLiteral("Первая строка текста"),
    QString(),
    QStringLiteral("третья строка "),
    QStringLiteral("и последняя"),
};

// Enough lines to overflow a box of a few lines' height.
QStringList ManyLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines << QStringLiteral("строка %1").arg(i);
    }
    return lines;
}

// A window holding two boxes, so that a key the first box let through would
// move the focus to the second.
struct MemoWindow {
    Form form;
    Memo* first = new Memo(&form);
    Memo* second = new Memo(&form);

    MemoWindow() {
        form.setScreenPosition({30, 30});
        form.setOuterSize({320, 240});
        first->setGeometry(5, 5, 150, 100);
        second->setGeometry(160, 5, 150, 100);
        first->setLines(SampleLines);
        second->setLines(SampleLines);
    }

    QWindow* handle() { return form.windowHandle(); }
};

int VisualLines(const Memo& memo) {
    int count = 0;
    for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next()) {
        count += block.layout()->lineCount();
    }
    return count;
}

} // namespace

class MemoTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linesRoundTripWithBlankLinesAndTrailingSpaces();
    void paragraphsAreLinesWithAnEmptyLineBetween();
    void editingKeysChangeNothing_data();
    void editingKeysChangeNothing();
    void dropsAndInputMethodTextChangeNothing();
    void keyboardSelectsAndCopies();
    void mouseSelectsAWord();
    void navigationKeysStayInTheBoxAtItsEnds();
    void tabMovesTheFocusOn();
    void wrapsAtTheBoxWidthAtWordBoundaries();
    void scrollBarPolicy_data();
    void scrollBarPolicy();
    void coloursAndFontComeFromItsProperties();
};

void MemoTest::linesRoundTripWithBlankLinesAndTrailingSpaces() {
    Memo memo;
    memo.setLines(SampleLines);
    QCOMPARE(memo.lines(), SampleLines);
    QCOMPARE(memo.document()->blockCount(), SampleLines.size());
    QVERIFY(memo.isReadOnly());
    // New text replaces the old one and starts at its top.
    memo.setLines({QStringLiteral("одна")});
    QCOMPARE(memo.lines(), QStringList{QStringLiteral("одна")});
    QCOMPARE(memo.textCursor().position(), 0);
}

void MemoTest::paragraphsAreLinesWithAnEmptyLineBetween() {
    // A paragraph broken by hand keeps its breaks and the spaces before them.
    const QStringList paragraphs = {
        QStringLiteral("Первая строка текста"),
        QStringLiteral("третья строка \nи последняя"),
    };
    Memo memo;
    memo.setParagraphs(paragraphs);
    QCOMPARE(memo.lines(), SampleLines);
    QCOMPARE(memo.paragraphs(), paragraphs);
    QCOMPARE(memo.document()->blockCount(), SampleLines.size());

    // One line given for a paragraph is one paragraph, however it wraps.
    memo.setParagraphs({QStringLiteral("одна"), QStringLiteral("две")});
    QCOMPARE(memo.lines(), (QStringList{QStringLiteral("одна"), QString(), QStringLiteral("две")}));
    QCOMPARE(memo.textCursor().position(), 0);
}

void MemoTest::editingKeysChangeNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier);
    QTest::newRow("digit") << int(Qt::Key_1) << int(Qt::NoModifier);
    QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("shift+space") << int(Qt::Key_Space) << int(Qt::ShiftModifier);
    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("tab inside") << int(Qt::Key_Tab) << int(Qt::ControlModifier);
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier);
    QTest::newRow("delete") << int(Qt::Key_Delete) << int(Qt::NoModifier);
    QTest::newRow("paste") << int(Qt::Key_V) << int(Qt::ControlModifier);
    QTest::newRow("shift+insert paste") << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
    QTest::newRow("cut") << int(Qt::Key_X) << int(Qt::ControlModifier);
    QTest::newRow("shift+delete cut") << int(Qt::Key_Delete) << int(Qt::ShiftModifier);
    QTest::newRow("undo") << int(Qt::Key_Z) << int(Qt::ControlModifier);
}

void MemoTest::editingKeysChangeNothing() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    MemoWindow window;
    window.first->setLines(ManyLines(30));
    const QStringList before = window.first->lines();
    QVERIFY(ShowActive(&window.form));
    window.first->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("вставка"));

    // Select a few characters in the middle, so that deleting, cutting and
    // typing over a selection would all show.
    QTextCursor cursor = window.first->textCursor();
    cursor.setPosition(3);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    window.first->setTextCursor(cursor);
    const int scroll = window.first->verticalScrollBar()->value();

    QTest::keyClick(window.handle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::keyClick(window.handle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(window.first->lines(), before);
    QCOMPARE(window.first->verticalScrollBar()->value(), scroll);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("вставка"));
    QCOMPARE(QApplication::focusWidget(), window.first);
}

void MemoTest::dropsAndInputMethodTextChangeNothing() {
    MemoWindow window;
    QVERIFY(ShowActive(&window.form));
    window.first->setFocus();

    QMimeData data;
    data.setText(QStringLiteral("брошенный текст"));
    const QPoint at = window.first->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.first->viewport(), &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.first->viewport(), &drop);

    QInputMethodEvent compose;
    compose.setCommitString(QStringLiteral("ввод"));
    QApplication::sendEvent(window.first, &compose);

    QCOMPARE(window.first->lines(), SampleLines);
}

void MemoTest::keyboardSelectsAndCopies() {
    MemoWindow window;
    QVERIFY(ShowActive(&window.form));
    window.first->setFocus();
    QCOMPARE(window.first->textCursor().position(), 0);

    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(window.handle(), Qt::Key_Right, Qt::ShiftModifier);
    }
    QCOMPARE(window.first->textCursor().selectedText(), QStringLiteral("Первая"));
    QTest::keyClick(window.handle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Первая"));

    // The caret moves without selecting; Shift+End selects to the line's end.
    QTest::keyClick(window.handle(), Qt::Key_Down);
    QTest::keyClick(window.handle(), Qt::Key_Down);
    QTest::keyClick(window.handle(), Qt::Key_Home);
    QVERIFY(!window.first->textCursor().hasSelection());
    QTest::keyClick(window.handle(), Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(window.first->textCursor().selectedText(), SampleLines.at(2));

    QTest::keyClick(window.handle(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(window.first->textCursor().selectedText(),
             SampleLines.join(QChar(QChar::ParagraphSeparator)));
    QCOMPARE(window.first->lines(), SampleLines);
}

void MemoTest::mouseSelectsAWord() {
    MemoWindow window;
    QVERIFY(ShowActive(&window.form));
    // Double-click into the first word of the first line.
    const QRect start = window.first->cursorRect(QTextCursor(window.first->document()));
    const QPoint inWord(start.left() + 10, start.center().y());
    QTest::mouseDClick(window.first->viewport(), Qt::LeftButton, Qt::NoModifier, inWord);
    QCOMPARE(window.first->textCursor().selectedText(), QStringLiteral("Первая"));
    QCOMPARE(window.first->lines(), SampleLines);
}

void MemoTest::navigationKeysStayInTheBoxAtItsEnds() {
    // At the start and at the end of the text the caret can go no further;
    // the key still belongs to the box and does not move the focus.
    MemoWindow window;
    QVERIFY(ShowActive(&window.form));
    window.first->setFocus();
    const Qt::Key keys[] = {Qt::Key_Left,  Qt::Key_Up,   Qt::Key_Home, Qt::Key_PageUp,
                            Qt::Key_Right, Qt::Key_Down, Qt::Key_End,  Qt::Key_PageDown};
    for (Qt::Key key : keys) {
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(window.handle(), key);
        }
        QVERIFY2(QApplication::focusWidget() == window.first,
                 qPrintable(QStringLiteral("key %1 moved the focus").arg(int(key))));
    }
    QCOMPARE(window.first->textCursor().position(), window.first->document()->characterCount() - 1);
}

void MemoTest::tabMovesTheFocusOn() {
    MemoWindow window;
    QVERIFY(ShowActive(&window.form));
    window.first->setFocus();
    QTest::keyClick(window.handle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.second);
    QTest::keyClick(window.handle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), window.first);
    QCOMPARE(window.first->lines(), SampleLines);
}

void MemoTest::wrapsAtTheBoxWidthAtWordBoundaries() {
    Memo memo;
    memo.resize(120, 200);
    const QString words = QStringLiteral("длинная строка из многих слов, которая не помещается "
                                         "в узкое окошко и потому переносится по словам");
    const QString unbroken(40, QLatin1Char('x'));
    memo.setLines({words, unbroken});
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));

    QTextLayout* layout = memo.document()->firstBlock().layout();
    QVERIFY(layout->lineCount() > 2);
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        QVERIFY(line.naturalTextWidth() <= memo.viewport()->width());
        // Every line but the last ends at a word boundary.
        if (i + 1 < layout->lineCount()) {
            QCOMPARE(words.at(line.textStart() + line.textLength() - 1), QLatin1Char(' '));
        }
    }
    // A word longer than the box is broken where it has to be.
    QVERIFY(memo.document()->lastBlock().layout()->lineCount() > 1);
    QVERIFY(!memo.horizontalScrollBar()->isVisible());

    // A wider box wraps the same text into fewer lines.
    const int narrow = VisualLines(memo);
    memo.resize(400, 200);
    QTRY_VERIFY(VisualLines(memo) < narrow);
    QCOMPARE(memo.lines(), (QStringList{words, unbroken}));
}

void MemoTest::scrollBarPolicy_data() {
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<bool>("barShown");
    QTest::newRow("none, short text") << int(Memo::NoScrollBars) << 2 << false;
    QTest::newRow("none, long text") << int(Memo::NoScrollBars) << 40 << false;
    QTest::newRow("vertical, short text") << int(Memo::VerticalScrollBar) << 2 << true;
    QTest::newRow("vertical, long text") << int(Memo::VerticalScrollBar) << 40 << true;
}

void MemoTest::scrollBarPolicy() {
    QFETCH(int, bars);
    QFETCH(int, lineCount);
    QFETCH(bool, barShown);
    Memo memo;
    QCOMPARE(memo.scrollBars(), Memo::NoScrollBars);
    memo.resize(150, 90);
    memo.setScrollBars(Memo::ScrollBars(bars));
    memo.setLines(ManyLines(lineCount));
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));

    QCOMPARE(memo.verticalScrollBar()->isVisible(), barShown);
    QVERIFY(!memo.horizontalScrollBar()->isVisible());
    const int frame = 2 * memo.frameWidth();
    QCOMPARE(memo.viewport()->width() < memo.width() - frame, barShown);

    // With or without a bar, the keyboard scrolls a text that overflows.
    memo.setFocus();
    QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(memo.verticalScrollBar()->value() > 0, lineCount > 10);
}

void MemoTest::coloursAndFontComeFromItsProperties() {
    Memo memo;
    memo.setColor(Qt::black);
    memo.setFontColor(Qt::red);
    memo.setFontPixelSize(11);
    memo.resize(150, 60);
    memo.setLines({QStringLiteral("ЖЖЖЖЖЖЖЖ")});
    QCOMPARE(memo.color(), QColor(Qt::black));
    QCOMPARE(memo.fontColor(), QColor(Qt::red));
    QCOMPARE(memo.fontPixelSize(), 11);
    QCOMPARE(memo.font().pixelSize(), 11);

    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    const QImage picture = memo.viewport()->grab().toImage();
    // Below the one line of text only the background shows; the text itself
    // is drawn in red.
    QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() - 5), QColor(Qt::black));
    bool red = false;
    for (int y = 0; y < 16 && !red; ++y) {
        for (int x = 0; x < picture.width() && !red; ++x) {
            const QColor c = picture.pixelColor(x, y);
            red = c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    }
    QVERIFY(red);
}

PYRLAX_CONTROLS_TEST_MAIN(MemoTest)
#include "memo_test.moc"
