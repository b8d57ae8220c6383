// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/label.h"
#include "controls/memo.h"
#include "forms/Unit1.h"
#include "forms/Unit4.h"
#include "forms/Unit5.h"
#include "forms/Unit6.h"
#include "forms/links.h"
#include "support/forms.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

// Takes the place of the desktop's browser and mail program.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    // Holds the URLs in the order they arrive. init() empties the list before a test function or
    // data row runs, so the counts in the tests start from zero.
    QList<QUrl> requests;

public Q_SLOTS:
    // QDesktopServices finds this slot by the name "open" passed in initTestCase(), so renaming it
    // means changing that string too. The slot has to accept a QUrl.
    void open(const QUrl& url) { requests << url; }
};

namespace {

// Looks the pane up by object name, so number 2 gives the child called "Memo2". The result is null
// if Form5 has no such child, which helpPanesHoldTheirLines() checks.
Memo* HelpPane(int number) {
    return Form5->findChild<Memo*>(QStringLiteral("Memo%1").arg(number));
}

// Counts UTF-16 units rather than bytes, so a Cyrillic letter counts as one. An empty list gives
// 0.
qsizetype LongestLine(const QStringList& lines) {
    qsizetype longest = 0;
    for (const QString& line : lines) {
        longest = std::max(longest, line.size());
    }
    return longest;
}

// The lines of a pane as running text: the hand-broken lines end in the
// space that separated their words.
QString RunningText(const Memo* memo) {
    // Joining with nothing between the lines turns "one " and "two" into "one two". A line without
    // the closing space would run straight into the next word.
    return memo->lines().join(QString());
}

// The window's own controls that the Tab key visits, in order.
QWidgetList TabOrder(const Form* form) {
    QWidgetList order;
    QWidget* first = form->firstTabStop();
    // Qt's focus chain is a ring, so the walk ends when it comes back to a widget already in the
    // list.
    for (QWidget* w = first; w != nullptr && !order.contains(w); w = w->nextInFocusChain()) {
        // The chain also passes through inner widgets, such as the viewport of a memo. Asking for
        // the form as direct parent leaves those out, and the policy test drops controls that the
        // Tab key skips.
        if (w->parentWidget() == form && (w->focusPolicy() & Qt::TabFocus)) {
            order << w;
        }
    }
    return order;
}

// Renders the widget together with its children, so two calls can be compared pixel by pixel to
// show that nothing visible changed.
QImage Picture(QWidget* widget) {
    return widget->grab().toImage();
}

} // namespace

class InfoWindowsTest : public QObject {
    Q_OBJECT

    QList<Form*> infoWindows() const { return {Form4, Form5, Form6}; }

private Q_SLOTS:
    // Qt Test runs initTestCase() once before the tests and cleanupTestCase() once after them,
    // while init() runs before each test function and again before each of its data rows. A slot
    // ending in _data supplies the rows for the test of the same name.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void helpPanesHoldTheirLines_data();
    void helpPanesHoldTheirLines();
    void helpPanesTellTheRulesInOrder();
    void helpPanesCannotBeEdited();
    void introductionFitsItsBoxAndRulesFitTheirPanes();
    void closingButtonsReturnToTheMenu_data();
    void closingButtonsReturnToTheMenu();
    void helpKeepsScrollAndSelectionWhenReopened();

    void linksOpenTheirAddressOncePerClick_data();
    void linksOpenTheirAddressOncePerClick();
    void linkCaptionsShowTheAddressesTheyOpen();
    void linksLookTheSameUnderTheMouse();
    void creditsStandInsideTheBubble();
    void sponsorNoticeKeepsItsSpacesAndFitsTheWindow();

private:
    // A member rather than a local, because the URL handlers keep pointing at it from
    // initTestCase() until cleanupTestCase() removes them.
    UrlRecorder recorder;
};

