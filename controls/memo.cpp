// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/memo.h"

#include "controls/fonts.h"

#include <QKeyEvent>
#include <QTextDocument>

namespace {

// A small inner margin, so that a box of seven lines' height holds seven lines.
constexpr int TextMargin = 2;

// Between two paragraphs: the end of the line and an empty one.
const QLatin1String ParagraphBreak("\n\n");

} // namespace

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAcceptDrops(false);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setScrollBars(NoScrollBars);
    document()->setDocumentMargin(TextMargin);
}

QStringList Memo::lines() const {
    return toPlainText().split(QLatin1Char('\n'));
}

void Memo::setLines(const QStringList& lines) {
    setPlainText(lines.join(QLatin1Char('\n')));
    document()->setDocumentMargin(TextMargin);
}

QStringList Memo::paragraphs() const {
    return toPlainText().split(ParagraphBreak);
}

void Memo::setParagraphs(const QStringList& paragraphs) {
    setPlainText(paragraphs.join(ParagraphBreak));
    document()->setDocumentMargin(TextMargin);
}

void Memo::setScrollBars(ScrollBars scrollBars) {
    bars = scrollBars;
    setVerticalScrollBarPolicy(bars == VerticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                         : Qt::ScrollBarAlwaysOff);
}

void Memo::setColor(const QColor& colour) {
    background = colour;
    applyColours();
}

void Memo::setFontColor(const QColor& colour) {
    foreground = colour;
    applyColours();
}

int Memo::fontPixelSize() const {
    return FontPixelSize(this);
}

void Memo::setFontPixelSize(int pixels) {
    SetFontPixelSize(this, pixels);
}

void Memo::applyColours() {
    QPalette colours = palette();
    if (background.isValid()) {
        colours.setColor(QPalette::Base, background);
    }
    if (foreground.isValid()) {
        colours.setColor(QPalette::Text, foreground);
    }
    setPalette(colours);
}

void Memo::keyPressEvent(QKeyEvent* event) {
    // A space would page down in a read-only Qt text view; here, like every
    // other typed character, it does nothing.
    if (event->key() == Qt::Key_Space &&
        (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void Memo::inputMethodEvent(QInputMethodEvent* event) {
    // A read-only Qt text view that can be selected with the mouse still
    // inserts what an input method commits; this box takes nothing.
    event->ignore();
}