void InfoWindowsTest::initTestCase() {
    OpenWindows();
    // With a handler set for its scheme, QDesktopServices::openUrl() calls the recorder and starts
    // no outside program. The expected links use http and mailto; https and file are caught as
    // well, so a wrong address of those kinds would show up in the list.
    for (const char* scheme : {"http", "https", "mailto", "file"}) {
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    }
}

void InfoWindowsTest::init() {
    // The windows are shared by the tests, so they are hidden again here. The closing-button test
    // depends on this: Form1 being visible after the click proves something only if it was hidden
    // before.
    Form1->Hide();
    for (Form* form : infoWindows()) {
        form->Hide();
    }
    recorder.requests.clear();
}

void InfoWindowsTest::cleanupTestCase() {
    // Must name the same schemes as initTestCase(), or a handler would still refer to the recorder
    // after this object is gone.
    for (const char* scheme : {"http", "https", "mailto", "file"}) {
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    CloseWindows();
}

void InfoWindowsTest::helpPanesHoldTheirLines_data() {
    QTest::addColumn<int>("pane");
    QTest::addColumn<int>("lineCount");
    // maxLength is an upper limit, whereas lineCount must match exactly.
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<int>("scrollBars");
    QTest::addColumn<int>("tabIndex");
    // Memo1 has 7 lines of at most 53 characters, no scroll bars and the first place in the tab
    // order. The scroll bar value is cast to int to match its column type.
    QTest::newRow("Memo1") << 1 << 7 << 53 << QStringLiteral("Игра Pyrlax")
                           << int(Memo::NoScrollBars) << 0;
    QTest::newRow("Memo2") << 2 << 48 << 24 << QStringLiteral("Нульмерная игра 0.")
                           << int(Memo::VerticalScrollBar) << 1;
    QTest::newRow("Memo3") << 3 << 61 << 25 << QStringLiteral("Одномерная игра 1.")
                           << int(Memo::VerticalScrollBar) << 2;
}

void InfoWindowsTest::helpPanesHoldTheirLines() {
    QFETCH(int, pane);
    QFETCH(int, lineCount);
    QFETCH(int, maxLength);
    QFETCH(QString, firstLine);
    QFETCH(int, scrollBars);
    QFETCH(int, tabIndex);
    const Memo* memo = HelpPane(pane);
    QVERIFY(memo);
    const QStringList lines = memo->lines();
    // The count is compared before first() is called. A failed QCOMPARE leaves the function, so
    // first() is not reached with an empty list.
    QCOMPARE(lines.size(), lineCount);
    QCOMPARE(lines.first(), firstLine);
    QVERIFY2(LongestLine(lines) <= maxLength,
             qPrintable(QStringLiteral("a line of %1 characters").arg(LongestLine(lines))));
    QVERIFY(!lines.last().isEmpty());
    if (pane > 1) {
        // Broken by hand: most lines end in the space between two words.
        const auto spaced = std::count_if(lines.begin(), lines.end(), [](const QString& line) {
            return line.endsWith(QLatin1Char(' '));
        });
        // More than half of the lines must end in a space: at least 25 of the 48 in Memo2 and at
        // least 31 of the 61 in Memo3. Headings, blank lines and paragraph ends account for the
        // rest.
        QVERIFY(spaced * 2 > lines.size());
    }

    QCOMPARE(int(memo->scrollBars()), scrollBars);
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->color(), QColor(Qt::black));
    QCOMPARE(memo->fontColor(), QColor(Qt::red));
    QCOMPARE(memo->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(memo->fontPixelSize(), 11);

    // Tab order: the three panes, then the OK button.
    QCOMPARE(TabOrder(Form5).indexOf(memo), tabIndex);
}

void InfoWindowsTest::helpPanesTellTheRulesInOrder() {
    // Each entry must come after the one before it in the pane's running text.
    const QList<QPair<int, QStringList>> facts = {
        {1,
         {"Двух- и трёхмерными", "нульмерную", "одномерную", "две в одной", "«Pyrlax»", "пожарным",
          "без работы"}},
        {2,
         {"нульмерная",
          "ничто не движется",
          "диспетчер",
          "лампа",
          "Красная",
          "воду",
          "клавишу 1",
          "Зелёная",
          "химикаты",
          "нейтрализующий раствор",
          "клавишу 2",
          "Голубая",
          "газ",
          "пену",
          "клавишу 3",
          "сгорите вместе со зданием",
          "от 100 до 5000 миллисекунд",
          "от 0,1 до 5 секунд",
          "мелькание картинок",
          "эпилепсия"}},
        {3,
         {"одномерная", "по горизонтали", "по рельсам под потолком", "клавишами-стрелками",
          "над огнём", "водой", "(ползунок) мышью", "не рекомендуется", "счёт", "сгорите",
          "как в нульмерной игре", "«Cannot focus a disabled or invisible window»",
          "щёлкните мышью по рельсам", "«Старт»", "выйдите из окна игры", "мелькание картинок",
          "эпилепсия"}},
    };
    for (const auto& [pane, entries] : facts) {
        // Searching the joined text lets a phrase match even where it is broken over two lines of
        // the pane.
        const QString text = RunningText(HelpPane(pane));
        qsizetype from = 0;
        for (const QString& entry : entries) {
            // The search respects case, so the entry "нульмерная" is not satisfied by the heading
            // "Нульмерная игра 0." and has to be found further down.
            const qsizetype at = text.indexOf(entry, from);
            QVERIFY2(
                at >= 0,
                qPrintable(
                    QStringLiteral("Memo%1: \"%2\" missing or out of order").arg(pane).arg(entry)));
            // The next search starts behind this match. An entry of 5 characters found at 10 moves
            // the start to 15, so entries cannot overlap or match the same place twice.
            from = at + entry.size();
        }
    }
    // Both rule panes close with the same flicker warning.
    const QStringList game0 = HelpPane(2)->lines();
    const QStringList game1 = HelpPane(3)->lines();
    // The warning is taken to be the paragraph after the last blank line. Without a blank line
    // lastIndexOf() gives -1 and the index becomes 0, where the heading fails the "Внимание!"
    // check below.
    const qsizetype warning = game0.lastIndexOf(QString()) + 1;
    QVERIFY(game0.at(warning).startsWith(QStringLiteral("Внимание!")));
    const QStringList tail = game0.mid(warning);
    // Takes as many lines from the end of Memo3 as the warning has in Memo2, so the two must agree
    // in line breaks as well as in words.
    QCOMPARE(game1.mid(game1.size() - tail.size()), tail);
}

void InfoWindowsTest::helpPanesCannotBeEdited() {
    QVERIFY(ShowActive(Form5));
    // Keys are sent to the window and not to the memo, so they reach whichever control has the
    // focus, as real typing does.
    QWindow* window = Form5->windowHandle();
    for (int pane = 1; pane <= 3; ++pane) {
        Memo* memo = HelpPane(pane);
        const QStringList before = memo->lines();
        // In a scroll area the mouse events belong to the viewport, so the click goes there, while
        // the focus it brings lands on the memo.
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 6));
        // Without this check the test could pass for the wrong reason: keys that went to another
        // control would leave the memo unchanged too.
        QCOMPARE(QApplication::focusWidget(), memo);
        TypeText(window, "abc 123");
        for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return}) {
            QTest::keyClick(window, key);
        }
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier); // select all...
        QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier); // ...and cut it
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        // One comparison covers typing, deleting, cutting and pasting, since the lines were saved
        // before the first key.
        QCOMPARE(memo->lines(), before);
    }
}

void InfoWindowsTest::introductionFitsItsBoxAndRulesFitTheirPanes() {
    QVERIFY(ShowActive(Form5));
    const Memo* intro = HelpPane(1);
    // The sum starts with the top margin and adds the height of each paragraph, wrapped lines
    // included, which gives the y position where the text ends.
    qreal height = intro->document()->documentMargin();
    for (QTextBlock block = intro->document()->firstBlock(); block.isValid();
         block = block.next()) {
        height += intro->document()->documentLayout()->blockBoundingRect(block).height();
    }
    QVERIFY2(height <= intro->viewport()->height(),
             qPrintable(QStringLiteral("text %1 px high in a box of %2 px")
                            .arg(height)
                            .arg(intro->viewport()->height())));
    // This pane has no scroll bars, so a scroll range above 0 would mean text that the reader gets
    // no bar to reach.
    QCOMPARE(intro->verticalScrollBar()->maximum(), 0);

    // The hand-broken lines are short enough not to wrap in their panes. The
    // pane lays out only what it shows; asking for a block's extent lays it out.
    for (int pane = 2; pane <= 3; ++pane) {
        const QTextDocument* text = HelpPane(pane)->document();
        for (QTextBlock block = text->firstBlock(); block.isValid(); block = block.next()) {
            text->documentLayout()->blockBoundingRect(block);
            // Counts the visual lines within one paragraph. A count of 2 means the pane was too
            // narrow and Qt broke the line a second time.
            QVERIFY2(block.layout()->lineCount() == 1,
                     qPrintable(QStringLiteral("Memo%1 wraps \"%2\"").arg(pane).arg(block.text())));
        }
    }
}

void InfoWindowsTest::closingButtonsReturnToTheMenu_data() {
    QTest::addColumn<int>("window");
    // The number is a position in infoWindows(), not the number in the form's name: 0 stands for
    // Form4.
    QTest::newRow("Form4") << 0;
    QTest::newRow("Form5") << 1;
    QTest::newRow("Form6") << 2;
}

void InfoWindowsTest::closingButtonsReturnToTheMenu() {
    QFETCH(int, window);
    Form* form = infoWindows().at(window);
    QVERIFY(ShowActive(form));
    // Found by name because the pointer has the common base type Form, and the three windows are
    // handled by the same code.
    auto* ok = form->findChild<QPushButton*>(QStringLiteral("Button1"));
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    // init() hid Form1, so the click on OK must have brought it back.
    QVERIFY(Form1->isVisible());
    QVERIFY(!form->isVisible());
    QVERIFY(recorder.requests.isEmpty());
}

void InfoWindowsTest::helpKeepsScrollAndSelectionWhenReopened() {
    // Opens the window through the menu's own handler, here and again below, so that the reopening
    // under test takes the same path as a user's click on the menu.
    QVERIFY(OpenFromMenu(&TForm1::Button5Click, Form5));
    QWindow* window = Form5->windowHandle();

    // Select the last three lines of the game-0 rules with the keyboard; the
    // pane scrolls down to them. Scroll the game-1 rules half way.
    Memo* rules0 = HelpPane(2);
    Memo* rules1 = HelpPane(3);
    QTest::mouseClick(rules0->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 6));
    // The cursor goes to the end of the text, and Shift with Up then extends the selection
    // upwards. The anchor stays at the end while the position moves, which is why the two are
    // compared separately later.
    QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(window, Qt::Key_Up, Qt::ShiftModifier);
    }
    rules1->verticalScrollBar()->setValue(rules1->verticalScrollBar()->maximum() / 2);
    // textCursor() returns a copy, so later changes to the memo's own cursor leave this record
    // alone.
    const QTextCursor selection = rules0->textCursor();
    const int scroll0 = rules0->verticalScrollBar()->value();
    const int scroll1 = rules1->verticalScrollBar()->value();
    // These three checks make the comparison after reopening meaningful. With no selection and a
    // scroll value of 0, a window that lost its state would look the same as one that kept it.
    QVERIFY(selection.hasSelection());
    QVERIFY(scroll0 > 0);
    QVERIFY(scroll1 > 0);

    QTest::mouseClick(Form5->Button1, Qt::LeftButton);
    QVERIFY(!Form5->isVisible());
    QVERIFY(OpenFromMenu(&TForm1::Button5Click, Form5));

    QCOMPARE(rules0->textCursor().anchor(), selection.anchor());
    QCOMPARE(rules0->textCursor().position(), selection.position());
    QCOMPARE(rules0->verticalScrollBar()->value(), scroll0);
    QCOMPARE(rules1->verticalScrollBar()->value(), scroll1);
}

void InfoWindowsTest::linksOpenTheirAddressOncePerClick_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("url");
    // The expected addresses are built from the constants in Links, so changing an address there
    // needs no change in this table.
    const QString mail = QStringLiteral("mailto:") + QLatin1String(Links::MailAddress);
    QTest::newRow("about: site") << 0 << QStringLiteral("Label5")
                                 << QStringLiteral("http://") + QLatin1String(Links::SiteHost);
    QTest::newRow("about: mail") << 0 << QStringLiteral("Label6") << mail;
    QTest::newRow("sponsors: mail") << 2 << QStringLiteral("Label4") << mail;
}

void InfoWindowsTest::linksOpenTheirAddressOncePerClick() {
    QFETCH(int, window);
    QFETCH(QString, label);
    QFETCH(QString, url);
    Form* form = infoWindows().at(window);
    QVERIFY(ShowActive(form));
    auto* link = form->findChild<Label*>(label);
    QVERIFY(link);
    // Taken before the first click and compared at the end, so a link that changes its look once
    // used would fail.
    const QImage before = Picture(form);

    for (int clicks = 1; clicks <= 3; ++clicks) {
        QTest::mouseClick(link, Qt::LeftButton);
        // Checked after each click and not just at the end. A label that opened its address twice
        // would already give 2 after the first click.
        QCOMPARE(recorder.requests.size(), clicks);
    }
    for (const QUrl& request : std::as_const(recorder.requests)) {
        QCOMPARE(request.toString(), url);
    }
    // A press that does not end on the label opens nothing.
    QTest::mousePress(link, Qt::LeftButton);
    // The point is in the label's coordinates, 5 pixels above and to the left of its corner, so
    // the release falls outside it. The count must stay at 3.
    QTest::mouseRelease(link, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    QCOMPARE(recorder.requests.size(), 3);

    // The window stays as it was.
    QVERIFY(form->isVisible());
    QVERIFY(!Form1->isVisible());
    QCOMPARE(Picture(form), before);
}

void InfoWindowsTest::linkCaptionsShowTheAddressesTheyOpen() {
    const QString host = QLatin1String(Links::SiteHost);
    const QString address = QLatin1String(Links::MailAddress);
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // Requires at least one character before the "@", and also rules out -1 for an address without
    // the sign.
    QVERIFY(at > 0);
    // Neither constant may contain a space, so the spaces expected below belong to the captions
    // and never get into a URL.
    QVERIFY(!host.contains(QLatin1Char(' ')));
    QVERIFY(!address.contains(QLatin1Char(' ')));

    QCOMPARE(Form4->Label5->caption(), QStringLiteral("Сайт:") + host + QLatin1Char(' '));
    // The caption has a space after the "@". With the sign at index 4, left(5) ends with it and
    // mid(5) starts with the character after it.
    QCOMPARE(Form4->Label6->caption(), QStringLiteral("Почта:") + address.left(at + 1) +
                                           QLatin1Char(' ') + address.mid(at + 1));
    QCOMPARE(Form6->Label4->caption(), address);

    QCOMPARE(Links::SiteUrl().toString(), QStringLiteral("http://") + host);
    QCOMPARE(Links::MailUrl().toString(), QStringLiteral("mailto:") + address);
    QVERIFY(Links::SiteUrl().isValid());
    QVERIFY(Links::MailUrl().isValid());
}

void InfoWindowsTest::linksLookTheSameUnderTheMouse() {
    for (Form* form : QList<Form*>{Form4, Form6}) {
        QVERIFY(ShowActive(form));
        for (Label* link : form->findChildren<Label*>()) {
            // The underline is what marks a label as a link here; the other labels are skipped.
            if (!link->font().underline()) {
                continue;
            }
            QCOMPARE(link->cursor().shape(), Qt::ArrowCursor);
            const QImage before = Picture(link);
            const QPalette colours = link->palette();
            // The event carries the same point in label, window and screen coordinates.
            // sendEvent() delivers it at once, so the check does not depend on where the real
            // pointer is.
            QEnterEvent enter(QPointF(2, 2), link->mapTo(form, QPointF(2, 2)),
                              link->mapToGlobal(QPointF(2, 2)));
            QApplication::sendEvent(link, &enter);
            QTest::mouseMove(link, QPoint(3, 3));
            QCOMPARE(link->cursor().shape(), Qt::ArrowCursor);
            QCOMPARE(link->palette(), colours);
            QCOMPARE(Picture(link), before);
            // Ends the hover before the loop goes on to the next link.
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(link, &leave);
        }
    }
}

void InfoWindowsTest::creditsStandInsideTheBubble() {
    QVERIFY(ShowActive(Form4));
    QCOMPARE(Form4->Image1->image().size(), QSize(301, 201));
    // The speech bubble of the picture spans x 140..250 where the credits are.
    for (Label* credit : {Form4->Label1, Form4->Label2, Form4->Label3, Form4->Label4}) {
        QVERIFY(!credit->caption().trimmed().isEmpty());
        // QRect::right() is the last column inside the rectangle, so a label at x 140 may be at
        // most 111 pixels wide: 140 + 111 - 1 = 250.
        QVERIFY2(credit->geometry().left() >= 140 && credit->geometry().right() <= 250,
                 qPrintable(credit->objectName()));
        // Opaque white: the bubble looks unbroken under the text.
        QCOMPARE(credit->color(), QColor(Qt::white));
        // The corner pixel is read from the rendered label, which shows that the background colour
        // is really painted and not just set.
        QCOMPARE(Picture(credit).pixelColor(0, 0), QColor(Qt::white));
    }
    // The city and the year are separated by a run of spaces.
    QVERIFY(Form4->Label4->caption().contains(QStringLiteral("   ")));
    QVERIFY(Form4->Label4->caption().endsWith(QStringLiteral("2026")));

    // The two links sit side by side on the picture, the mail link on top
    // where they meet; each shows its whole caption.
    QVERIFY(Form4->Label5->geometry().right() <= Form4->Label6->geometry().left());
    QVERIFY(Form4->Label6->geometry().right() < Form4->Image1->width());
    for (Label* link : {Form4->Label5, Form4->Label6}) {
        QVERIFY(link->width() >= QFontMetrics(link->font()).horizontalAdvance(link->caption()));
    }
}

void InfoWindowsTest::sponsorNoticeKeepsItsSpacesAndFitsTheWindow() {
    QVERIFY(ShowActive(Form6));
    QCOMPARE(Form6->Label1->caption(), QStringLiteral("Здесь могла бы быть"));
    QCOMPARE(Form6->Label2->caption(), QStringLiteral("ваша реклама "));
    // The comparison is exact, so the two spaces after "мной" count, as does the space at the end
    // of the caption of Label2.
    QCOMPARE(Form6->Label3->caption(),
             QStringLiteral("Спонсоры могут со мной  связаться, написав по адресу"));
    // Goes through the labels found in the window, so Label4 with the mail address is measured
    // along with the three compared above.
    for (Label* label : Form6->findChildren<Label*>()) {
        QVERIFY2(Form6->rect().contains(label->geometry()), qPrintable(label->objectName()));
        // Each label is at least as wide as its caption, so nothing is cut off.
        QVERIFY(label->width() >= QFontMetrics(label->font()).horizontalAdvance(label->caption()));
    }
}

// The classes with Q_OBJECT are defined in this source file and not in a header, so the moc output
// has to be included at its end.
PYRLAX_TEST_MAIN(InfoWindowsTest)
#include "infowindows_test.moc"
